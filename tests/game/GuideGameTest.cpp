// The tutorial guide in the whole game, booted headless from a prepared save and played by taps on
// the footer buttons through the pointer input: which footer buttons the guide locks and unlocks,
// one lesson at a time with the pending list behind it, the icon and the mask at a registered
// pointer, and a lesson waiting on a pointer that is gone. The lessons here are small test lessons
// installed through the manager's lesson seam. With HALVORA_SCREENSHOT_DIR set, the pointer and
// mask over the tab panel are kept there as guide-mask-<language>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MainTabFixture.h"
#include "NoGuideLessons.h"
#include "ScratchDir.h"
#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainModuleNameDef.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRHyperCore.h"
#include "rules/GRInventory.h"
#include "rules/GROption.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "stage/GamePause.h"
#include "stage/SkillPoint.h"
#include "ui/guide/GameGuide.h"
#include "ui/guide/GameGuideManager.h"
#include "ui/guide/GameGuideMask.h"
#include "ui/guide/GameGuidePointer.h"
#include "ui/kit/ScreenCheck.h"

namespace {
using zuGame::GameGuideManager;
using zuGame::GameGuidePointer;
using zuGame::GuidePointType;
using zuGame::GuideType;
using zuGame::UITabMain;
using zuGame::kit::ScreenCheck;
using State = zuSystem::zuButton2::State;

constexpr double kRich = 1e300;

// What a test lesson did and when it may end.
struct LessonLog {
    int starts = 0;
    bool release = false;
    GameGuidePointer* found = nullptr;
};

// Counts its start and holds the guide until released.
engine::Sequence HoldingLesson(GameGuideManager& _manager, std::shared_ptr<LessonLog> _log) {
    ++_log->starts;
    while (!_log->release) co_await engine::NextFrame{};
    _manager.EndGuide();
}

// Shows the captain tab button with the mask, as a tab lesson's first pass does, and ends when the
// player has opened the captain page.
engine::Sequence PointingLesson(GameGuideManager& _manager, std::shared_ptr<LessonLog> _log) {
    ++_log->starts;
    while (!_log->found) {
        if (GameGuidePointer* pointer = GameGuideManager::GetGuidePoint(GuidePointType::CaptainTabButton)) {
            _manager.m_maskGameGuide->EnableGuideMask(*pointer);
            _log->found = _manager.PointAt(GuidePointType::CaptainTabButton);
        }
        co_await engine::NextFrame{};
    }
    while (!_manager.m_tabMain->IsTabShowed(UITabMain::TAB_CAPTAIN)) co_await engine::NextFrame{};
    _manager.m_maskGameGuide->DisableGuideMask();
    _manager.SendGuideIconHome();
    _manager.EndGuide();
}

// Counts its start and ends on the next frame.
engine::Sequence BriefLesson(GameGuideManager& _manager, std::shared_ptr<LessonLog> _log) {
    ++_log->starts;
    co_await engine::NextFrame{};
    _manager.EndGuide();
}

// Waits for the crew tab button's pointer.
engine::Sequence WaitingLesson(GameGuideManager& _manager, std::shared_ptr<LessonLog> _log) {
    ++_log->starts;
    while (!(_log->found = _manager.PointAt(GuidePointType::CrewTabButton))) co_await engine::NextFrame{};
    _manager.EndGuide();
}

using LessonBody = engine::Sequence (*)(GameGuideManager&, std::shared_ptr<LessonLog>);

class GuideGameTest : public MainTabFixture {
protected:
    // Installed on every fresh engine, before the stage scene's guide sets up.
    void InstallDoubles() override {
        RemoveGuideLessons();
        for (const auto& [type, lesson] : lessons) {
            std::shared_ptr<LessonLog> log = logs[type];
            LessonBody body = lesson;
            GameGuideManager::SetLesson(
                type, [log, body](GameGuideManager& manager, auto) { return body(manager, log); });
        }
    }
    void Lesson(GuideType type, LessonBody body) {
        lessons[type] = body;
        logs[type] = std::make_shared<LessonLog>();
    }
    // A player at captain level 1 with nothing collected yet.
    void StartNewPlayer(double minerals) {
        Start([minerals] {
            zuGame::GRPlaylog::maxCaptainLevel(1);
            zuGame::GRPlaylog::collectModuleNum(0);
            zuGame::GRPlaylog::collectHyperCoreNum(0);
            zuGame::GRPlaylog::collectBatteryNum(0);
            zuGame::GRInventory::SetMineral(minerals);
        });
    }
    static GameGuideManager* Manager() { return engine::FindObjectOfType<GameGuideManager>(); }
    static State StateOf(const std::string& footer) { return ButtonNamed(footer)->state(); }
    static engine::Vector2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    static engine::Rect ScreenRect(engine::GameObject& go) {
        return go.GetComponent<engine::RectTransform>()->screenRect();
    }

