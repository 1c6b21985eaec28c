// Spots: a small stand-in character placed on a spot takes it while dragged and lets it go when it
// strays; the spot's time, the pause of the warp and the spawn cool-downs.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "framework/zuSafeAreaScreen.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "rules/RulesFixture.h"
#include "rules/services/CharacterServices.h"
#include "stage/Spot.h"
#include "stage/SpotManager.h"

namespace {
using engine::GameObject;
using engine::Vector3;
using zuGame::GRPlaylog;
using zuGame::Spot;
using zuGame::SpotManager;

// Seconds per frame: 20 frames make 1 s and 12 frames make 0.6 s.
constexpr float kFrame = 0.05f;
// The distances in the tests are squared, so the edge of the spot lies at 0.25.
constexpr float kSpotRadius = 0.5f;

// A character as the spots see it: an id (0 the captain, else its crew name) and whether the
// player drags it.
class StandInCharacter final : public engine::Behaviour {
public:
    int id = -1;
    bool dragging = false;
    bool onSpot = false;
};

// The characters' seam over the stand-in characters of the test.
class StandInCharacters final : public zuGame::CharacterServices {
public:
    // Every effect call in order, which lets a test prove that a call came once and that no other
    // came with it.
    std::vector<std::string> calls;
    std::map<int, engine::Ref<StandInCharacter>> characters;

    engine::GameObject* GetCharacterObject(int id) override {
        const auto it = characters.find(id);
        // An unknown id and an empty reference both answer null, so a test need not create every
        // character.
        return it != characters.end() && it->second ? it->second->gameObject() : nullptr;
    }
    bool IsDragCharacter(int id) override {
        const auto it = characters.find(id);
        return it != characters.end() && it->second && it->second->dragging;
    }
    int GetCharacterID(const engine::GameObject& _object) override {
        const auto* character = _object.GetComponent<StandInCharacter>();
        // -1 tells the spot that the object is no character.
        return character ? character->id : -1;
    }
    void CaptainOnSpotEffect(engine::GameObject&) override { Set(0, true, "CaptainOnSpotEffect"); }
    void CaptainOffSpotEffect() override { Set(0, false, "CaptainOffSpotEffect"); }
    void CrewOnSpotEffect(int _nameType, engine::GameObject&) override {
        Set(_nameType, true, "CrewOnSpotEffect(" + std::to_string(_nameType) + ")");
    }
    void CrewOffSpotEffect(int _nameType) override {
        Set(_nameType, false, "CrewOffSpotEffect(" + std::to_string(_nameType) + ")");
    }

private:
    void Set(int id, bool on, std::string call) {
        // Logged before the lookup, so a call for an id without a character is recorded too. The
        // lookup then adds an empty entry for that id, which the other methods treat as no
        // character.
        calls.push_back(std::move(call));
        if (StandInCharacter* c = characters[id].get()) c->onSpot = on;
    }
};

class SpotManagerTest : public rulestest::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        zuGame::CharacterServices::Install(&standIns);
        zuSystem::zuSafeAreaScreen::m_worldMin = {-3.75f, -6.67f, 0};
        zuSystem::zuSafeAreaScreen::m_worldMax = {3.75f, 6.67f, 0};
        // Marks the spot tutorial as done. Without this no spot appears by its cool-down, as a
        // later test shows.
        GRPlaylog::doneSpot(true);
    }

    SpotManager* MakeManager(int spots = 1) {
        GameObject* go = GameObject::Create("SpotManager");
        // Kept inactive while the areas and spots are filled in, so that the manager becomes
        // active with its lists complete.
        go->SetActive(false);
        manager = go->AddComponent<SpotManager>();
        manager->m_spawnViewPortRange = {{{0.1f, 0.2f, 0}, {0.3f, 0.4f, 0}},
                                         {{0.4f, 0.2f, 0}, {0.6f, 0.4f, 0}},
                                         {{0.7f, 0.2f, 0}, {0.9f, 0.4f, 0}}};
        for (int i = 0; i < spots; ++i) {
            GameObject* spot = GameObject::Create("Spot" + std::to_string(i));
            spot->AddComponent<engine::SkeletonAnimation>()->SetSkeleton("spot");
            auto* circle = spot->AddComponent<engine::CircleCollider2D>();
            circle->SetRadius(kSpotRadius);
            circle->SetIsTrigger(true);
            manager->m_spotObjects.push_back(spot->AddComponent<Spot>());
        }
        go->SetActive(true);
        Step(1, kFrame);
        return manager;
    }
    StandInCharacter* MakeCharacter(int id, Vector3 at) {
        GameObject* go = GameObject::Create("Character" + std::to_string(id));
        go->transform()->SetPosition(at);
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
        auto* character = go->AddComponent<StandInCharacter>();
        character->id = id;
        standIns.characters[id] = character;
        return character;
    }
    // Always returns spot 0, whichever spot the manager picked, so with several spots the result
    // is not necessarily the one just shown.
    Spot* ShowSpot(float effectTime = 30) {
        EXPECT_TRUE(manager->SpawnSpot(effectTime, true));
        return spot(0);
    }
    Spot* spot(int i) const { return manager->m_spotObjects[static_cast<std::size_t>(i)].get(); }
    // The name of the animation on track 0, or an empty string when none is playing.
    static std::string Playing(const Spot& s) {
        const engine::TrackEntry* entry = s.skeletonAnimation()->state().GetCurrent(0);
        return entry ? entry->name() : "";
    }
    // A place `sqr` squared units from the spot's centre, to its right.
    static Vector3 AtSqrDistance(const Spot& s, float sqr) {
        // The root turns the squared distance into an offset along x: 0.31 becomes about 0.557
        // units.
        const Vector3 centre = s.transform()->position();
        return {centre.x + std::sqrt(sqr), centre.y, centre.z};
    }

    StandInCharacters standIns;
    SpotManager* manager = nullptr;
};

