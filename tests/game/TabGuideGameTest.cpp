// The tab-guided lessons in the whole game, booted headless and played by taps through the pointer
// input: each lesson shows the footer button first (with the mask the first time), then the page's
// button and the menu's targets as the player goes, ends on the action it teaches with its tutorial
// dialog, and does not come back, also after a save and a restart. The sector card and the warp
// cover the icon and the mask while they are opaque, and so does a menu the lesson does not point
// into while it is open. With HALVORA_SCREENSHOT_DIR set,
// the icon over the captain tab button and over the captain level-up button are kept there as
// tab-guide-tab-<language>.png and tab-guide-page-<language>.png, and under a module's button in the
// equipment menu as tab-guide-module-list-<language>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MainTabFixture.h"
#include "ScratchDir.h"
#include "data/CaptainModuleNameDef.h"
#include "data/CaptainSkillEffectDef.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Transform.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "stage/TapItem.h"
#include "ui/guide/GameGuide.h"
#include "ui/guide/GameGuideManager.h"
#include "ui/guide/GameGuideMask.h"
#include "ui/guide/GameGuidePointer.h"
#include "ui/guide/OptionMenuController.h"
#include "ui/guide/RecordMenuController.h"
#include "ui/hud/UITabMainCaptain.h"
#include "ui/menus/CaptainMenuController.h"
#include "ui/menus/DialogMenuController.h"
#include "ui/menus/EquipMenuController.h"
#include "ui/menus/MissionMenuController.h"
#include "ui/menus/StageChangeMenuController.h"
#include "ui/menus/WarpMenuController.h"