    std::map<GuideType, LessonBody> lessons;
    std::map<GuideType, std::shared_ptr<LessonLog>> logs;
};

const char* const kFooters[] = {"FooterCaptain", "FooterCrew", "FooterModule", "FooterHyperCore",
                                "FooterCapsule"};

TEST_F(GuideGameTest, ANewPlayersFooterIsLockedAndEachButtonUnlocksWithItsLesson) {
    StartNewPlayer(0);
    for (const char* footer : kFooters) {
        SCOPED_TRACE(footer);
        EXPECT_EQ(StateOf(footer), State::DISABLE);
        Tap(footer);
        RunSeconds(0.6f);
        EXPECT_EQ(Panel()->selectedID(), UITabMain::INVALID);
        EXPECT_EQ(Panel()->state(), zuSystem::zuTab::STATE::HIDE);
    }
    // The first captain level paid for: the level-up guide unlocks the captain page, and only it.
    zuGame::GRInventory::SetMineral(kRich);
    RunFrames(1);
    EXPECT_EQ(StateOf("FooterCaptain"), State::OFF);
    EXPECT_EQ(StateOf("FooterCrew"), State::DISABLE);
    Open("FooterCaptain");
    EXPECT_EQ(Panel()->selectedID(), UITabMain::TAB_CAPTAIN);
    Open("FooterCrew");
    EXPECT_EQ(Panel()->selectedID(), UITabMain::TAB_CAPTAIN);
}

TEST_F(GuideGameTest, AProgressedPlayersFooterOpensEveryPage) {
    // The fixture's returning player, with a crew member joined once.
    Start([] { zuGame::GRPlaylog::maxCrewUnlockNum(1); });
    for (int id = 0; id < UITabMain::TAB_MAX; ++id) {
        SCOPED_TRACE(kFooters[id]);
        EXPECT_NE(StateOf(kFooters[id]), State::DISABLE);
        Open(kFooters[id]);
        EXPECT_EQ(Panel()->selectedID(), id);
    }
    // The screens made so far carry their pointers.
    for (const GuidePointType type :
         {GuidePointType::CaptainTabButton, GuidePointType::CrewTabButton, GuidePointType::ModuleTabButton,
          GuidePointType::HyperCoreTabButton, GuidePointType::PerkTabButton, GuidePointType::AchievementMenu,
          GuidePointType::CaptainLevelupButton, GuidePointType::CoomandWarpButton,
          GuidePointType::CrewUnlockButton, GuidePointType::ExecuteWarpButton}) {
        EXPECT_NE(GameGuideManager::GetGuidePoint(type), nullptr) << zuGame::GuidePointTypeName(type);
    }
}

TEST_F(GuideGameTest, OneLessonRunsAtATimeAndAHeldBackLessonFollowsOneSecondAfter) {
    Lesson(GuideType::CaptainLevelUp, HoldingLesson);
    Lesson(GuideType::BuildHyperCore, HoldingLesson);
    StartNewPlayer(kRich);
    LessonLog& captain = *logs[GuideType::CaptainLevelUp];
    LessonLog& hyperCore = *logs[GuideType::BuildHyperCore];
    ASSERT_EQ(captain.starts, 1);
    EXPECT_EQ(Manager()->executeGuideType(), GuideType::CaptainLevelUp);

    // A hyper core becomes affordable during the lesson: held back, its tab still locked.
    zuGame::GRInventory::SetCircuit(kRich);
    ASSERT_TRUE(zuGame::GRHyperCore::CanBuildHyperCoreCost());
    EXPECT_EQ(Manager()->cacheGuideList(), std::deque<GuideType>{GuideType::BuildHyperCore});
    EXPECT_EQ(StateOf("FooterHyperCore"), State::DISABLE);
    // A mineral change while busy neither starts nor queues anything.
    zuGame::GRInventory::SetMineral(kRich / 2);
    RunSeconds(2);
    EXPECT_EQ(captain.starts, 1);
    EXPECT_EQ(hyperCore.starts, 0);
    EXPECT_EQ(Manager()->cacheGuideList().size(), 1u);

    captain.release = true;
    RunSeconds(0.8f);
    EXPECT_EQ(Manager()->executeGuideType(), GuideType::None);
    EXPECT_EQ(hyperCore.starts, 0);
    RunSeconds(0.4f);
    EXPECT_EQ(hyperCore.starts, 1);
    EXPECT_EQ(Manager()->executeGuideType(), GuideType::BuildHyperCore);
    EXPECT_TRUE(Manager()->cacheGuideList().empty());
    EXPECT_EQ(StateOf("FooterHyperCore"), State::OFF);
    Open("FooterHyperCore");
    EXPECT_EQ(Panel()->selectedID(), UITabMain::TAB_HYPER_CORE);
}

TEST_F(GuideGameTest, TheIconAndTheMaskHoleStandAtTheRegisteredPointerAndTapsPassTheMask) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(renderer, nullptr);
    engine::SdlRenderer* offscreen = renderer.get();
    Lesson(GuideType::CaptainLevelUp, PointingLesson);
    StartNewPlayer(kRich);
    engine->SetRenderer(std::move(renderer));
    LessonLog& lesson = *logs[GuideType::CaptainLevelUp];
    RunSeconds(1.6f);
    ASSERT_NE(lesson.found, nullptr);

