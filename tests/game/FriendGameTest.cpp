// Friend pairing in the whole game, booted headless from a prepared save: crew members dragged
// next to an eligible friend pair up, raise each other's damage by their table values and show
// the friend icon between them; moving away ends the pair; the captain pairs with a member of bond
// level above 1; friends in a member's row who have not joined are skipped with a log. With
// HALVORA_SCREENSHOT_DIR set, a paired couple is kept there as friend-pair.png.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "PlayFixture.h"
#include "ScratchDir.h"
#include "characters/CharacterManager.h"
#include "characters/FriendIcon.h"
#include "characters/crew/Crew.h"
#include "characters/ship/Captain.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Font.h"
#include "engine/render/SdlRenderer.h"
#include "rules/GRCaptain.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "stage/SoundManager.h"
#include "stage/SoundPlayer.h"

namespace {
using zuGame::CharacterManager;
using zuGame::Crew;
using zuGame::CrewNameDef;
using zuGame::FriendIcon;
using zuGame::GRCrew;

constexpr int kCrewCount = 25;
// Levels above every unlock level of the sample friendship table.
constexpr int kFriendLevel = 120;

int Id(CrewNameDef _name) {
    return static_cast<int>(_name);
}

class FriendGameTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        options.dt = 1.0f / 30.0f;
    }
    // A returning player at stage 100 with `joined` members at `level`; the members in `bonded`
    // have bond level 2.
    void PrepareCrew(int joined, int level, std::vector<CrewNameDef> bonded = {}) {
        SaveCrew(joined, level, bonded);
        Start();
    }
    void SaveCrew(int joined, int level, std::vector<CrewNameDef> bonded = {}) {
        PrepareSave([=] {
            zuGame::GRPlaylog::doneIntro(true);
            zuGame::GRPlaylog::doneSpot(false);
            zuGame::GRInventory::SetMineral(1e300);
            for (int i = 0; i < joined; ++i) {
                const CrewNameDef name = GRCrew::BuildCrew();
                ASSERT_NE(name, CrewNameDef::Unknown);
                GRCrew::CrewLevelUp(name, level - GRCrew::GetCrewLevel(name));
                ASSERT_GE(GRCrew::GetCrewLevel(name), level);
            }
            for (const CrewNameDef name : bonded) {
                zuGame::GRInventory::SetMemory(1);
                ASSERT_EQ(GRCrew::CrewMemoryLevelUp(name), 2);
            }
            zuGame::GRStage::stageNo(100);
            zuGame::GRPlaylog::maxStageNo(100);
        });
    }
    void Start() {
        StartGame();
        ASSERT_TRUE(RunUntil([] { return Playing(); }, 60 * 30));
        // Only the pairing changes the attacks compared here.
        CharacterManager::AllSetCharacterAttackFlag(false);
    }
    static engine::Vector2 Screen(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static engine::GameObject* Character(int _id) { return CharacterManager::GetCharacterObject(_id); }
    static engine::Vector3 At(int _id) { return Character(_id)->transform()->position(); }
    // Drags the character through the pointer input until it stands at `goal`, grabbed by its legs
    // straight above where it stands: of members that overlap, a press goes to the one drawn in
    // front, and over the ship to whichever middle lies nearer.
    void DragTo(int _id, engine::Vector3 goal) {
        const engine::Bounds body = Character(_id)->GetComponent<engine::BoxCollider2D>()->bounds();
        const engine::Vector3 grab{At(_id).x, body.center.y - body.extents.y * 0.6f, body.center.z};
        const engine::Vector2 from = Screen(grab), to = Screen(grab + (goal - At(_id)));
        engine::PointerInput& pointer = engine->pointerInput();
        pointer.PointerDown(from);
        RunFrames(1);
        for (int i = 1; i <= 20; ++i) {
            pointer.PointerMove(from + (to - from) * (static_cast<float>(i) / 20));
            RunFrames(1);
        }
        ASSERT_TRUE(CharacterManager::IsDragCharacter(_id));
        pointer.PointerUp(to);
        RunFrames(1);
        ASSERT_FALSE(CharacterManager::IsDragCharacter(_id));
        ASSERT_NEAR(At(_id).x, goal.x, 0.2f);
        ASSERT_NEAR(At(_id).y, goal.y, 0.2f);
    }
    // Puts the character there, as a spot does, and lets it pair.
    void Place(int _id, engine::Vector3 at) {
        Character(_id)->transform()->SetPosition(at);
        CharacterManager::UpdateFriendEffect(_id);
        RunFrames(1);
    }
    static std::vector<FriendIcon*> ShownIcons() {
        std::vector<FriendIcon*> shown;
        for (const auto& icon : CharacterManager::friendIconList())
            if (icon.get() && icon->gameObject()->activeSelf()) shown.push_back(icon.get());
        return shown;
    }
    static int FriendValue(CrewNameDef _name) {
        // The record keeps it; its attack shows it.
        return GRCrew::GetCrewData(_name)->friendValue;
    }
};