namespace {
using zuGame::DialogMenuController;
using zuGame::GameGuideManager;
using zuGame::GRInventory;
using zuGame::GRPlaylog;
using zuGame::GuidePointType;
using zuGame::GuideType;
using zuGame::UITabMain;
using State = zuSystem::zuButton2::State;

constexpr double kRich = 1e300;

class TabGuideGameTest : public MainTabFixture {
protected:
    // A new game past its opening, with the enemy-tap lesson behind it, changed by `change`.
    void StartNewGame(const std::function<void()>& change) {
        PrepareSave([&] {
            GRPlaylog::doneIntro(true);
            GRPlaylog::doneEnemyTap(true);
            if (change) change();
        });
        StartGame();
        ASSERT_TRUE(RunUntil([] { return Playing(); }, 60 * 30));
    }
    // A new game that can pay the captain's first level-up, drawn from then on by an off-screen
    // renderer, which is returned; none when SDL cannot make one.
    const engine::SdlRenderer* StartDrawnNewGame() {
        auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
        if (!renderer) return nullptr;
        const engine::SdlRenderer* offscreen = renderer.get();
        StartNewGame([] { GRInventory::SetMineral(zuGame::GRCaptain::ComputeCaptainLevelupMineralCost(1)); });
        engine->SetRenderer(std::move(renderer));
        // Only the last frame of each stretch is rendered, the one a picture is kept from.
        engine->SetRenderEveryFrame(false);
        return offscreen;
    }
    static GameGuideManager* Manager() { return engine::FindObjectOfType<GameGuideManager>(); }
    static GuideType Running() { return Manager()->executeGuideType(); }
    static zuGame::GameGuide* Icon() { return Manager()->guideIcon(); }
    static bool MaskOn() { return Manager()->m_maskGameGuide->isEnabled(); }
    // The icon shown at the place of the type's pointer.
    static bool IconAt(GuidePointType type) {
        const zuGame::GameGuidePointer* pointer = GameGuideManager::GetGuidePoint(type);
        return pointer && Icon()->active() &&
               Icon()->transform()->parent() == pointer->placeParent().transform();
    }
    // The icon's and the mask's canvases draw: no menu covers what they point at.
    static bool IconDrawn() { return Icon()->GetComponent<engine::Canvas>()->IsShown(); }
    static bool MaskDrawn() { return Manager()->m_maskGameGuide->m_canvasMask->IsShown(); }
    // The icon hidden under its home parent.
    static bool IconHome() {
        return !Icon()->active() &&
               Icon()->transform()->parent() == Manager()->m_guideIconParent->transform();
    }
    static State StateOf(const std::string& name) { return ButtonNamed(name)->state(); }
    // The text key of the tutorial dialog on the screen; empty with none.
    static std::string DialogKey() {
        if (!DialogMenuController::IsShow()) return "";
        return DialogMenuController::instance()->m_imageData.tlMain->label();
    }
    // The object's centre inside the named list's window.
    static bool InList(const std::string& list, engine::GameObject& go) {
        const engine::Rect view = Find(list)->GetComponent<engine::RectTransform>()->screenRect();
        const engine::Rect r = go.GetComponent<engine::RectTransform>()->screenRect();
        const float x = r.x + r.width / 2, y = r.y + r.height / 2;
        return x >= view.x && x <= view.x + view.width && y >= view.y && y <= view.y + view.height;
    }
    void CloseDialog() {
        ASSERT_TRUE(DialogMenuController::IsShow());
        Tap("DialogOkButton");
        RunSeconds(0.5f);
        ASSERT_FALSE(DialogMenuController::IsShow());
    }
    // A finger's tap on the object's centre, and the frames until its click.
    void TapObject(engine::GameObject& go) {
        const engine::Rect r = go.GetComponent<engine::RectTransform>()->screenRect();
        const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        engine->pointerInput().PointerDown(centre);
        RunFrames(1);
        engine->pointerInput().PointerUp(centre);
        RunSeconds(0.35f);
    }
    // Drags the list until the named row's object is wholly in view.
    void ScrollIntoView(const std::string& list, const std::string& name) {
        for (int i = 0; i < 8; ++i) {
            const engine::Rect view = Find(list)->GetComponent<engine::RectTransform>()->screenRect();
            const engine::Rect r = Find(name)->GetComponent<engine::RectTransform>()->screenRect();
            if (r.y >= view.y && r.y + r.height <= view.y + view.height) return;
            const float off = (r.y + r.height / 2) - (view.y + view.height / 2);
            Drag(list, std::clamp(-off, -view.height / 2, view.height / 2));
        }
    }
    // One crew member joined and a memory collected: the boss-drop check at set-up starts the memory
    // lesson.
    void StartMemoryLesson() {
        Start([] {
            GRPlaylog::clearMissionNum(1);
            GRPlaylog::doneGuideSkillPoint(true);
            GRPlaylog::doneGuideModule(true);
            GRPlaylog::crewComboNum(1);
            GRInventory::SetMineral(1e12);
            ASSERT_NE(zuGame::GRCrew::BuildCrew(), zuGame::CrewNameDef::Unknown);
            GRInventory::SetMineral(0);
            GRPlaylog::collectMermoryNum(1);
            GRInventory::SetMemory(10);
        });
        ASSERT_EQ(Running(), GuideType::MemoryLovelUp);
    }
    // Some seconds of play with the wallet changing, which would ask for the mineral lessons.
    void PlayOnWithMinerals() {
        GRInventory::SetMineral(kRich);
        RunSeconds(1.5f);
        GRInventory::SetMineral(kRich / 2);
        RunSeconds(1.5f);
    }
};

TEST_F(TabGuideGameTest, ANewGameTeachesTheCaptainLevelUpMissionsAndCrewInTurnAndNoneComesBack) {
    const engine::SdlRenderer* offscreen = StartDrawnNewGame();
    ASSERT_NE(offscreen, nullptr);
    ScratchDir pictures;
    const std::filesystem::path dir = PictureFolder(pictures.path());

    // The captain's lesson shows the captain tab button with the mask.
    RunSeconds(1.6f);
    ASSERT_EQ(Running(), GuideType::CaptainLevelUp);
    EXPECT_TRUE(IconAt(GuidePointType::CaptainTabButton));
    EXPECT_TRUE(MaskOn());
    EXPECT_EQ(StateOf("FooterCrew"), State::DISABLE);
    KeepPictures(*offscreen, dir, "tab-guide-tab", 1);

    // The page open: its level-up button, the mask gone.
    Open("FooterCaptain");
    EXPECT_TRUE(IconAt(GuidePointType::CaptainLevelupButton));
    EXPECT_FALSE(MaskOn());
    KeepPictures(*offscreen, dir, "tab-guide-page", 1);
    // Leaving the page takes the icon back to the tab button, without the mask; opening it again
    // brings it back to the level-up button.
    Open("FooterCaptain");
    EXPECT_EQ(Panel()->state(), zuSystem::zuTab::STATE::HIDE);
    EXPECT_TRUE(IconAt(GuidePointType::CaptainTabButton));
    EXPECT_FALSE(MaskOn());
    Open("FooterCaptain");
    EXPECT_TRUE(IconAt(GuidePointType::CaptainLevelupButton));

    // The level-up ends it: half a second later its dialog, the icon home. The level completed a
    // mission, so the missions lesson is due the moment the captain's hands back.
    Tap("LevelUp_Captain");
    EXPECT_EQ(GRPlaylog::maxCaptainLevel(), 2);
    RunSeconds(0.3f);
    EXPECT_TRUE(DialogMenuController::IsShow());
    EXPECT_FALSE(MaskOn());
    EXPECT_EQ(Running(), GuideType::Mission);
    CloseDialog();

    // The captain page is open: straight to the missions button, then to the row whose reward waits.
    EXPECT_TRUE(IconAt(GuidePointType::AchievementMenu));
    EXPECT_FALSE(MaskOn());
    EXPECT_EQ(StateOf("FooterCapsule"), State::DISABLE);
    Tap("MissionButton");
    RunSeconds(0.5f);
    ASSERT_TRUE(zuGame::MissionMenuController::IsShow());
    zuSystem::zuIntBarItem* row = zuGame::MissionMenuController::GetCompleteItem();
    ASSERT_NE(row, nullptr);
    engine::GameObject* claim = row->buttons()[0]->gameObject();
    // The row waits far down the list: the lesson scrolls the list to it, the icon on its button,
    // drawn over the menu it points into.
    EXPECT_TRUE(Icon()->active());
    EXPECT_TRUE(IconDrawn());
    EXPECT_EQ(Icon()->transform()->parent(), claim->transform());
    EXPECT_TRUE(InList("MissionList", *claim));
    EXPECT_TRUE(InList("MissionList", *Icon()->gameObject())) << "the pointer stands inside the list";
    // Dragged out of the window, the row takes the pointer out of sight, and back into it again.
    Drag("MissionList", -400);
    RunFrames(2);
    ASSERT_FALSE(InList("MissionList", *claim));
    EXPECT_FALSE(Icon()->active());
    ScrollIntoView("MissionList", claim->name());
    RunFrames(2);
    EXPECT_TRUE(Icon()->active());
    EXPECT_TRUE(InList("MissionList", *Icon()->gameObject()));
    // Closed unclaimed, the menu takes no pointer along: it goes back to the missions button.
    Tap("MissionMenuClose");
    RunSeconds(0.5f);
    ASSERT_FALSE(zuGame::MissionMenuController::IsShow());
    EXPECT_TRUE(IconAt(GuidePointType::AchievementMenu));
    Tap("MissionButton");
    RunSeconds(0.5f);
    EXPECT_EQ(Icon()->transform()->parent(), claim->transform());
    EXPECT_TRUE(InList("MissionList", *claim));
    Tap(claim->name());
    EXPECT_EQ(GRPlaylog::clearMissionNum(), 1);
    // The claim ends it: the menu closes by itself for the dialog, and the capsule page opens.
    RunSeconds(0.6f);
    EXPECT_FALSE(zuGame::MissionMenuController::IsShow());
    EXPECT_TRUE(DialogMenuController::IsShow());
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_TRUE(IconHome());
    EXPECT_EQ(StateOf("FooterCapsule"), State::OFF);
    CloseDialog();

    // The first crew member paid for: the crew's lesson. First its dialog that a member can join,
    // then the tab button with the mask again, then the join button; the join ends it, no dialog after.
    GRInventory::SetMineral(kRich);
    RunFrames(3);
    ASSERT_EQ(Running(), GuideType::CrewUnlock);
    EXPECT_EQ(StateOf("FooterCrew"), State::OFF);
    RunSeconds(0.6f);
    EXPECT_EQ(DialogKey(), "TL_GUIDE_CREW_UNLOCK");
    EXPECT_EQ(GRPlaylog::maxCrewUnlockNum(), 0);
    EXPECT_FALSE(Icon()->active());
    CloseDialog();
    RunFrames(3);
    EXPECT_TRUE(IconAt(GuidePointType::CrewTabButton));
    EXPECT_TRUE(MaskOn());
    Open("FooterCrew");
    EXPECT_TRUE(IconAt(GuidePointType::CrewUnlockButton));
    Tap("CrewBuild");
    EXPECT_EQ(GRPlaylog::maxCrewUnlockNum(), 1);
    RunFrames(2);
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_TRUE(IconHome());
    RunSeconds(2);
    EXPECT_FALSE(DialogMenuController::IsShow());

    PlayOnWithMinerals();
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_FALSE(DialogMenuController::IsShow());

    SaveAndRestart();
    EXPECT_EQ(StateOf("FooterCaptain"), State::OFF);
    EXPECT_EQ(StateOf("FooterCrew"), State::OFF);
    PlayOnWithMinerals();
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_FALSE(DialogMenuController::IsShow());
    EXPECT_TRUE(IconHome());
}

TEST_F(TabGuideGameTest, TheCrewLessonGivesUpWithoutItsDialogWhenTheMineralsGoElsewhere) {
    Start([] {
        GRPlaylog::maxCrewUnlockNum(0);
        GRPlaylog::doneEnemyTap(true);
        GRPlaylog::clearMissionNum(1);
        GRInventory::SetMineral(kRich);
    });
    // Due as play begins: its dialog shows. The minerals spent meanwhile, it ends as the dialog closes.
    ASSERT_EQ(Running(), GuideType::CrewUnlock);
    ASSERT_TRUE(RunUntil([] { return DialogKey() == "TL_GUIDE_CREW_UNLOCK"; }, 30));
    GRInventory::SetMineral(0);
    CloseDialog();
    RunFrames(3);
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_TRUE(IconHome());
    // The next mineral change asks again; spent before its dialog, no dialog comes.
    GRInventory::SetMineral(kRich);
    RunFrames(3);
    ASSERT_EQ(Running(), GuideType::CrewUnlock);
    GRInventory::SetMineral(0);
    RunSeconds(1);
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_FALSE(DialogMenuController::IsShow());
    // Told once: started again, the lesson goes straight to the tab. Spent while the icon shows it.
    GRInventory::SetMineral(kRich);
    RunSeconds(0.6f);
    EXPECT_FALSE(DialogMenuController::IsShow());
    RunFrames(3);
    EXPECT_TRUE(IconAt(GuidePointType::CrewTabButton));
    GRInventory::SetMineral(0);
    RunFrames(3);
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_FALSE(DialogMenuController::IsShow());
    EXPECT_TRUE(IconHome());
    EXPECT_FALSE(MaskOn());
    // Back again, and the member joins: the lesson ends without telling its dialog a second time.
    GRInventory::SetMineral(kRich);
    RunSeconds(0.6f);
    EXPECT_FALSE(DialogMenuController::IsShow());
    Open("FooterCrew");
    Tap("CrewBuild");
    RunSeconds(1);
    EXPECT_EQ(GRPlaylog::maxCrewUnlockNum(), 1);
    EXPECT_NE(DialogKey(), "TL_GUIDE_CREW_UNLOCK");
}

TEST_F(TabGuideGameTest, TheHyperCoreLessonEndsOnTheFirstBuild) {
    Start([] {
        GRPlaylog::clearMissionNum(1);
        GRPlaylog::collectHyperCoreNum(0);
        GRInventory::SetCircuit(kRich);
    });
    RunFrames(3);
    ASSERT_EQ(Running(), GuideType::BuildHyperCore);
    EXPECT_TRUE(IconAt(GuidePointType::HyperCoreTabButton));
    EXPECT_TRUE(MaskOn());
    Open("FooterHyperCore");
    EXPECT_TRUE(IconAt(GuidePointType::HyperCoreUnlockButton));
    Tap("HyperCoreBuild");
    EXPECT_EQ(GRPlaylog::collectHyperCoreNum(), 1);
    RunSeconds(0.6f);
    EXPECT_TRUE(DialogMenuController::IsShow());
    EXPECT_EQ(Running(), GuideType::None);
    CloseDialog();

    SaveAndRestart();
    GRInventory::SetCircuit(kRich / 2);
    RunSeconds(2);
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_FALSE(DialogMenuController::IsShow());
}

TEST_F(TabGuideGameTest, TheSkillLessonLeadsThroughTheCaptainMenuToStarStorm) {
    // A skill point collected before: the boss-drop check at set-up starts the lesson, whose first
    // dialog waits for the loading screen to go (under it, it would hold the loading for good).
    StartNewGame([] {
        GRPlaylog::clearMissionNum(1);
        GRPlaylog::maxCaptainLevel(2);
        zuGame::GRStage::stageNo(100);
        GRPlaylog::maxStageNo(100);
        GRPlaylog::maxCrewUnlockNum(1);
        GRPlaylog::collectSkillPointNum(1);
        GRInventory::SetSkillPoint(100);
    });
    ASSERT_EQ(Running(), GuideType::CaptainSkillLevelUp);
    EXPECT_TRUE(Manager()->guideBossDropItem());
    // First the dialog that tells of skills; the icon only once it is closed.
    RunSeconds(0.6f);
    ASSERT_TRUE(DialogMenuController::IsShow());
    EXPECT_FALSE(Icon()->active());
    CloseDialog();
    RunFrames(3);
    EXPECT_TRUE(IconAt(GuidePointType::CaptainTabButton));
    EXPECT_TRUE(MaskOn());

    Open("FooterCaptain");
    EXPECT_TRUE(IconAt(GuidePointType::CaptainInfo));
    Tap("CaptainBarItem");
    RunSeconds(0.3f);
    ASSERT_TRUE(zuGame::CaptainMenuController::IsShow());
    EXPECT_TRUE(IconAt(GuidePointType::CaptainTabSkill));
    Tap("SkillTabButton");
    RunFrames(3);
    EXPECT_TRUE(IconAt(GuidePointType::CaptainSkillLevelUpButton));
    Tap("SkillLevelupButton");
    EXPECT_EQ(zuGame::GRCaptainSkill::GetLevel(zuGame::CaptainSkillEffectDef::CS_StarStorm), 1);
    RunSeconds(0.6f);
    // The menu closes by itself for the lesson's dialog; the next boss may drop the next bait.
    EXPECT_FALSE(zuGame::CaptainMenuController::IsShow());
    EXPECT_TRUE(DialogMenuController::IsShow());
    EXPECT_TRUE(GRPlaylog::doneGuideSkillPoint());
    EXPECT_FALSE(Manager()->guideBossDropItem());
    EXPECT_NE(Running(), GuideType::CaptainSkillLevelUp);
    CloseDialog();

    SaveAndRestart();
    GRInventory::AddSkillPoint(1);
    RunSeconds(2);
    EXPECT_NE(Running(), GuideType::CaptainSkillLevelUp);
    EXPECT_TRUE(Manager()->cacheGuideList().empty());
}

TEST_F(TabGuideGameTest, TheModuleLessonLeadsToTheNewModuleInTheListAndEndsOnItsEquip) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(renderer, nullptr);
    const engine::SdlRenderer* offscreen = renderer.get();
    // One blaster equipped from before the count began: the menu opens on it, not on the new one.
    Start([] {
        GRPlaylog::clearMissionNum(1);
        GRPlaylog::doneGuideSkillPoint(true);
        GRPlaylog::crewComboNum(1);
        const zuGame::GRCaptainModule::Module old =
            zuGame::GRCaptainModule::AddModuleBlaster(zuGame::CaptainModuleNameDef::Blaster_000, 1);
        zuGame::GRCaptainModule::EquipModuleBlaster(old);
        GRPlaylog::collectModuleNum(0);
    });
    engine->SetRenderer(std::move(renderer));
    ScratchDir pictures;
    EXPECT_EQ(StateOf("FooterModule"), State::DISABLE);
    const zuGame::GRCaptainModule::Module fresh =
        zuGame::GRCaptainModule::AddModuleBlaster(zuGame::CaptainModuleNameDef::Blaster_002, 1);
    ASSERT_EQ(Running(), GuideType::CaptainModule);
    EXPECT_EQ(StateOf("FooterModule"), State::OFF);
    RunSeconds(0.4f);
    EXPECT_TRUE(IconAt(GuidePointType::ModuleTabButton));
    Open("FooterModule");
    EXPECT_TRUE(IconAt(GuidePointType::CaptainModuleBlasterButton));
    Tap("SlotBlaster");
    RunSeconds(0.3f);
    ASSERT_TRUE(zuGame::EquipMenuController::IsShow());
    // Under the new module's own button in the list.
    engine::GameObject* button = zuGame::EquipMenuController::GetModuleButtonObject(*fresh);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(zuGame::EquipMenuController::IsSelectedItem(*fresh));
    EXPECT_TRUE(Icon()->active());
    EXPECT_EQ(Icon()->transform()->parent(), button->transform());
    KeepPictures(*offscreen, PictureFolder(pictures.path()), "tab-guide-module-list", 1);
    Tap(button->name());
    RunFrames(2);
    EXPECT_TRUE(IconAt(GuidePointType::ModuleEquip));
    Tap("EquipButton");
    RunSeconds(0.6f);
    EXPECT_EQ(zuGame::GRCaptainModule::GetEquipModuleBlaster()->typeName,
              zuGame::CaptainModuleNameDef::Blaster_002);
    EXPECT_TRUE(DialogMenuController::IsShow());
    EXPECT_TRUE(GRPlaylog::doneGuideModule());
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_TRUE(IconHome());
}