    // The icon, shown, stands on the captain button's pointer, above the button.
    zuGame::GameGuide* icon = Manager()->guideIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->active());
    EXPECT_EQ(icon->transform()->parent(), lesson.found->transform());
    engine::GameObject& button = *ButtonNamed("FooterCaptain")->gameObject();
    const engine::Rect b = ScreenRect(button), i = ScreenRect(*icon->gameObject());
    EXPECT_NEAR(Centre(i).x, Centre(b).x, 1);
    EXPECT_GT(i.y, b.y + b.height / 2);

    // Faded in to 55 % over 1.5 s; the four bands leave the button's centre uncovered and cover the
    // rest of the screen.
    zuGame::GameGuideMask& mask = *Manager()->m_maskGameGuide;
    EXPECT_TRUE(mask.isEnabled());
    EXPECT_NEAR(mask.m_imgMaskBG->color.a, zuGame::GameGuideMask::kTargetAlpha, 1e-4);
    const engine::Vector2 inHole = Centre(b), elsewhere{b.x + b.width / 2, b.y + 400};
    int coverHole = 0, coverElsewhere = 0;
    for (const auto& band : mask.m_imgMaskBands) {
        EXPECT_NEAR(band->color.a, zuGame::GameGuideMask::kTargetAlpha, 1e-4);
        coverHole += ScreenRect(*band->gameObject()).Contains(inHole);
        coverElsewhere += ScreenRect(*band->gameObject()).Contains(elsewhere);
    }
    EXPECT_EQ(coverHole, 0);
    EXPECT_EQ(coverElsewhere, 1);
    const auto faults = ScreenCheck::Run(*mask.gameObject(), {{"m_canvasMask", bool(mask.m_canvasMask)},
                                                              {"m_rtfMaskShape", bool(mask.m_rtfMaskShape)},
                                                              {"m_imgMaskBG", bool(mask.m_imgMaskBG)}});
    EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    // The footer with the icon on it still passes.
    const auto footer = ScreenCheck::Run(*Find("CanvasMainTabBase"));
    EXPECT_TRUE(footer.empty()) << ScreenCheck::Describe(footer);

    ScratchDir scratch;
    const char* kept = std::getenv("HALVORA_SCREENSHOT_DIR");
    const std::filesystem::path dir = kept ? kept : scratch.path();
    for (const zuSystem::LanguageCode code : {zuSystem::LanguageCode::en, zuSystem::LanguageCode::ja}) {
        zuGame::GROption::SetLanguage(code);
        RunFrames(2);
        const std::string file = "guide-mask-" + std::string(zuSystem::LanguageCodeName(code)) + ".png";
        EXPECT_TRUE(offscreen->SavePng((dir / file).string()));
    }

    // The footer button takes the tap through the hole; the lesson sees its page and ends.
    Open("FooterCaptain");
    EXPECT_EQ(Panel()->selectedID(), UITabMain::TAB_CAPTAIN);
    RunFrames(2);
    EXPECT_EQ(Manager()->executeGuideType(), GuideType::None);
    EXPECT_FALSE(mask.isEnabled());
    EXPECT_FALSE(icon->active());
    EXPECT_EQ(icon->transform()->parent(), Manager()->m_guideIconParent->transform());
}