TEST_F(FriendGameTest, DraggedNextToAFriendTwoMembersRaiseEachOthersDamageUntilOneIsDraggedAway) {
    PrepareCrew(kCrewCount, kFriendLevel);
    auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(renderer, nullptr);
    renderer->SetLabelFont(engine::Resources::Load<engine::Font>("DejaVuSans"));
    const engine::SdlRenderer* offscreen = renderer.get();
    engine->SetRenderer(std::move(renderer));
    const int a = Id(CrewNameDef::crew_001), b = Id(CrewNameDef::crew_002);
    ASSERT_TRUE(ShownIcons().empty()) << "nobody stands within reach of a friend at home";
    const double atkA = GRCrew::CrewAtk(CrewNameDef::crew_001), atkB = GRCrew::CrewAtk(CrewNameDef::crew_002);
    const engine::Vector3 home = At(b);

    DragTo(b, At(a) + engine::Vector3{0.45f, 0, 0});
    RunFrames(1);
    // crew_001 lists crew_002 at 10 %, crew_002 lists crew_001 at 10 %.
    EXPECT_EQ(FriendValue(CrewNameDef::crew_001), 10);
    EXPECT_EQ(FriendValue(CrewNameDef::crew_002), 10);
    // Attacks are whole numbers.
    EXPECT_NEAR(GRCrew::CrewAtk(CrewNameDef::crew_001), atkA * 1.1, 1.0);
    EXPECT_NEAR(GRCrew::CrewAtk(CrewNameDef::crew_002), atkB * 1.1, 1.0);
    std::vector<FriendIcon*> shown = ShownIcons();
    ASSERT_EQ(shown.size(), 1u);
    FriendIcon* icon = shown[0];
    EXPECT_TRUE(icon->IsSame(a, b));
    EXPECT_EQ(icon->iconState(), FriendIcon::IconState::PLAYING);
    const engine::Vector3 middle = At(a) + (At(b) - At(a)) * 0.5f;
    EXPECT_NEAR(icon->transform()->position().x, middle.x, 1e-4);
    EXPECT_NEAR(icon->transform()->position().y, middle.y, 1e-4);
    RunFrames(15);
    ScratchDir scratch;
    const char* kept = std::getenv("HALVORA_SCREENSHOT_DIR");
    EXPECT_TRUE(offscreen->SavePng(
        ((kept ? std::filesystem::path(kept) : scratch.path()) / "friend-pair.png").string()));
    EXPECT_EQ(icon->GetComponent<engine::SkeletonAnimation>()->state().GetCurrent(0)->name(), "loop");

    DragTo(b, home);
    RunFrames(2);
    EXPECT_EQ(FriendValue(CrewNameDef::crew_001), 0);
    EXPECT_EQ(FriendValue(CrewNameDef::crew_002), 0);
    EXPECT_EQ(GRCrew::CrewAtk(CrewNameDef::crew_001), atkA);
    EXPECT_TRUE(ShownIcons().empty()) << "the icon hides once its reset ends";
    EXPECT_TRUE(icon->IsEmpty());
    EXPECT_EQ(icon->self(), 0);
    EXPECT_EQ(icon->other(), 0);

    // The hidden icon serves the next pair.
    DragTo(b, At(a) + engine::Vector3{0.45f, 0, 0});
    ASSERT_EQ(ShownIcons().size(), 1u);
    EXPECT_EQ(ShownIcons()[0], icon);
    EXPECT_EQ(CharacterManager::friendIconList().size(), 1u);
}

TEST_F(FriendGameTest, MembersPairWithinThreeQuarterUnitsAndTheNearestLowestIdFriend) {
    PrepareCrew(kCrewCount, kFriendLevel);
    const int m1 = Id(CrewNameDef::crew_001), m2 = Id(CrewNameDef::crew_002), m3 = Id(CrewNameDef::crew_003);
    // Above every home: only the members placed here stand in reach of crew_002.
    const engine::Vector3 base{0, 1, At(m2).z};
    Place(m2, base);
    struct Case {
        float gap;
        bool paired;
    };
    for (const Case c : {Case{0.76f, false}, Case{0.74f, true}}) {
        SCOPED_TRACE(c.gap);
        Place(m1, base + engine::Vector3{-c.gap, 0, 0});
        EXPECT_EQ(ShownIcons().size(), c.paired ? 1u : 0u);
        EXPECT_EQ(FriendValue(CrewNameDef::crew_002), c.paired ? 10 : 0);
    }
    // crew_002 between crew_001 and crew_003 at the same distance: the lower id is taken.
    Place(m3, base + engine::Vector3{0.5f, 0, 0});
    Place(m1, base + engine::Vector3{-0.5f, 0, 0});
    Place(m2, base);
    std::vector<FriendIcon*> shown = ShownIcons();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->IsSame(m2, m1));
    // crew_002 to crew_003: the same icon now marks (2, 3); crew_001 has no friend in reach.
    FriendIcon* icon = shown[0];
    Place(m1, base + engine::Vector3{-2.5f, 0, 0});
    Place(m2, base + engine::Vector3{0.2f, 0, 0});
    ASSERT_EQ(ShownIcons().size(), 1u);
    EXPECT_EQ(ShownIcons()[0], icon);
    EXPECT_TRUE(icon->IsSame(m2, m3));
    EXPECT_EQ(FriendValue(CrewNameDef::crew_001), 0);
    EXPECT_EQ(FriendValue(CrewNameDef::crew_002), 20);
    EXPECT_EQ(FriendValue(CrewNameDef::crew_003), 20);
}

