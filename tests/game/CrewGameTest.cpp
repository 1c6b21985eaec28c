// The crew in the whole game, booted headless from a prepared save with all 25 members joined:
// every member of every attack kind hurts the enemy with crew hits, a member that joins in battle
// fades in and attacks whenever it is tapped, a member dropped on a spot can be picked up again, and
// a warp that clears the crew mid-drag ends the drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CheckoutOptions.h"
#include "PlayFixture.h"
#include "characters/CharacterManager.h"
#include "characters/crew/Crew.h"
#include "characters/ship/Captain.h"
#include "data/GDCrew.h"
#include "data/GamedataManager.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/FrameLoop.h"
#include "game/GameRun.h"
#include "game/ShipScene.h"
#include "rules/GRCaptain.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"
#include "stage/Spot.h"
#include "stage/SpotManager.h"

namespace {
using zuGame::CharacterManager;
using zuGame::Crew;
using zuGame::CrewNameDef;
using zuGame::GRCrew;
using zuGame::GRStage;

constexpr int kCrewCount = 25;

// The crew hits the enemy takes, as dealt.
struct CrewHits {
    std::vector<double> dealt;
    void OnDamaged(engine::Ref<zuGame::Enemy>, double _dealt, zuGame::AttackCharacterType _type, bool) {
        if (_type == zuGame::AttackCharacterType::crew) dealt.push_back(_dealt);
    }
};

class CrewGameTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        options.dt = 1.0f / 30.0f;
    }
    void TearDown() override {
        zuGame::GameEvents::enemyDamagedEvent.RemoveListener(Listener(), zuSystem::EventTime::Immediate);
        GameFixture::TearDown();
    }
    // A returning player at stage 100 (enemies far too strong to die here) with `joined` members.
    void PrepareCrew(int joined, bool spots = false) {
        PrepareSave([joined, spots] {
            zuGame::GRPlaylog::doneIntro(true);
            zuGame::GRPlaylog::doneSpot(spots);
            zuGame::GRInventory::SetMineral(1e300);
            for (int i = 0; i < joined; ++i) ASSERT_NE(GRCrew::BuildCrew(), CrewNameDef::Unknown);
            GRStage::stageNo(100);
            zuGame::GRPlaylog::maxStageNo(100);
        });
        StartGame();
        ASSERT_TRUE(RunUntil([] { return Playing(); }, 60 * 30));
        zuGame::GameEvents::enemyDamagedEvent.AddListener(Listener(), zuSystem::EventTime::Immediate);
    }
    zuSystem::zuEvent<engine::Ref<zuGame::Enemy>, double, zuGame::AttackCharacterType, bool>::Callback
    Listener() {
        return decltype(Listener())::Of<&CrewHits::OnDamaged>(&hits);
    }
    bool RunSeconds(float seconds) {
        RunFrames(static_cast<std::int64_t>(std::ceil(seconds / options.dt)));
        return true;
    }
    static std::vector<Crew*> AllCrew() {
        std::vector<Crew*> crew;
        for (int id = 1; id <= kCrewCount; ++id)
            if (Crew* c = CharacterManager::GetCrew(static_cast<CrewNameDef>(id))) crew.push_back(c);
        return crew;
    }
    using PlayFixture::Playing;
    static const std::string& Playing(const Crew& crew) {
        return crew.skeletonAnimation()->state().GetCurrent(0)->name();
    }
    static engine::Vector2 Screen(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    CrewHits hits;
};