TEST_F(SpotManagerTest, ACharacterPlacedOnTheSpotTakesItAndStrayingLetsItGo) {
    MakeManager();
    Spot* s = ShowSpot();
    StandInCharacter* crew = MakeCharacter(3, s->transform()->position());
    crew->dragging = true;
    Step(2, kFrame);
    EXPECT_EQ(s->characterID(), 3);
    EXPECT_TRUE(crew->onSpot);
    EXPECT_EQ(Playing(*s), "loop_full");
    EXPECT_EQ(standIns.calls, std::vector<std::string>{"CrewOnSpotEffect(3)"});

    // 0.25 + 0.06 = 0.31 squared, about 0.557 units. The two colliders still touch there, since
    // they part only at 0.6, so it is the distance and not the end of the contact that frees the
    // spot.
    crew->transform()->SetPosition(AtSqrDistance(*s, kSpotRadius * kSpotRadius + 0.06f));
    Step(2, kFrame);
    EXPECT_EQ(s->characterID(), Spot::s_noCharacter);
    EXPECT_FALSE(crew->onSpot);
    EXPECT_EQ(Playing(*s), "loop_empty");
    EXPECT_TRUE(s->gameObject()->activeSelf()) << "free for another character until its time ends";
}

TEST_F(SpotManagerTest, AHolderKeepsTheSpotWithinTheSlackAndLosesItBeyond) {
    struct Case {
        float beyondRadius;
        bool keeps;
    };
    // Both values are added to the squared radius: 0.29 is still kept and 0.301 is lost, which
    // puts the limit at about 0.30.
    for (const Case c : {Case{0.04f, true}, Case{0.051f, false}}) {
        SCOPED_TRACE(c.beyondRadius);
        TearDown();
        SetUp();
        MakeManager();
        Spot* s = ShowSpot();
        StandInCharacter* captain = MakeCharacter(0, s->transform()->position());
        captain->dragging = true;
        Step(2, kFrame);
        ASSERT_EQ(s->characterID(), 0);
        captain->transform()->SetPosition(AtSqrDistance(*s, kSpotRadius * kSpotRadius + c.beyondRadius));
        Step(2, kFrame);
        EXPECT_EQ(s->characterID() == 0, c.keeps);
        EXPECT_EQ(captain->onSpot, c.keeps);
    }
}