TEST_F(FriendGameTest, APartnerLeftBehindPairsWithItsNextFriendInReach) {
    PrepareCrew(kCrewCount, kFriendLevel);
    const int m1 = Id(CrewNameDef::crew_001), m2 = Id(CrewNameDef::crew_002), m3 = Id(CrewNameDef::crew_003);
    const engine::Vector3 base = At(m2);
    // crew_001 and crew_003 both near crew_002; crew_002 pairs with crew_001, the lower id.
    Place(m3, base + engine::Vector3{0.5f, 0, 0});
    Place(m1, base + engine::Vector3{-0.4f, 0, 0});
    ASSERT_TRUE(ShownIcons().at(0)->IsSame(m1, m2));
    // crew_001 goes: crew_002 takes crew_003.
    Place(m1, base + engine::Vector3{-2.5f, 0, 0});
    std::vector<FriendIcon*> shown = ShownIcons();
    ASSERT_GE(shown.size(), 1u);
    bool paired23 = false;
    for (FriendIcon* icon : shown)
        paired23 |= icon->IsSame(m2, m3) && icon->iconState() == FriendIcon::IconState::PLAYING;
    EXPECT_TRUE(paired23);
    RunFrames(2);
    EXPECT_EQ(ShownIcons().size(), 1u);
    EXPECT_EQ(FriendValue(CrewNameDef::crew_001), 0);
    EXPECT_EQ(FriendValue(CrewNameDef::crew_002), 20);
    EXPECT_EQ(FriendValue(CrewNameDef::crew_003), 20);
}

TEST_F(FriendGameTest, TheCaptainPairsWithABondedMemberForTwentyPercentUntilTheBondsAreReset) {
    PrepareCrew(kCrewCount, kFriendLevel, {CrewNameDef::crew_003});
    const int captain = CharacterManager::kCaptainID;
    const int bonded = Id(CrewNameDef::crew_003), unbonded = Id(CrewNameDef::crew_004);
    const double shipAtk = zuGame::GRCaptain::captainAtk(true);
    const double memberAtk = GRCrew::CrewAtk(CrewNameDef::crew_003);
    // A member of bond level 1 never pairs with the ship.
    Place(unbonded, At(captain) + engine::Vector3{0.5f, 0, 0});
    EXPECT_TRUE(ShownIcons().empty());
    EXPECT_EQ(zuGame::GRCaptain::GetCaptainFriendValue(), 0);
    Place(unbonded, At(captain) + engine::Vector3{3, 0, 0});

    DragTo(captain, At(bonded) + engine::Vector3{0, -0.5f, 0});
    EXPECT_EQ(zuGame::GRCaptain::GetCaptainFriendValue(), 20);
    EXPECT_EQ(FriendValue(CrewNameDef::crew_003), 20);
    RunFrames(1);
    // Attacks are whole numbers.
    EXPECT_NEAR(zuGame::GRCaptain::captainAtk(true), shipAtk * 1.2, 1.0);
    EXPECT_NEAR(GRCrew::CrewAtk(CrewNameDef::crew_003), memberAtk * 1.2, 1.0);
    ASSERT_EQ(ShownIcons().size(), 1u);
    EXPECT_TRUE(ShownIcons()[0]->IsSame(captain, bonded));

    GRCrew::GetCrewData(CrewNameDef::crew_003)->memory = 1;
    zuGame::GameEvents::memoryLevelResetEvent.Invoke();
    RunFrames(2);
    EXPECT_EQ(zuGame::GRCaptain::GetCaptainFriendValue(), 0);
    EXPECT_EQ(FriendValue(CrewNameDef::crew_003), 0);
    EXPECT_TRUE(ShownIcons().empty());
}