TEST_F(CrewGameTest, EveryMemberOfEveryAttackKindHurtsTheEnemyWithItsOwnCrewDamage) {
    PrepareCrew(kCrewCount);
    const std::vector<Crew*> crew = AllCrew();
    ASSERT_EQ(crew.size(), static_cast<std::size_t>(kCrewCount)) << "every joined member stands on the field";
    zuGame::CharacterManager::GetCaptain()->SetPauseAttack(true);
    const zuGame::GDCrew* table = zuGame::GamedataManager::GDCrew();
    int kinds[4] = {};
    for (Crew* member : crew) {
        const CrewNameDef name = member->nameType();
        const zuGame::CrewAttackDef kind = table->GetAttackType(name);
        SCOPED_TRACE(table->GetData(name)->name);
        ++kinds[static_cast<int>(kind)];
        EXPECT_EQ(member->isRanged(), kind != zuGame::CrewAttackDef::Melee);
        // Only this member attacks; shots of the one before have landed or flown off.
        for (Crew* other : crew) other->attackPause(1);
        RunSeconds(2.5f);
        hits.dealt.clear();
        const int fired = member->bulletFireCount();
        member->attackPause(0);
        ASSERT_TRUE(RunUntil([&] { return !hits.dealt.empty(); }, 8 * 30)) << "no crew hit within 8 s";
        EXPECT_EQ(hits.dealt.front(), std::nearbyint(GRCrew::CrewAtk(name)));
        if (member->isRanged()) {
            EXPECT_GT(member->bulletFireCount(), fired) << "the hit came from a bullet";
        }
    }
    EXPECT_GT(kinds[static_cast<int>(zuGame::CrewAttackDef::Melee)], 0);
    EXPECT_GT(kinds[static_cast<int>(zuGame::CrewAttackDef::Ranged)], 0);
    EXPECT_GT(kinds[static_cast<int>(zuGame::CrewAttackDef::Special)], 0);
}

TEST_F(CrewGameTest, AMemberJoiningInBattleFadesInAndThoseJoinedBeforeStandAtOnce) {
    PrepareCrew(1);
    Crew* first = AllCrew().at(0);
    EXPECT_EQ(first->skeletonAnimation()->color().a, 1) << "joined before the scene: shown at once";
    ASSERT_NE(GRCrew::BuildCrew(), CrewNameDef::Unknown);
    std::vector<Crew*> crew = AllCrew();
    ASSERT_EQ(crew.size(), 2u);
    Crew* joining = crew[0] == first ? crew[1] : crew[0];
    EXPECT_EQ(joining->skeletonAnimation()->color().a, 0) << "invisible while its entrance starts";
    EXPECT_EQ(joining->skeletonAnimation()->state().GetCurrent(0)->name(), "in");
    // "ev_in_alpha" at 0.3 s starts the 0.3 s fade.
    RunSeconds(0.45f);
    const float alpha = joining->skeletonAnimation()->color().a;
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 1);
    RunSeconds(0.3f);
    EXPECT_EQ(joining->skeletonAnimation()->color().a, 1);
    EXPECT_EQ(joining->skeletonAnimation()->state().GetCurrent(0)->name(), "idle");
    EXPECT_GE(joining->attackDelay(), 0.5f);
    EXPECT_LE(joining->attackDelay(), Crew::attackDelayMax);
}

TEST_F(CrewGameTest, ATapOnAJoiningMemberNeverLeavesItInvisibleOrSilent) {
    PrepareCrew(1);
    // Had five members before a warp: these joins teach nothing.
    zuGame::GRPlaylog::maxCrewUnlockNum(5);
    // Before "ev_in_alpha" (0.3 s) the member is still invisible; after it, it fades in.
    for (const float tapAt : {0.1f, 0.45f}) {
        SCOPED_TRACE(tapAt);
        const std::vector<Crew*> before = AllCrew();
        ASSERT_NE(GRCrew::BuildCrew(), CrewNameDef::Unknown);
        Crew* joining = nullptr;
        for (Crew* member : AllCrew())
            if (std::find(before.begin(), before.end(), member) == before.end()) joining = member;
        ASSERT_NE(joining, nullptr);
        RunSeconds(tapAt);
        const engine::Vector2 body = Screen(joining->GetComponent<engine::BoxCollider2D>()->bounds().center);
        engine->pointerInput().Tap(body);
        RunFrames(1);
        RunSeconds(0.8f);
        EXPECT_EQ(joining->skeletonAnimation()->color().a, 1);
        EXPECT_FALSE(joining->isTaping());
        EXPECT_TRUE(RunUntil([&] { return Playing(*joining) == "attack"; }, 3 * 30)) << "it attacks";
        // The same tap reaches the member once it has joined.
        RunUntil([&] { return Playing(*joining) == "idle"; }, 30);
        engine->pointerInput().Tap(Screen(joining->GetComponent<engine::BoxCollider2D>()->bounds().center));
        RunFrames(1);
        EXPECT_EQ(Playing(*joining), "tap");
        RunSeconds(0.5f);
    }
}