// Shown by a lesson, the icon's picture nods down towards the button and back, over and over, as
// it is drawn; hidden, it rests.
TEST_F(GuideGameTest, TheShownIconNodsTowardsWhatItPointsAt) {
    Lesson(GuideType::CaptainLevelUp, PointingLesson);
    StartNewPlayer(kRich);
    engine->SetRenderer(engine::SdlRenderer::CreateOffscreen(750, 1334));
    RunSeconds(1.6f);
    ASSERT_NE(logs[GuideType::CaptainLevelUp]->found, nullptr);
    zuGame::GameGuide* icon = Manager()->guideIcon();
    ASSERT_TRUE(icon->active());
    engine::GameObject* picture = icon->transform()->GetChild(0)->gameObject();
    const engine::Image* image = picture->GetComponent<engine::Image>();
    // The picture's drawn rectangle, as the frame's draw list holds it.
    auto drawn = [&]() -> std::optional<engine::Rect> {
        for (const engine::DrawItem& item : engine->drawList().items())
            if (item.space == engine::DrawSpace::Screen && item.sprite && item.sprite == image->sprite.get())
                return item.rect;
        return std::nullopt;
    };
    const engine::Rect still = ScreenRect(*icon->gameObject());
    float lowest = still.y, highest = -1e9f;
    // Half a second of the drawn icon's lowest and highest places.
    const auto watch = [&] {
        lowest = still.y;
        highest = -1e9f;
        for (int i = 0; i < 30; ++i) {
            RunFrames(1);
            const std::optional<engine::Rect> r = drawn();
            ASSERT_TRUE(r.has_value()) << "the icon is not drawn";
            lowest = std::min(lowest, r->y);
            highest = std::max(highest, r->y);
            EXPECT_EQ(ScreenRect(*icon->gameObject()).y, still.y) << "the icon itself stays on its pointer";
        }
    };
    ASSERT_NO_FATAL_FAILURE(watch());
    const float scale = engine::Canvas::scaleFactor();
    EXPECT_GT(highest - lowest, 9 * scale) << "a nod of 12 reference pixels";
    EXPECT_LE(highest - lowest, 12 * scale + 0.01f);
    EXPECT_LE(highest, still.y + 0.01f) << "it nods down, towards the button";

    // A menu the lesson points into pauses the game: the nod goes on.
    zuGame::GamePause::PauseGame(false);
    ASSERT_EQ(engine::Time::timeScale(), 0);
    ASSERT_NO_FATAL_FAILURE(watch());
    EXPECT_GT(highest - lowest, 9 * scale) << "the nod stood still in the pause";
    zuGame::GamePause::ResumeGame();

    Open("FooterCaptain");
    RunFrames(2);
    EXPECT_FALSE(icon->active());
    EXPECT_EQ(picture->GetComponent<engine::RectTransform>()->motionOffset(), (engine::Vector2{}));
}