// The watched module sold in its menu, or scrapped by a drop at the module limit: the lesson cannot
// be followed, so it ends without its dialog and unlearnt, and the next boss may drop the next bait.
TEST_F(TabGuideGameTest, TheModuleLessonEndsWithoutItsDialogWhenItsModuleIsSoldOrScrapped) {
    for (const bool sold : {true, false}) {
        SCOPED_TRACE(sold ? "sold" : "scrapped");
        Start([] {
            GRPlaylog::clearMissionNum(1);
            GRPlaylog::doneGuideSkillPoint(true);
            GRPlaylog::crewComboNum(1);
            const zuGame::GRCaptainModule::Module old =
                zuGame::GRCaptainModule::AddModuleBlaster(zuGame::CaptainModuleNameDef::Blaster_000, 1);
            zuGame::GRCaptainModule::EquipModuleBlaster(old);
            // One short of the limit, the rest of it in equipped-free bullets stronger than a new blaster.
            const int limit = zuGame::GamedataManager::GDCommon()->captainModuleMaxNum();
            while (zuGame::GRCaptainModule::GetAllModuleNum() < limit - 1)
                zuGame::GRCaptainModule::AddModuleBullet(zuGame::CaptainModuleNameDef::Bullet_000, 50);
            GRPlaylog::collectModuleNum(0);
        });
        const zuGame::GRCaptainModule::Module fresh =
            zuGame::GRCaptainModule::AddModuleBlaster(zuGame::CaptainModuleNameDef::Blaster_002, 1);
        ASSERT_EQ(Running(), GuideType::CaptainModule);
        const int blasters = zuGame::GRCaptainModule::GetModuleNum(zuGame::CaptainModuleCategoryDef::Blaster);
        RunSeconds(0.4f);
        Open("FooterModule");
        Tap("SlotBlaster");
        RunSeconds(0.3f);
        ASSERT_TRUE(zuGame::EquipMenuController::IsShow());
        if (sold) {
            engine::GameObject* button = zuGame::EquipMenuController::GetModuleButtonObject(*fresh);
            ASSERT_NE(button, nullptr);
            Tap(button->name());
            ASSERT_TRUE(zuGame::EquipMenuController::IsSelectedItem(*fresh));
            Tap("SellButton");
            ASSERT_TRUE(zuGame::EquipMenuController::instance()->sellMenuShown());
            Tap("SellConfirmButton");
        } else {
            zuGame::GRCaptainModule::AddModuleBlaster(zuGame::CaptainModuleNameDef::Blaster_007, 20);
        }
        // Sold, one blaster less; scrapped for the stronger one, as many.
        ASSERT_EQ(zuGame::GRCaptainModule::GetModuleNum(zuGame::CaptainModuleCategoryDef::Blaster),
                  sold ? blasters - 1 : blasters);
        ASSERT_FALSE(std::any_of(zuGame::GRCaptainModule::moduleBlasterList().begin(),
                                 zuGame::GRCaptainModule::moduleBlasterList().end(), [](const auto& m) {
                                     return m->typeName == zuGame::CaptainModuleNameDef::Blaster_002;
                                 }));
        RunFrames(3);
        EXPECT_EQ(Running(), GuideType::None);
        EXPECT_TRUE(IconHome());
        EXPECT_FALSE(MaskOn());
        EXPECT_FALSE(GRPlaylog::doneGuideModule());
        EXPECT_FALSE(Manager()->guideBossDropItem());
        RunSeconds(1);
        EXPECT_FALSE(DialogMenuController::IsShow());
    }
}