TEST_F(CrewGameTest, PausesStackOnEveryMemberAndOneResumeClearsThemAll) {
    PrepareCrew(2);
    for (int i = 0; i < 3; ++i) CharacterManager::AllSetCharacterAttackFlag(false);
    for (const Crew* member : AllCrew()) EXPECT_EQ(member->attackPause(), 3);
    CharacterManager::AllSetCharacterAttackFlag(true);
    for (const Crew* member : AllCrew()) EXPECT_EQ(member->attackPause(), 0);
}

TEST_F(CrewGameTest, AMemberDraggedOntoASpotIsPlacedThereAndAttacksEveryHalfSecond) {
    PrepareCrew(1, true);
    Crew* member = AllCrew().at(0);
    zuGame::SpotManager* spots = zuGame::SpotManager::instance();
    ASSERT_NE(spots, nullptr);
    spots->ForceSpawnSpot();
    zuGame::Spot* spot = nullptr;
    for (const auto& s : spots->m_spotObjects)
        if (s.get() && s->gameObject()->activeSelf() && s->effectTime() > 0) spot = s.get();
    ASSERT_NE(spot, nullptr);
    // A press over the ship goes to whichever middle lies nearer, so a spot lying over the ship
    // could hand the second pick-up below to the ship: the spot stands clear of it.
    const engine::Vector3 shipPos = CharacterManager::GetCaptain()->transform()->position();
    const engine::Vector3 placed = spot->transform()->position();
    spot->transform()->SetPosition({shipPos.x > 0 ? shipPos.x - 2.2f : shipPos.x + 2.2f, placed.y, placed.z});
    RunFrames(10);

    const float depth = member->transform()->position().z;
    const engine::Vector3 grab = member->GetComponent<engine::BoxCollider2D>()->bounds().center;
    const engine::Vector3 offset = member->transform()->position() - grab;
    const engine::Vector3 spotPos = spot->transform()->position();
    const engine::Vector2 from = Screen(grab), to = Screen(spotPos - offset);
    engine::PointerInput& pointer = engine->pointerInput();
    pointer.PointerDown(from);
    RunFrames(1);
    for (int i = 1; i <= 20; ++i) {
        pointer.PointerMove(from + (to - from) * (static_cast<float>(i) / 20));
        RunFrames(1);
    }
    ASSERT_TRUE(member->isDrag());
    RunFrames(5);
    EXPECT_TRUE(member->onSpot()) << "the spot took the member under the finger";
    EXPECT_EQ(spot->characterID(), static_cast<int>(member->nameType()));
    pointer.PointerUp(to);
    RunFrames(1);
    EXPECT_FALSE(member->isDrag());
    EXPECT_NEAR(member->transform()->position().x, spotPos.x, 1e-4);
    EXPECT_NEAR(member->transform()->position().y, spotPos.y, 1e-4);
    EXPECT_EQ(member->transform()->position().z, depth) << "its own depth, not the spot's";
    EXPECT_EQ(member->ComputeAttackDelayTime(), 0.5f);
    EXPECT_EQ(member->skeletonAnimation()->timeScale(), 2);

    // Still in front of the stage's tap area: the finger picks it up again.
    const engine::Vector2 again = Screen(member->GetComponent<engine::BoxCollider2D>()->bounds().center);
    pointer.PointerDown(again);
    RunFrames(1);
    pointer.PointerMove(again + engine::Vector2{30, 0});
    RunFrames(1);
    EXPECT_TRUE(member->isDrag());
    pointer.PointerUp(again + engine::Vector2{30, 0});
    RunFrames(1);
}