TEST_F(SpotManagerTest, OnlyADraggedCharacterTakesAFreeSpotAndTheFirstInTakesIt) {
    MakeManager();
    Spot* s = ShowSpot();
    const Vector3 centre = s->transform()->position();
    StandInCharacter* first = MakeCharacter(5, centre);
    // These frames let the first character enter before the second exists, which fixes the order
    // of the list.
    Step(2, kFrame);
    StandInCharacter* second = MakeCharacter(0, centre);
    Step(10, kFrame);
    EXPECT_EQ(s->characterID(), Spot::s_noCharacter) << "dropped, not dragged";
    EXPECT_EQ(s->inSpotCharacterList(), (std::vector<int>{5, 0}));

    // The flags are set in the reverse order of entry, so the result shows that the order in the
    // spot's list decides, not who was dragged first.
    second->dragging = true;
    first->dragging = true;
    Step(1, kFrame);
    EXPECT_EQ(s->characterID(), 5);
    Step(5, kFrame);
    EXPECT_EQ(standIns.calls, std::vector<std::string>{"CrewOnSpotEffect(5)"}) << "one holder at a time";

    // Leaving the trigger releases the holder and forgets it.
    first->gameObject()->SetActive(false);
    // Takes two frames: the first removes the holder from the list, and in the second the spot
    // goes to the next dragged character.
    Step(1, kFrame);
    EXPECT_EQ(s->inSpotCharacterList(), std::vector<int>{0});
    Step(1, kFrame);
    EXPECT_EQ(s->characterID(), 0);
}

TEST_F(SpotManagerTest, TheSpotsTimeRunningOutReleasesTheHolderAndHidesIt) {
    MakeManager();
    Spot* s = ShowSpot(1);
    StandInCharacter* crew = MakeCharacter(2, s->transform()->position());
    crew->dragging = true;
    Step(2, kFrame);
    ASSERT_TRUE(crew->onSpot);
    // Together with the two frames before, this makes 1.1 s, just past the spot's time of 1 s.
    Step(20, kFrame);
    EXPECT_FALSE(crew->onSpot);
    EXPECT_EQ(s->effectTime(), Spot::s_inactiveTime);
    EXPECT_EQ(Playing(*s), "out");
    // The spot stays active while "out" plays. These 0.6 s let the animation finish, and only then
    // is the object hidden.
    Step(12, kFrame);
    EXPECT_FALSE(s->gameObject()->activeSelf());
}

TEST_F(SpotManagerTest, TheWarpPauseEndsEverySpotAndRefusesSpawnsUntilTheResume) {
    MakeManager(2);
    Spot* s = ShowSpot();
    StandInCharacter* crew = MakeCharacter(4, s->transform()->position());
    crew->dragging = true;
    Step(2, kFrame);
    ASSERT_TRUE(crew->onSpot);

    // Paused twice but resumed only once below, after which the count must be 0: pauses do not
    // pile up.
    SpotManager::OnPause();
    SpotManager::OnPause();
    EXPECT_FALSE(crew->onSpot);
    EXPECT_EQ(Playing(*s), "out");
    Step(12, kFrame);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_FALSE(manager->SpawnSpot(30, false));
    // A due spawn is refused; the cool-down restarts and keeps counting.
    for (int i = 0; i < 130 && manager->remainCoolDownTime() > 1; ++i) Step(1, 0.5f);
    // The loop stops with at most 1 s left, and these 2 s carry the clock past the due moment. A
    // new cool-down of 30 to 60 s can have lost at most 2 s by then, hence the lower bound of 28.
    Step(4, 0.5f);
    EXPECT_GE(manager->remainCoolDownTime(), 28);
    EXPECT_LE(manager->remainCoolDownTime(), 60);
    EXPECT_FALSE(spot(0)->gameObject()->activeSelf());
    EXPECT_FALSE(spot(1)->gameObject()->activeSelf());

    SpotManager::OnResume();
    EXPECT_EQ(manager->cntPause(), 0);
    // No frame has run since the resume, so the full range of 30 to 60 s applies without any
    // allowance.
    EXPECT_GE(manager->remainCoolDownTime(), 30);
    EXPECT_LE(manager->remainCoolDownTime(), 60);
    EXPECT_TRUE(manager->SpawnSpot(30, false));
}

TEST_F(SpotManagerTest, TheWarpsBeginEndsEverySpotAndRollsANewCoolDown) {
    MakeManager(2);
    ShowSpot();
    ShowSpot();
    zuGame::GameEvents::beginWarpEvent.Invoke();
    // Checked before any frame, so the spots must end inside the event itself; only hiding them
    // takes time.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(spot(i)->effectTime(), Spot::s_inactiveTime);
    Step(12, kFrame);
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(spot(i)->gameObject()->activeSelf());
    // The shortest cool-down of 30 s has lost 0.6 s in the twelve frames, which leaves 29.4.
    EXPECT_GE(manager->remainCoolDownTime(), 29);
    EXPECT_EQ(manager->cntPause(), 0) << "the warp's begin does not pause";
}