// The skill point a boss drops is the bait: tapped, it brings the lesson, and it pays the first level
// of the skill the lesson points at, so the lesson can be finished with it alone.
TEST_F(TabGuideGameTest, TheSkillLessonIsFinishedWithTheOnePointItsBaitGives) {
    StartNewGame([] {
        GRPlaylog::clearMissionNum(1);
        GRPlaylog::maxCaptainLevel(2);
        zuGame::GRStage::stageNo(3);
        GRPlaylog::maxStageNo(3);
        GRPlaylog::crewComboNum(1);
        GRInventory::SetMineral(1e12);
        ASSERT_NE(zuGame::GRCrew::BuildCrew(), zuGame::CrewNameDef::Unknown);
        GRInventory::SetMineral(0);
        GRPlaylog::collectSkillPointNum(0);
        GRInventory::SetSkillPoint(0);
    });
    // Past stage 2 with a member on board, the boss-drop check drops the one point; the player taps
    // it where it hovers.
    ASSERT_EQ(Running(), GuideType::None);
    zuGame::TapItem* bait = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (zuGame::TapItem* item : engine::FindObjectsOfType<zuGame::TapItem>())
                if (item->state() == zuGame::TapItem::State::Loop) bait = item;
            return bait != nullptr;
        },
        5 * 30));
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(bait->transform()->position());
    engine->pointerInput().Tap({at.x, at.y});
    RunFrames(2);
    ASSERT_EQ(GRInventory::skillPoint(), 1);
    ASSERT_EQ(Running(), GuideType::CaptainSkillLevelUp);
    // The item's own dialog, then the lesson's.
    ASSERT_TRUE(DialogMenuController::IsShow());
    RunSeconds(2);
    Tap("DialogOkButton");
    ASSERT_TRUE(RunUntil([] { return DialogKey() == "TL_GUIDE_SKILL_POINT"; }, 2 * 30));
    CloseDialog();
    Open("FooterCaptain");
    Tap("CaptainBarItem");
    RunSeconds(0.3f);
    Tap("SkillTabButton");
    RunFrames(3);
    ASSERT_TRUE(IconAt(GuidePointType::CaptainSkillLevelUpButton));
    Tap("SkillLevelupButton");
    EXPECT_EQ(zuGame::GRCaptainSkill::GetLevel(zuGame::CaptainSkillEffectDef::CS_StarStorm), 1);
    EXPECT_EQ(GRInventory::skillPoint(), 0);
    RunSeconds(0.6f);
    EXPECT_TRUE(GRPlaylog::doneGuideSkillPoint());
    EXPECT_NE(Running(), GuideType::CaptainSkillLevelUp);
}