TEST_F(CrewGameTest, AWarpThatClearsTheCrewMidDragEndsTheDragItHadHandedToTheShip) {
    PrepareCrew(1);
    Crew* member = AllCrew().at(0);
    zuGame::Captain* ship = CharacterManager::GetCaptain();
    // The member overlaps the ship, whose middle is nearer to the finger: the press takes the
    // member, which hands the drag to the ship.
    const engine::Vector3 shipPos = ship->transform()->position();
    member->transform()->SetPosition(shipPos + engine::Vector3{0.2f, 0, 0});
    member->transform()->SetEulerAngles({});
    // Rejoining the world puts its collider in front of the ship's at the same depth.
    auto* body = member->GetComponent<engine::BoxCollider2D>();
    body->SetEnabled(false);
    body->SetEnabled(true);
    RunFrames(1);
    engine::PointerInput& pointer = engine->pointerInput();
    const engine::Vector2 press = Screen(ship->GetComponent<engine::BoxCollider2D>()->bounds().center);
    ASSERT_EQ(engine->pointerInput().RaycastFront(press), member->gameObject());
    pointer.PointerDown(press);
    RunFrames(1);
    // The drag begins where the finger has moved to: where it was pressed decides.
    pointer.PointerMove(press - engine::Vector2{30, 0});
    RunFrames(1);
    ASSERT_EQ(member->overCaptain(), ship);
    EXPECT_TRUE(ship->isDrag());
    EXPECT_FALSE(member->isDrag());

    zuGame::GameEvents::beginWarpEvent.Invoke();
    RunFrames(1);
    EXPECT_EQ(CharacterManager::GetCrew(CrewNameDef::crew_001), nullptr);
    EXPECT_TRUE(AllCrew().empty()) << "the warp cleared every slot";
    EXPECT_FALSE(ship->isDrag()) << "the drag ended with the member that held it";
    pointer.PointerMove(press - engine::Vector2{60, 0});
    pointer.PointerUp(press - engine::Vector2{60, 0});
    RunFrames(2);
    EXPECT_FALSE(ship->isDrag());
}

TEST_F(CrewGameTest, TheShipHandsItsDragToAMemberNearerTheFingerAndAWarpThatClearsItEndsTheDrag) {
    PrepareCrew(1);
    Crew* member = AllCrew().at(0);
    zuGame::Captain* ship = CharacterManager::GetCaptain();
    // The member overlaps the ship, behind it at the same depth; the finger lands on the ship's
    // body but nearer the member's centre, so the ship hands the drag over.
    const engine::Vector3 shipPos = ship->transform()->position();
    const engine::Vector3 memberPos = shipPos + engine::Vector3{0.6f, 0, 0};
    member->transform()->SetPosition(memberPos);
    member->transform()->SetEulerAngles({});
    auto* shipBody = ship->GetComponent<engine::BoxCollider2D>();
    shipBody->SetEnabled(false);
    shipBody->SetEnabled(true);
    RunFrames(1);
    engine::PointerInput& pointer = engine->pointerInput();
    const engine::Vector2 press = Screen(shipPos + engine::Vector3{0.45f, 0.1f, 0});
    pointer.PointerDown(press);
    RunFrames(1);
    pointer.PointerMove(press + engine::Vector2{30, 0});
    RunFrames(1);
    ASSERT_EQ(ship->overCrew(), member);
    EXPECT_TRUE(member->isDrag());
    EXPECT_FALSE(ship->isDrag());
    // The member follows the finger through the ship's handlers; the ship stays.
    pointer.PointerMove(press + engine::Vector2{60, 0});
    RunFrames(1);
    EXPECT_GT(member->transform()->position().x, memberPos.x);
    EXPECT_EQ(ship->transform()->position(), shipPos);

    zuGame::GameEvents::beginWarpEvent.Invoke();
    RunFrames(1);
    EXPECT_TRUE(AllCrew().empty());
    pointer.PointerMove(press + engine::Vector2{90, 0});
    RunFrames(1);
    EXPECT_EQ(ship->overCrew(), nullptr) << "the drag ended with the member that held it";
    EXPECT_EQ(ship->transform()->position(), shipPos) << "the rest of that drag moves nothing";
    for (const float dx : {120.0f, 150.0f}) {
        pointer.PointerMove(press + engine::Vector2{dx, 0});
        RunFrames(1);
        EXPECT_EQ(ship->transform()->position(), shipPos) << "nor does any later move";
    }
    EXPECT_FALSE(ship->isDrag());
    pointer.PointerUp(press + engine::Vector2{150, 0});
    RunFrames(2);
    EXPECT_FALSE(ship->isDrag());
}