TEST_F(GuideGameTest, ALessonWhosePointerIsGoneWaitsAndSaysSoOnce) {
    Lesson(GuideType::CaptainLevelUp, WaitingLesson);
    // The crew tab button's pointer is gone before the lesson looks for it.
    StartNewPlayer(0);
    GameGuidePointer* crew = GameGuideManager::GetGuidePoint(GuidePointType::CrewTabButton);
    ASSERT_NE(crew, nullptr);
    engine::Destroy(crew->gameObject());
    RunFrames(1);
    EXPECT_EQ(GameGuideManager::GetGuidePoint(GuidePointType::CrewTabButton), nullptr);

    LogCapture log;
    zuGame::GRInventory::SetMineral(kRich);
    RunSeconds(2);
    LessonLog& lesson = *logs[GuideType::CaptainLevelUp];
    EXPECT_EQ(lesson.starts, 1);
    EXPECT_EQ(lesson.found, nullptr);
    EXPECT_EQ(Manager()->executeGuideType(), GuideType::CaptainLevelUp);
    EXPECT_FALSE(Manager()->guideIcon()->active());
    int said = 0;
    for (const std::string& m : log.messages(engine::LogLevel::Warning))
        said += m.find("CrewTabButton") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(GuideGameTest, RequestsDuringALessonWaitTheirTurnInOrder) {
    Lesson(GuideType::CaptainLevelUp, HoldingLesson);
    Lesson(GuideType::ShipCommand, BriefLesson);
    Lesson(GuideType::CaptainModule, BriefLesson);
    Start([] {
        zuGame::GRPlaylog::maxCaptainLevel(1);
        zuGame::GRPlaylog::collectModuleNum(0);
        zuGame::GRInventory::SetMineral(kRich);
    });
    ASSERT_EQ(Manager()->executeGuideType(), GuideType::CaptainLevelUp);
    EXPECT_EQ(StateOf("FooterModule"), State::DISABLE);
    // Two command level-ups and the first module, all while the captain's lesson runs.
    using zuGame::GameEvents;
    GameEvents::captaiCommandLevelUpEvent.Invoke(zuGame::CaptainCommandDef::CaptainCmd_MotherShipAttack, 1);
    GameEvents::captaiCommandLevelUpEvent.Invoke(zuGame::CaptainCommandDef::CaptainCmd_MotherShipAttack, 2);
    zuGame::GRPlaylog::collectModuleNum(1);
    GameEvents::addModuleEvnet.Invoke(zuGame::CaptainModuleAccessor{});
    const std::deque<GuideType> queued{GuideType::ShipCommand, GuideType::ShipCommand,
                                       GuideType::CaptainModule};
    EXPECT_EQ(Manager()->cacheGuideList(), queued);
    EXPECT_EQ(StateOf("FooterModule"), State::DISABLE);

    // Ignoring the schedule holds the queue back; the lesson that runs still ends.
    Manager()->m_guideIgnore = true;
    logs[GuideType::CaptainLevelUp]->release = true;
    RunSeconds(3);
    EXPECT_EQ(Manager()->cacheGuideList(), queued);
    Manager()->m_guideIgnore = false;

    // One second after the lesson each entry goes in turn: the command lesson twice, then the module
    // lesson, with the module page unlocked as it starts.
    RunSeconds(1.1f);
    EXPECT_EQ(logs[GuideType::ShipCommand]->starts, 1);
    RunSeconds(1.1f);
    EXPECT_EQ(logs[GuideType::ShipCommand]->starts, 2);
    EXPECT_EQ(logs[GuideType::CaptainModule]->starts, 0);
    RunSeconds(1.1f);
    EXPECT_EQ(logs[GuideType::CaptainModule]->starts, 1);
    EXPECT_EQ(StateOf("FooterModule"), State::OFF);
    EXPECT_TRUE(Manager()->cacheGuideList().empty());
}

TEST_F(GuideGameTest, ABossDeathThatBringsTheModuleLessonDuringAnotherQueuesItBehind) {
    Lesson(GuideType::EnemyTap01, HoldingLesson);
    Lesson(GuideType::CaptainModule, HoldingLesson);
    Start([] {
        zuGame::GRPlaylog::doneEnemyTap(false);
        zuGame::GRPlaylog::bossDeadNum(1);
        zuGame::GRPlaylog::doneGuideSkillPoint(true);
        zuGame::GRPlaylog::doneGuideModule(true);
        zuGame::GRPlaylog::doneGuideMemory(true);
    });
    ASSERT_EQ(Manager()->executeGuideType(), GuideType::EnemyTap01);
    // A module to be taught about, owned but not equipped.
    zuGame::GRPlaylog::doneGuideModule(false);
    ASSERT_NE(zuGame::GRCaptainModule::AddModule(zuGame::CaptainModuleCategoryDef::Blaster,
                                                 zuGame::CaptainModuleNameDef::Blaster_002, 1),
              nullptr);
    ASSERT_NE(zuGame::GRCaptainModule::GetUnEquipModule(), nullptr);
    zuGame::GameEvents::bossDeadEvent.Invoke(zuGame::GRStage::spawnEnemy());
    RunFrames(1);
    EXPECT_EQ(logs[GuideType::CaptainModule]->starts, 0) << "two lessons would share the one icon";
    EXPECT_EQ(Manager()->executeGuideType(), GuideType::EnemyTap01);
    EXPECT_EQ(Manager()->cacheGuideList(), std::deque<GuideType>{GuideType::CaptainModule});

    logs[GuideType::EnemyTap01]->release = true;
    RunSeconds(1.2f);
    EXPECT_EQ(logs[GuideType::CaptainModule]->starts, 1);
    EXPECT_EQ(Manager()->executeGuideType(), GuideType::CaptainModule);
    EXPECT_TRUE(Manager()->cacheGuideList().empty());
}

TEST_F(GuideGameTest, ABossDropsOneSkillPointAsTheLessonsBaitAndNoMoreUntilItsLessonEnds) {
    Start([] {
        zuGame::GRPlaylog::maxCrewUnlockNum(1);
        zuGame::GRPlaylog::collectSkillPointNum(0);
    });
    // The check ran at set-up (stage 100, one crew member, no skill point ever collected).
    EXPECT_TRUE(Manager()->guideBossDropItem());
    EXPECT_EQ(engine::FindObjectsOfType<zuGame::SkillPoint>().size(), 1u);
    EXPECT_EQ(Manager()->executeGuideType(), GuideType::None);
    zuGame::GameEvents::bossDeadEvent.Invoke(zuGame::GRStage::spawnEnemy());
    RunFrames(1);
    EXPECT_EQ(engine::FindObjectsOfType<zuGame::SkillPoint>().size(), 1u);
    // The skill-point lesson's end clears the step, and the next boss drops again.
    Manager()->ClearGuideBossDropItem();
    zuGame::GameEvents::bossDeadEvent.Invoke(zuGame::GRStage::spawnEnemy());
    RunFrames(1);
    EXPECT_EQ(engine::FindObjectsOfType<zuGame::SkillPoint>().size(), 2u);
}

}  // namespace