TEST_F(TabGuideGameTest, TheMemoryLessonLeadsToTheStatusPageAndItsMemoryButton) {
    ASSERT_NO_FATAL_FAILURE(StartMemoryLesson());
    RunSeconds(0.4f);
    EXPECT_TRUE(IconAt(GuidePointType::CaptainTabButton));
    Open("FooterCaptain");
    EXPECT_TRUE(IconAt(GuidePointType::CaptainInfo));
    Tap("CaptainBarItem");
    RunSeconds(0.3f);
    ASSERT_TRUE(zuGame::CaptainMenuController::IsActiveTabStatus());
    EXPECT_TRUE(IconAt(GuidePointType::CrewMemoryButton));
    // Away on the skill page, the icon shows the way back.
    Tap("SkillTabButton");
    RunFrames(3);
    EXPECT_TRUE(IconAt(GuidePointType::CaptainTabStatus));
    Tap("StatusTabButton");
    RunFrames(3);
    EXPECT_TRUE(IconAt(GuidePointType::CrewMemoryButton));
    // Every crew row has its button: the one the pointer marks, the top row's.
    TapObject(GameGuideManager::GetGuidePoint(GuidePointType::CrewMemoryButton)->placeParent());
    EXPECT_EQ(GRPlaylog::totalMemoryLevelupNum(), 1);
    RunSeconds(0.6f);
    EXPECT_TRUE(DialogMenuController::IsShow());
    EXPECT_TRUE(GRPlaylog::doneGuideMemory());
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_TRUE(IconHome());
}