TEST_F(CrewGameTest, AMemberDraggedByItselfIsDrawnInFrontAndAWarpThatClearsItEndsTheDrag) {
    PrepareCrew(2);
    Crew* member = AllCrew().at(0);
    Crew* other = AllCrew().at(1);
    const CrewNameDef name = member->nameType();
    // The middle of its body, however it is tilted.
    const engine::Vector2 press = Screen(member->GetComponent<engine::BoxCollider2D>()->bounds().center);
    engine::PointerInput& pointer = engine->pointerInput();
    pointer.PointerDown(press);
    RunFrames(1);
    pointer.PointerMove(press + engine::Vector2{30, 0});
    RunFrames(1);
    ASSERT_TRUE(member->isDrag());
    EXPECT_TRUE(CharacterManager::IsDragCharacter(static_cast<int>(name)));
    EXPECT_EQ(member->skeletonAnimation()->sortingOrder(), CharacterManager::kDraggedCrewOrderInLayer);
    EXPECT_EQ(other->skeletonAnimation()->sortingOrder(), other->m_homeOrderInLayer);
    zuGame::GameEvents::beginWarpEvent.Invoke();
    RunFrames(1);
    EXPECT_FALSE(CharacterManager::IsDragCharacter(static_cast<int>(name)));
    pointer.PointerMove(press + engine::Vector2{60, 0});
    pointer.PointerUp(press + engine::Vector2{60, 0});
    RunFrames(2);
    EXPECT_EQ(CharacterManager::GetCharacterObject(static_cast<int>(name)), nullptr);
}

// A quick flick of the mouse, whose first move already lies far from the press, drags as a finger
// does: the character pressed takes the drag, whatever lies under the pointer by then, and keeps
// the point it was grabbed by under the pointer. No hold comes first.
TEST_F(CrewGameTest, AQuickDragMovesWhatWasPressedAndKeepsItsGrabPointUnderThePointer) {
    PrepareCrew(1);
    Crew* member = AllCrew().at(0);
    zuGame::Captain* ship = CharacterManager::GetCaptain();
    engine::PointerInput& pointer = engine->pointerInput();
    const auto world = [](engine::Vector2 screen) {
        return engine::Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0});
    };
    const auto centre = [](const engine::Component& c) {
        return Screen(c.GetComponent<engine::BoxCollider2D>()->bounds().center);
    };
    struct Case {
        const char* what;
        bool memberPressed;
        bool overTheOther;  // the first move lands on the other character
    };
    for (const Case c :
         {Case{"a member, flicked up", true, false}, Case{"a member, flicked onto the ship", true, true},
          Case{"the ship, flicked left", false, false},
          Case{"the ship, flicked onto the member", false, true}}) {
        SCOPED_TRACE(c.what);
        engine::Transform* pressed = c.memberPressed ? member->transform() : ship->transform();
        const engine::Transform* other = c.memberPressed ? ship->transform() : member->transform();
        const engine::Vector3 otherAt = other->position();
        const engine::Vector2 press = centre(*pressed->gameObject()->GetComponent<engine::BoxCollider2D>());
        const engine::Vector2 to =
            c.overTheOther
                ? centre(*other->gameObject()->GetComponent<engine::BoxCollider2D>())
                : press + engine::Vector2{c.memberPressed ? 0.0f : -120.0f, c.memberPressed ? 120.0f : 0.0f};
        const engine::Vector3 start = pressed->position();
        // Down, one long move and up within two frames.
        pointer.PointerDown(press);
        pointer.PointerMove(to);
        RunFrames(1);
        pointer.PointerUp(to);
        RunFrames(1);
        // Within the characters' move range, which a flick towards the front row can reach.
        engine::Vector3 expected = start + (world(to) - world(press));
        zuGame::GameUtility::ComputeMoveRangeInPos(expected);
        EXPECT_NEAR(pressed->position().x, expected.x, 0.01f);
        EXPECT_NEAR(pressed->position().y, expected.y, 0.01f);
        EXPECT_EQ(other->position(), otherAt) << "the other character stays";
        EXPECT_FALSE(member->isDrag());
        EXPECT_FALSE(ship->isDrag());
        pressed->SetPosition(start);
        RunFrames(1);
    }
}

}  // namespace