TEST_F(FriendGameTest, AWarpStopsEveryIconAndZeroesTheBonuses) {
    PrepareCrew(kCrewCount, kFriendLevel);
    const int m1 = Id(CrewNameDef::crew_001), m2 = Id(CrewNameDef::crew_002);
    Place(m1, At(m2) + engine::Vector3{-0.5f, 0, 0});
    ASSERT_EQ(ShownIcons().size(), 1u);
    zuGame::GameEvents::beginWarpEvent.Invoke();
    RunFrames(2);
    EXPECT_TRUE(ShownIcons().empty());
    EXPECT_EQ(FriendValue(CrewNameDef::crew_001), 0);
    EXPECT_EQ(FriendValue(CrewNameDef::crew_002), 0);
}

// A stopping icon's pair is already cleared: breaking or re-forming pairs while it stops never
// takes the bonus of a member that has paired again since.
TEST_F(FriendGameTest, AnIconStillStoppingNeverClearsTheBonusOfAPairFormedSince) {
    PrepareCrew(kCrewCount, kFriendLevel);
    CharacterManager* manager = CharacterManager::instance();
    auto id = [](int n) { return Id(static_cast<CrewNameDef>(n)); };
    // Within one frame, so the third icon is still stopping throughout.
    manager->PlayFriendIcon(id(5), id(6));
    manager->PlayFriendIcon(id(2), id(1));
    manager->PlayFriendIcon(id(3), id(4));
    ASSERT_EQ(manager->StopFriendIcon(id(4)), id(3));
    // crew_003 pairs anew on the second icon, then crew_004 on the first.
    manager->PlayFriendIcon(id(3), id(2));
    EXPECT_EQ(FriendValue(CrewNameDef::crew_003), 20);
    manager->PlayFriendIcon(id(4), id(5));
    EXPECT_EQ(FriendValue(CrewNameDef::crew_003), 20) << "the stopping (3, 4) left crew_003's new pair alone";
    EXPECT_EQ(FriendValue(CrewNameDef::crew_004), 10);
    EXPECT_EQ(FriendValue(CrewNameDef::crew_006), 0);
    RunFrames(2);
    std::vector<FriendIcon*> shown = ShownIcons();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0]->IsSame(id(4), id(5)));
    EXPECT_TRUE(shown[1]->IsSame(id(3), id(2)));
}

TEST_F(FriendGameTest, TheFriendSoundMarksANewPairButNotTheSamePairFormedAgain) {
    PrepareCrew(kCrewCount, kFriendLevel);
    const auto* sounds = engine::FindObjectOfType<zuGame::SoundManager>();
    ASSERT_NE(sounds, nullptr);
    const zuGame::SoundPlayer* friendSE = sounds->_GetSoundPlayer(zuGame::SoundDataID::FriendSE);
    ASSERT_NE(friendSE, nullptr);
    CharacterManager* manager = CharacterManager::instance();
    const int m1 = Id(CrewNameDef::crew_001), m2 = Id(CrewNameDef::crew_002), m3 = Id(CrewNameDef::crew_003);
    // Within one frame, so no play reference runs out between the steps.
    const int before = friendSE->refPlaying();
    manager->PlayFriendIcon(m1, m2);
    EXPECT_EQ(friendSE->refPlaying(), before + 1) << "a new pair";
    manager->PlayFriendIcon(m2, m1);
    EXPECT_EQ(friendSE->refPlaying(), before + 1) << "the same pair, still playing";
    manager->PlayFriendIcon(m2, m3);
    EXPECT_EQ(friendSE->refPlaying(), before + 2) << "the icon taken over for another pair";
    EXPECT_EQ(CharacterManager::friendIconList().size(), 1u);
}

TEST_F(FriendGameTest, FriendsWhoHaveNotJoinedAreSkippedWithALog) {
    // Joined in the fixed order: crew_001, crew_014, crew_007, crew_008, crew_009, crew_002.
    SaveCrew(6, kFriendLevel);
    LogCapture log;
    Start();
    const std::vector<std::string> info = log.messages(engine::LogLevel::Info);
    auto logged = [&info](const std::string& text) {
        for (const std::string& line : info)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("friend 'crew_025' of 'crew_001' has not joined; skipped"));
    EXPECT_TRUE(logged("friend 'crew_006' of 'crew_007' has not joined; skipped"));
    EXPECT_FALSE(logged("friend 'crew_002' of 'crew_001'"));
    EXPECT_EQ(log.countAtLeast(engine::LogLevel::Error), 0);
    // The joined friends still pair.
    const int m1 = Id(CrewNameDef::crew_001), m2 = Id(CrewNameDef::crew_002);
    Place(m1, At(m2) + engine::Vector3{-0.5f, 0, 0});
    ASSERT_EQ(ShownIcons().size(), 1u);
    EXPECT_EQ(FriendValue(CrewNameDef::crew_001), 10);
}

}  // namespace