// The icon belongs to the screen it points into: over the mask at the tab button, over the page and
// the captain menu it points into, and under the records screen opened over the page.
TEST_F(TabGuideGameTest, TheIconDrawsOverTheScreenItPointsIntoAndUnderAScreenOpenedOverIt) {
    ASSERT_NO_FATAL_FAILURE(StartMemoryLesson());
    const auto order = [](const engine::GameObject& go) {
        for (const engine::Transform* t = go.transform(); t; t = t->parent())
            if (const auto* canvas = t->gameObject()->GetComponent<engine::Canvas>())
                return canvas->sortingOrder;
        return 0;
    };
    const auto iconOrder = [] { return Icon()->GetComponent<engine::Canvas>()->sortingOrder; };
    RunSeconds(0.4f);
    ASSERT_TRUE(IconAt(GuidePointType::CaptainTabButton));
    ASSERT_TRUE(MaskOn());
    EXPECT_GT(iconOrder(), Manager()->m_maskGameGuide->m_canvasMask->sortingOrder);

    Open("FooterCaptain");
    ASSERT_TRUE(IconAt(GuidePointType::CaptainInfo));
    EXPECT_FALSE(MaskOn());
    EXPECT_GT(iconOrder(), order(*Find("CaptainBarItem")));
    Tap("RecordButton");
    RunSeconds(0.4f);
    ASSERT_TRUE(zuGame::RecordMenuController::IsShow());
    EXPECT_LT(iconOrder(), order(*Find("RecordMenuClose")));
    Tap("RecordMenuClose");
    RunSeconds(0.4f);
    ASSERT_FALSE(zuGame::RecordMenuController::IsShow());

    Tap("CaptainBarItem");
    RunSeconds(0.3f);
    ASSERT_TRUE(IconAt(GuidePointType::CrewMemoryButton));
    EXPECT_GT(iconOrder(),
              order(GameGuideManager::GetGuidePoint(GuidePointType::CrewMemoryButton)->placeParent()));
}