TEST_F(SpotManagerTest, SpotsComeAfterTheirCoolDownLastTheirTimeAndTheNextCountsFromTheEnd) {
    MakeManager();
    const float dt = 0.25f;
    // -1 means not seen yet; each moment is recorded once, in the order shown, ended, next.
    double now = 0, shown = -1, ended = -1, next = -1;
    // At most 300 s pass, while the longest course is 60 + 40 + 60 = 160 s, so a spot that never
    // comes fails the check below instead of hanging.
    for (int i = 0; i < 1200 && next < 0; ++i) {
        Step(1, dt);
        now += dt;
        // Judged by the spot's time and not by its object, which stays active during the closing
        // animation.
        const bool on = spot(0)->effectTime() > 0;
        if (on && shown < 0) shown = now;
        if (!on && shown >= 0 && ended < 0) ended = now;
        if (on && ended >= 0) next = now;
    }
    ASSERT_GE(next, 0);
    EXPECT_GE(shown, 30 - dt);
    EXPECT_LE(shown, 60 + dt);
    EXPECT_GE(ended - shown, 20 - dt);
    EXPECT_LE(ended - shown, 40 + dt);
    // Both ends of this span are rounded to a step of 0.25 s, so the tolerance is two steps.
    EXPECT_GE(next - ended, 30 - 2 * dt);
    EXPECT_LE(next - ended, 60 + 2 * dt);
}

TEST_F(SpotManagerTest, BeforeTheTutorialOnlyTheForcedSpotAppears) {
    GRPlaylog::doneSpot(false);
    MakeManager();
    // 100 s, well beyond the longest cool-down of 60 s, so a spot that was allowed would have
    // come.
    Step(200, 0.5f);
    EXPECT_FALSE(spot(0)->gameObject()->activeSelf());
    manager->ForceSpawnSpot();
    EXPECT_TRUE(spot(0)->gameObject()->activeSelf());
    const float effect = spot(0)->effectTime();
    EXPECT_GE(effect, 20);
    EXPECT_LE(effect, 40);
    // The spot's own time is added to the new cool-down of 30 to 60 s, so that the wait
    // effectively begins when the spot ends.
    EXPECT_GE(manager->remainCoolDownTime(), 30 + effect);
    EXPECT_LE(manager->remainCoolDownTime(), 60 + effect);
}

TEST_F(SpotManagerTest, WithEverySpotShownADueSpawnShowsNothingAndTheCoolDownRestarts) {
    MakeManager();
    // Outlasts the 67 s that the test can take, so the only spot is never free when the spawn
    // comes due.
    ShowSpot(1000);
    // Up to 65 s, enough for the longest cool-down to run down to its last second.
    for (int i = 0; i < 130 && manager->remainCoolDownTime() > 1; ++i) Step(1, 0.5f);
    Step(4, 0.5f);
    EXPECT_LE(manager->remainCoolDownTime(), 60) << "a plain cool-down, no spot time added";
    EXPECT_GE(manager->remainCoolDownTime(), 28);
}

TEST_F(SpotManagerTest, SpotsAppearInsideOneOfTheThreeAreasAndTakeTheShipsSkin) {
    MakeManager();
    for (int i = 0; i < 30; ++i) {
        Spot* s = ShowSpot();
        const Vector3 at = s->transform()->position();
        EXPECT_EQ(at.z, 90);
        bool inside = false;
        for (const zuGame::MoveRange& r : manager->spawnRangeList())
            inside |= at.x >= r.min.x && at.x <= r.max.x && at.y >= r.min.y && at.y <= r.max.y;
        EXPECT_TRUE(inside) << at.x << ", " << at.y;
        // Hides the only spot at once, so the next round has a free one. Otherwise its spawn would
        // be refused and ShowSpot would report a failure.
        s->gameObject()->SetActive(false);
    }
    SpotManager::SetSkin("skin_02");
    EXPECT_EQ(spot(0)->skeletonAnimation()->skin(), "skin_02");
}

TEST_F(SpotManagerTest, PauseResumeAndSkinDoNothingWithoutAManager) {
    // MakeManager is not called here, so these static calls find no instance. They must return
    // without creating one, which the null check confirms.
    SpotManager::OnPause();
    SpotManager::OnResume();
    SpotManager::SetSkin("skin_01");
    EXPECT_EQ(SpotManager::instance(), nullptr);
}

}  // namespace