// The sector card and the warp cover the whole screen, the guide's icon and mask with it: while
// either is opaque, the icon's place shows the cover's black and the card's line its own colour,
// undimmed. As the cover fades out, the lesson is back as it was: the icon at the tab button over
// the mask.
TEST_F(TabGuideGameTest, TheSectorCardAndTheWarpCoverTheIconAndTheMaskUntilTheyFadeOut) {
    const engine::SdlRenderer* offscreen = StartDrawnNewGame();
    ASSERT_NE(offscreen, nullptr);
    RunSeconds(1.6f);
    ASSERT_TRUE(IconAt(GuidePointType::CaptainTabButton));
    ASSERT_TRUE(MaskOn());

    // The frame's pixels (rows from the top) inside a screen rectangle (origin lower left).
    const auto pixels = [offscreen](const engine::Rect& r) {
        int width = 0, height = 0;
        const std::vector<std::uint8_t> rgba = offscreen->ReadPixels(width, height);
        std::vector<engine::Color> inside;
        for (int y = std::max(0, static_cast<int>(r.y));
             y < std::min(height, static_cast<int>(r.y + r.height)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x));
                 x < std::min(width, static_cast<int>(r.x + r.width)); ++x) {
                const std::size_t at =
                    (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    4;
                inside.push_back({rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, 1});
            }
        return inside;
    };
    const auto screenRect = [](const engine::Component& c) {
        return c.GetComponent<engine::RectTransform>()->screenRect();
    };
    // Pixels of the icon's yellow at its place.
    const engine::Rect icon = screenRect(*Icon());
    const auto yellow = [&] {
        int n = 0;
        for (const engine::Color& c : pixels(icon)) n += c.r > 0.8f && c.g > 0.7f && c.b < 0.5f;
        return n;
    };
    ASSERT_GT(yellow(), 0) << "the icon shows over the battle";

    for (const bool warp : {false, true}) {
        SCOPED_TRACE(warp ? "the warp" : "the sector card");
        bool covered = false;
        const auto note = [&covered](zuGame::StageChangeTiming timing) {
            covered = covered || timing == zuGame::StageChangeTiming::BEGIN;
        };
        if (warp)
            zuGame::StageChangeMenuController::ShowWarp(zuGame::GRStage::stageNo(), note);
        else
            zuGame::StageChangeMenuController::ShowStageChange(zuGame::GRStage::stageNo(), note);
        ASSERT_TRUE(RunUntil([&] { return covered; }, 300));
        RunFrames(1);
        int lit = 0;
        for (const engine::Color& c : pixels(icon)) lit += c.r + c.g + c.b > 0;
        EXPECT_EQ(lit, 0) << "pixels other than the cover's black where the icon stands";
        if (!warp) {
            const engine::Image* line =
                zuGame::StageChangeMenuController::instance()->m_infoStageChange.imageParts[1].get();
            ASSERT_NE(line, nullptr);
            const engine::Rect r = screenRect(*line);
            const std::vector<engine::Color> seen = pixels({r.x + r.width / 2, r.y + r.height / 2, 1, 1});
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_NEAR(seen[0].b, line->color.b, 0.01f) << "the card's line is not dimmed by the mask";
        }
        ASSERT_TRUE(RunUntil([] { return !zuGame::StageChangeMenuController::IsShow(); }, 60 * 30));
        RunFrames(1);
        EXPECT_TRUE(IconAt(GuidePointType::CaptainTabButton));
        EXPECT_TRUE(MaskOn());
        EXPECT_GT(yellow(), 0) << "the icon shows again";
    }
}

// A menu the lesson does not point into covers the icon and the mask: while the options are open
// over the captain's lesson, the frame is the one drawn without the guide; closed, the lesson is
// back as it was.
TEST_F(TabGuideGameTest, AMenuOpenedOverTheLessonCoversTheIconAndTheMaskUntilItCloses) {
    const engine::SdlRenderer* offscreen = StartDrawnNewGame();
    ASSERT_NE(offscreen, nullptr);
    RunSeconds(1.6f);
    ASSERT_EQ(Running(), GuideType::CaptainLevelUp);
    ASSERT_TRUE(IconAt(GuidePointType::CaptainTabButton));
    ASSERT_TRUE(MaskOn());
    ASSERT_TRUE(IconDrawn());
    ASSERT_TRUE(MaskDrawn());
    const auto frame = [offscreen] {
        int width = 0, height = 0;
        return offscreen->ReadPixels(width, height);
    };

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first opening" : "opened again");
        Tap("OptionButton");
        RunSeconds(0.5f);
        ASSERT_TRUE(zuGame::OptionMenuController::IsShow());
        // The lesson goes on under the menu; only the drawing steps aside.
        EXPECT_TRUE(IconAt(GuidePointType::CaptainTabButton));
        EXPECT_TRUE(MaskOn());
        EXPECT_FALSE(IconDrawn());
        EXPECT_FALSE(MaskDrawn());
        Tap("OptionCloseButton");
        RunSeconds(0.5f);
        ASSERT_FALSE(zuGame::OptionMenuController::IsShow());
        EXPECT_EQ(Running(), GuideType::CaptainLevelUp);
        EXPECT_TRUE(IconAt(GuidePointType::CaptainTabButton));
        EXPECT_TRUE(MaskOn());
        EXPECT_TRUE(IconDrawn());
        EXPECT_TRUE(MaskDrawn());
    }

    // Open, the frame matches the one with the guide taken away by hand.
    Tap("OptionButton");
    RunSeconds(0.5f);
    ASSERT_TRUE(zuGame::OptionMenuController::IsShow());
    const std::vector<std::uint8_t> covered = frame();
    Icon()->SetActive(false);
    Manager()->m_maskGameGuide->DisableGuideMask();
    RunFrames(1);
    EXPECT_TRUE(covered == frame()) << "the guide shows over the options";
}

TEST_F(TabGuideGameTest, TheWarpLessonWaitsFourAndAHalfSecondsThenLeadsToTheFtlCommandAndEndsWithoutADialog) {
    Start([] {
        zuGame::GRStage::stageNo(101);
        GRPlaylog::maxStageNo(101);
        GRPlaylog::clearMissionNum(1);
        GRPlaylog::doneEnemyTap(true);
        GRPlaylog::doneUFOTap(true);
    });
    zuGame::GameEvents::bossDeadEvent.Invoke(zuGame::GRStage::spawnEnemy());
    ASSERT_EQ(Running(), GuideType::Warp);
    RunSeconds(4.3f);
    EXPECT_TRUE(IconHome());
    RunSeconds(0.4f);
    EXPECT_TRUE(IconAt(GuidePointType::CaptainTabButton));
    EXPECT_TRUE(MaskOn());

    // The page opens on the captain bar and scrolls down to the FTL bar, whose unlock it shows.
    Open("FooterCaptain");
    EXPECT_TRUE(IconAt(GuidePointType::CoomandWarpButton));
    RunSeconds(0.6f);
    const engine::Rect view = Find("PageCaptainList")->GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect bar =
        ButtonNamed("LevelUp_Command_7")->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_GE(bar.y, view.y);
    EXPECT_LE(bar.y + bar.height, view.y + view.height);
    Tap("LevelUp_Command_7");
    ASSERT_EQ(zuGame::GRCaptain::GetCaptainCommandLevel(zuGame::CaptainCommandDef::CaptainCmd_FTL), 1);

    // Then the command panel's FTL button, until the warp menu opens.
    RunFrames(3);
    EXPECT_TRUE(IconAt(GuidePointType::ExecuteWarpButton));
    EXPECT_EQ(Running(), GuideType::Warp);
    // The page closed, the command panel is in reach.
    Open("FooterCaptain");
    EXPECT_TRUE(IconAt(GuidePointType::ExecuteWarpButton));
    Tap("CommandFTL");
    ASSERT_TRUE(zuGame::WarpMenuController::IsShow());
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_TRUE(IconHome());
    EXPECT_FALSE(MaskOn());
    EXPECT_FALSE(DialogMenuController::IsShow());
}

}  // namespace
