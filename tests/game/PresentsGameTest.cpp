// The battle screen's small buttons in the whole game, played by taps: the presents calendar day by
// day and round again, a present received while the menu stays open, nothing granted twice or for a
// clock moved back, the return from the background (energy and the comeback offer), the battery
// generator once a day, and each button opening its screen. With HALVORA_SCREENSHOT_DIR set, the
// pictures are kept there as presents-*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MainTabFixture.h"
#include "ScratchDir.h"
#include "data/DailyBonusDef.h"
#include "data/GDCommon.h"
#include "data/GDDailyBonus.h"
#include "data/GamedataManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Resources.h"
#include "engine/core/WallClock.h"
#include "engine/device/ScopedEnvironment.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SdlRenderer.h"
#include "framework/zuGameTime.h"
#include "framework/zuSafeAreaScreen.h"
#include "game/CrewScene.h"
#include "rules/GRCaptain.h"
#include "rules/GRDailyBonus.h"
#include "rules/GRInventory.h"
#include "rules/GROption.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "rules/Stopwatch.h"
#include "rules/save/SaveDataManager.h"
#include "stage/GamePause.h"
#include "stage/UFO.h"
#include "stage/UFOManager.h"
#include "ui/guide/DialogShareMenuController.h"
#include "ui/guide/OptionMenuController.h"
#include "ui/hud/GameUIReceiver.h"
#include "ui/kit/ScreenCheck.h"
#include "ui/menus/DialogMenuController.h"
#include "ui/menus/PresentMenuController.h"
#include "ui/menus/ShopMenuController.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using zuGame::DailyBonusDef;
using zuGame::GRDailyBonus;
using zuGame::GRInventory;
using zuGame::PresentMenuController;
using zuGame::kit::ScreenCheck;
using State = zuSystem::zuButton2::State;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class PresentsGameTest : public MainTabFixture {
protected:
    void SetUp() override {
        env.Set("HALVORA_NETWORK_REACHABLE", "true");
        env.Set("LC_ALL", "en_US.UTF-8");
        env.Set("HALVORA_AD_READY_DELAY", "0");
        env.Set("HALVORA_AD_VIDEO_SECONDS", "0.5");
        // Ten seconds before midnight, so a present falls due while a test plays.
        s_device = ToMicros(DateTime(2026, 12, 19, 23, 59, 50));
        s_monotonic = 0;
        MainTabFixture::SetUp();
        dir = PictureFolder(scratch.path());
    }
    void InstallDoubles() override {
        engine::WallClock::SetSource([] { return s_device; });
        zuGame::Stopwatch::SetSource([] { return s_monotonic; });
    }
    // A returning player: started before, the opening watched, the last present taken yesterday.
    void StartReturning() {
        Start([] {
            zuGame::GRPlaylog::bootCount(3);
            GRDailyBonus::recieveLoginBonusTime(DateTime(2026, 12, 19));
        });
    }
    static std::int64_t ToMicros(DateTime t) {
        constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
        return (t.Ticks() - kUnixEpochTicks) / 10;
    }
    // Time away from the game, as the monotonic clock sees it.
    static void Away(double seconds) { s_monotonic += static_cast<std::int64_t>(seconds * 1e6); }
    void Background(double seconds) {
        engine->SetApplicationPaused(true);
        Away(seconds);
        engine->SetApplicationPaused(false);
        RunFrames(2);
    }
    // A new day has come for the calendar: its claim time lies behind the game clock.
    static void NextDay() {
        GRDailyBonus::recieveLoginBonusTime(zuSystem::zuGameTime::GameTime() - TimeSpan::FromSeconds(1));
    }
    // The item dialogs take taps once their texts have faded in, and answer after their reset.
    void TapOk() {
        RunSeconds(2.5f);
        Tap("DialogOkButton");
        RunSeconds(1);
    }
    static bool DialogShown() { return zuGame::DialogMenuController::IsShow(); }
    // After a tap on the comeback button: the guide's first dialog is answered, and the offer to
    // double (which the start of play's seed may roll) is declined.
    void DeclineTheComebackDialogs() {
        for (int dialog = 0; dialog < 3 && DialogShown(); ++dialog) {
            RunSeconds(2.5f);
            engine::GameObject* close = Find("DialogCloseButton");
            Tap(close && close->activeInHierarchy() ? "DialogCloseButton" : "DialogOkButton");
            RunSeconds(1);
        }
    }
    static zuGame::GameUIReceiver* Receiver() { return engine::FindObjectOfType<zuGame::GameUIReceiver>(); }
    static zuSystem::zuButton2* Frame(int day) {
        const PresentMenuController* menu = PresentMenuController::instance();
        if (!menu || day < 1 || day > static_cast<int>(menu->dayItems().size())) return nullptr;
        zuSystem::zuIntBarItem* bar = menu->dayItems()[static_cast<std::size_t>(day - 1)].get();
        return bar && !bar->buttons().empty() ? bar->buttons()[0].get() : nullptr;
    }
    static engine::Rect ScreenRect(const std::string& name) {
        engine::GameObject* go = Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    }
    // A UFO's box at either end of its band, at every height it may hover.
    static std::vector<std::pair<std::string, engine::Rect>> UfoHoverPlaces() {
        auto ufo = engine::Resources::Load<engine::ObjectTemplate>(zuGame::UFOManager::s_prefabNameUFO);
        engine::GameObject* go = engine::Engine::Current().Instantiate(*ufo, nullptr, false);
        const zuGame::UFO* range = go->GetComponent<zuGame::UFO>();
        const engine::Vector2 size = go->GetComponent<engine::BoxCollider2D>()->size();
        engine::Vector3 low, high;
        zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(range->m_viewportMoveRangeMin, low);
        zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(range->m_viewportMoveRangeMax, high);
        engine::Destroy(go);
        const engine::Camera* camera = engine::Camera::main();
        auto box = [&](float x) {
            const engine::Vector3 a = camera->WorldToScreenPoint({x - size.x / 2, low.y - size.y / 2, 0});
            const engine::Vector3 b = camera->WorldToScreenPoint({x + size.x / 2, high.y + size.y / 2, 0});
            return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                std::abs(b.y - a.y)};
        };
        return {{"a UFO hovering on the left", box(low.x)}, {"a UFO hovering on the right", box(high.x)}};
    }
    // Where a crew member stands at home, on its origin with its body above it.
    static engine::Rect CrewAtHome(zuGame::CrewNameDef name) {
        auto crew = engine::Resources::Load<engine::ObjectTemplate>(zuGame::CrewTemplateName(name));
        engine::GameObject* go = engine::Engine::Current().Instantiate(*crew, nullptr, false);
        const engine::Vector2 size = go->GetComponent<engine::BoxCollider2D>()->size();
        engine::Destroy(go);
        const engine::Vector3 home = zuGame::CrewHomePosition(name);
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 a = camera->WorldToScreenPoint(home - engine::Vector3{size.x / 2, 0, 0});
        const engine::Vector3 b = camera->WorldToScreenPoint(home + engine::Vector3{size.x / 2, size.y, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    void UseRenderer() {
        auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
        ASSERT_NE(renderer, nullptr);
        offscreen = renderer.get();
        engine->SetRenderer(std::move(renderer));
        // Only the last frame of each stretch is rendered, the one a picture is kept from.
        engine->SetRenderEveryFrame(false);
    }
    void Picture(const std::string& name) {
        if (!offscreen) return;
        KeepPictures(*offscreen, dir, "presents-" + name, 0);
    }

    static inline std::int64_t s_device = 0;
    static inline std::int64_t s_monotonic = 0;
    ScopedEnvironment env;
    ScratchDir scratch;
    std::filesystem::path dir;
    engine::SdlRenderer* offscreen = nullptr;
};

TEST_F(PresentsGameTest, EveryDayOfTheCycleIsReceivedOnceAndTheCycleStartsAgain) {
    StartReturning();
    const zuGame::GDDailyBonus* table = zuGame::GamedataManager::GDDailyBonus();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(GRDailyBonus::IsOneDayPassedFromPrevBootTime_LoginBonus());
    // Day 1 is received as the menu opens, the dialog over the menu.
    Tap("PresentButton");
    ASSERT_TRUE(PresentMenuController::IsShow());
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(GRDailyBonus::loginBonusDay(), 1);
    TapOk();
    ASSERT_NE(Frame(1), nullptr);
    EXPECT_EQ(Frame(1)->state(), State::DISABLE);
    EXPECT_EQ(Frame(2)->state(), State::ON);
    // Kept open across midnight: day 2 arrives without a tap, once.
    EXPECT_FALSE(DialogShown());
    RunSeconds(12);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(GRDailyBonus::loginBonusDay(), 2);
    RunSeconds(2);
    EXPECT_EQ(GRDailyBonus::loginBonusDay(), 2);
    TapOk();
    EXPECT_FALSE(DialogShown());
    // The other days, each granted through its rule as the menu shows it.
    for (int day = 3; day <= 16; ++day) {
        const int row = (day - 1) % GRDailyBonus::kLoginBonusDayNum;
        const zuGame::GDDailyBonus::Data* data = table->GetData(row);
        const double battery = GRInventory::battery();
        const double mineral = GRInventory::mineral();
        const int memory = static_cast<int>(GRInventory::memory());
        const int skill = static_cast<int>(GRInventory::skillPoint());
        double shownMineral = 0;
        if (data->type == DailyBonusDef::Mineral) {
            int j = 0;
            for (int i = 0; i < row; ++i) j += table->GetData(i)->type == DailyBonusDef::Mineral;
            shownMineral =
                PresentMenuController::instance()->mineralDatas()[static_cast<std::size_t>(j)].mineral;
        }
        NextDay();
        RunFrames(2);
        ASSERT_TRUE(DialogShown()) << "day " << day;
        switch (data->type) {
            case DailyBonusDef::Battery:
                EXPECT_EQ(GRInventory::battery(), battery + data->value) << day;
                break;
            case DailyBonusDef::Mineral:
                EXPECT_GT(shownMineral, 0);
                EXPECT_EQ(GRInventory::mineral(), mineral + shownMineral) << day;
                break;
            case DailyBonusDef::Memory:
                EXPECT_EQ(static_cast<int>(GRInventory::memory()), memory + data->value) << day;
                break;
            case DailyBonusDef::SkillPoint:
                EXPECT_EQ(static_cast<int>(GRInventory::skillPoint()), skill + data->value) << day;
                break;
            default:
                break;
        }
        TapOk();
        if (day == 15) {
            // The calendar starts again: no day shown as received.
            EXPECT_EQ(GRDailyBonus::loginBonusDay(), 0);
            for (int d = 1; d <= 15; ++d) EXPECT_EQ(Frame(d)->state(), State::ON) << d;
        }
    }
    EXPECT_EQ(GRDailyBonus::loginBonusDay(), 1);
    EXPECT_EQ(Frame(1)->state(), State::DISABLE);
    Tap("PresentMenuClose");
    EXPECT_FALSE(PresentMenuController::IsShow());
    EXPECT_FALSE(zuGame::GamePause::IsPause());
}

TEST_F(PresentsGameTest, NothingIsGrantedTwiceOnTheSameDayNorForAClockMovedBack) {
    s_device = ToMicros(DateTime(2026, 12, 19, 12, 0, 0));
    StartReturning();
    Tap("PresentButton");
    TapOk();
    ASSERT_EQ(GRDailyBonus::loginBonusDay(), 1);
    Tap("PresentMenuClose");
    const double battery = GRInventory::battery();
    Tap("PresentButton");
    EXPECT_TRUE(PresentMenuController::IsShow());
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(GRDailyBonus::loginBonusDay(), 1);
    Tap("PresentMenuClose");
    ASSERT_TRUE(zuGame::SaveDataManager::Instance()->Save());
    // The next start, on a device clock moved back a day.
    s_device = ToMicros(DateTime(2026, 12, 18, 12, 0, 0));
    Start();
    EXPECT_FALSE(GRDailyBonus::IsOneDayPassedFromPrevBootTime_LoginBonus());
    Tap("PresentButton");
    RunSeconds(8);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(GRDailyBonus::loginBonusDay(), 1);
    EXPECT_EQ(GRInventory::battery(), battery);
}

TEST_F(PresentsGameTest, ADayOfAnUnknownKindIsSkippedAndGrantsNothingInItsPlace) {
    StartReturning();
    // The sample table with day 1 naming a kind the game does not know.
    const std::filesystem::path file = scratch.path() / "GDDailyBonus.json";
    {
        std::ifstream in(std::filesystem::path(HALVORA_SOURCE_DIR) / "assets/tables/GDDailyBonus.json");
        std::string text{std::istreambuf_iterator<char>(in), {}};
        const auto at = text.find("\"Mineral\"");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 9, "\"Unknown\"");
        std::ofstream(file) << text;
    }
    auto table = std::make_shared<zuGame::GDDailyBonus>();
    table->Load(file.string());
    zuGame::GamedataManager::Instance()->m_gdDailyBonus = table;
    const double mineral = GRInventory::mineral();
    const double battery = GRInventory::battery();
    LogCapture log;
    Tap("PresentButton");
    ASSERT_TRUE(PresentMenuController::IsShow());
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(GRDailyBonus::loginBonusDay(), 1);
    EXPECT_EQ(GRInventory::mineral(), mineral);
    EXPECT_EQ(GRInventory::battery(), battery);
    EXPECT_GE(log.count(engine::LogLevel::Error), 2);
    EXPECT_EQ(Frame(1), nullptr);
    EXPECT_EQ(Frame(2)->state(), State::ON);
    // The next day is day 2's present, as the table has it.
    NextDay();
    RunFrames(2);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(GRInventory::battery(), battery + table->GetData(1)->value);
}

TEST_F(PresentsGameTest, AnHourInTheBackgroundRegainsEnergyAndOffersTheComebackReward) {
    StartReturning();
    zuGame::GameUIReceiver* receiver = Receiver();
    ASSERT_NE(receiver, nullptr);
    zuSystem::zuButton2* comeback = receiver->m_autoMineralButton.get();
    // A returning player: the reward of the time since the last save is offered; taken, it is used.
    ASSERT_TRUE(comeback->gameObject()->activeSelf());
    ASSERT_EQ(comeback->state(), State::ON);
    Tap("AutoMineralButton");
    if (DialogShown()) TapOk();
    EXPECT_EQ(comeback->state(), State::DISABLE);
    RunSeconds(2);

    const float max = zuGame::GRCaptain::maxEnergy();
    const float step = zuGame::GamedataManager::GDCommon()->baseEnergyRecoverSecond();
    // Under a minute away: no offer, and the energy of the whole steps.
    zuGame::GRCaptain::energy(0);
    Background(59);
    EXPECT_EQ(comeback->state(), State::DISABLE);
    const float steps59 = std::trunc(59.0 / step);
    EXPECT_FLOAT_EQ(zuGame::GRCaptain::energy(),
                    std::min(max, steps59 * zuGame::GameUtility::EnergyRecover()));
    // An hour away: energy back to the cap at most, and the offer again with its badge.
    zuGame::GRCaptain::energy(0);
    Background(3600);
    const float steps = std::trunc(3600.0 / step);
    EXPECT_FLOAT_EQ(zuGame::GRCaptain::energy(), std::min(max, steps * zuGame::GameUtility::EnergyRecover()));
    EXPECT_EQ(comeback->state(), State::ON);
    EXPECT_TRUE(comeback->m_subIcon->gameObject()->activeSelf());
    EXPECT_TRUE(receiver->isPauseGetMineral());
    UseRenderer();
    Picture("comeback-offer");
    // The reward of twelve periods of five minutes.
    const double before = GRInventory::mineral();
    Tap("AutoMineralButton");
    DeclineTheComebackDialogs();
    EXPECT_FALSE(DialogShown());
    RunSeconds(4);
    EXPECT_GT(receiver->addMineral(), 1);
    EXPECT_GE(GRInventory::mineral(), before + receiver->addMineral());
    EXPECT_EQ(comeback->state(), State::DISABLE);
}

// A resume that no pause went before (a window that reports focus twice) is no return from away.
TEST_F(PresentsGameTest, AResumeWithoutAPauseBeforeItRegainsNoEnergyAndOffersNothing) {
    StartReturning();
    zuGame::GameUIReceiver* receiver = Receiver();
    ASSERT_NE(receiver, nullptr);
    zuSystem::zuButton2* comeback = receiver->m_autoMineralButton.get();
    Tap("AutoMineralButton");
    if (DialogShown()) TapOk();
    ASSERT_EQ(comeback->state(), State::DISABLE);
    RunSeconds(2);

    const auto resumeOnly = [&] {
        zuGame::GRCaptain::energy(0);
        Away(3600);
        engine->SetApplicationPaused(false);
        RunFrames(2);
        EXPECT_EQ(zuGame::GRCaptain::energy(), 0);
        EXPECT_EQ(comeback->state(), State::DISABLE);
        EXPECT_FALSE(receiver->isPauseGetMineral());
    };
    {
        SCOPED_TRACE("never paused");
        resumeOnly();
    }
    // A real return pays once; its resume said again pays nothing more.
    zuGame::GRCaptain::energy(0);
    Background(3600);
    EXPECT_GT(zuGame::GRCaptain::energy(), 0);
    ASSERT_EQ(comeback->state(), State::ON);
    Tap("AutoMineralButton");
    DeclineTheComebackDialogs();
    EXPECT_FALSE(DialogShown());
    RunSeconds(4);
    ASSERT_EQ(comeback->state(), State::DISABLE);
    {
        SCOPED_TRACE("resumed twice");
        resumeOnly();
    }
}

TEST_F(PresentsGameTest, TheComebackRewardGrowsWithTheTimeAwayUpToFiftyHoursAndMayDoubleFromHalfAnHour) {
    StartReturning();
    zuGame::GameUIReceiver* receiver = Receiver();
    ASSERT_NE(receiver, nullptr);
    zuSystem::zuButton2* comeback = receiver->m_autoMineralButton.get();
    const double enemy = zuGame::GRStage::ComputeEnemyMineral(zuGame::GRStage::MineralBonus::With,
                                                              zuGame::GRStage::LifeRoll::Fixed);
    ASSERT_GT(enemy, 1);
    const double ratio = zuGame::GameUtility::ReturnMineralRatio();
    struct Case {
        double away;
        double periods;
        int tries;       // taps at this time away, each re-armed by a return from the background
        bool mayDouble;  // from half an hour away, with a video ready, six rolls in ten
    };
    // Since the last save for the first, from a return from the background for the others.
    const Case cases[] = {
        {0, 0, 1, false},
        {1799, 1799.0 / 300, 6, false},
        {1800, 6, 10, true},
        {50 * 3600.0, 600, 1, true},
        {80 * 3600.0, 600, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        int doubled = 0;
        for (int i = 0; i < c.tries; ++i) {
            if (c.away == 0) {
                zuGame::GRPlaylog::lastGameTime(zuSystem::zuGameTime::GameBootTime());
            } else {
                Background(c.away);
                ASSERT_EQ(comeback->state(), State::ON);
            }
            Tap("AutoMineralButton");
            const double base = std::max(1.0, static_cast<double>(static_cast<float>(c.periods)) * enemy);
            EXPECT_EQ(receiver->addMineral(), std::nearbyint(base + base * ratio));
            doubled += receiver->doubleChance();
            DeclineTheComebackDialogs();
            EXPECT_FALSE(DialogShown());
            EXPECT_EQ(comeback->state(), State::DISABLE);
        }
        if (!c.mayDouble) {
            EXPECT_EQ(doubled, 0);
        } else if (c.tries > 1) {
            // Both outcomes in ten taps.
            EXPECT_GT(doubled, 0);
            EXPECT_LT(doubled, c.tries);
        }
    }
}

TEST_F(PresentsGameTest, TheBatteryGeneratorGivesItsBatteriesOnceADay) {
    Start();
    zuSystem::zuButton2* battery = Receiver()->m_batteryButton.get();
    EXPECT_FALSE(battery->gameObject()->activeSelf());
    // Claimed from the VIP page: due at once.
    zuGame::GameEvents::recievedGenerateBatteryEvent.Invoke();
    RunFrames(2);
    ASSERT_TRUE(battery->gameObject()->activeInHierarchy());
    EXPECT_EQ(battery->state(), State::ON);
    const double before = GRInventory::battery();
    Tap("BatteryBonusButton");
    ASSERT_TRUE(DialogShown());
    TapOk();
    RunSeconds(4);
    const int drop = zuGame::GamedataManager::GDCommon()->batteryGeneratorDropNum();
    EXPECT_EQ(GRInventory::battery(), before + drop);
    EXPECT_EQ(battery->state(), State::DISABLE);
    // Again the same day: nothing.
    Tap("BatteryBonusButton");
    EXPECT_FALSE(DialogShown());
    RunSeconds(2);
    EXPECT_EQ(GRInventory::battery(), before + drop);
    // After midnight it is due again.
    RunSeconds(12);
    EXPECT_EQ(battery->state(), State::ON);
}

TEST_F(PresentsGameTest, EachButtonOpensItsScreenAndEveryScreenPassesTheCheck) {
    StartReturning();
    UseRenderer();
    zuGame::GameEvents::recievedGenerateBatteryEvent.Invoke();
    RunFrames(2);
    const auto faults = ScreenCheck::Run(*Find("CanvasTopButtons"));
    EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    // Clear of the HUD's pieces, of every crew member at home (where the drops rest, the item test
    // checks) and of the two ends of the UFOs' band, where a UFO hovers to be tapped.
    std::vector<std::pair<std::string, engine::Rect>> keepClear = UfoHoverPlaces();
    for (int id = 1; id <= zuGame::kCrewCount; ++id)
        keepClear.emplace_back("crew " + std::to_string(id),
                               CrewAtHome(static_cast<zuGame::CrewNameDef>(id)));
    for (const char* name :
         {"EnergyInfo", "MineralCounter", "BatteryCounter", "DpsInfo", "MissionButton", "ColorChangeButton",
          "ComboFeverInfo", "EnemyProgress", "CaptainCommand", "Buffs", "EnemyInfo"})
        keepClear.emplace_back(name, ScreenRect(name));
    for (const char* button : {"AutoMineralButton", "BatteryBonusButton", "PresentButton", "OptionButton",
                               "HudShareButton", "ShopButton"}) {
        const engine::Rect r = ScreenRect(button);
        EXPECT_GE(std::min(r.width, r.height), 88) << button;
        EXPECT_TRUE(r.x >= 0 && r.x + r.width <= 750 && r.y >= 0 && r.y + r.height <= 1334) << button;
        for (const auto& [name, area] : keepClear)
            EXPECT_FALSE(Overlap(r, area)) << button << " covers " << name;
    }
    Picture("battle");

    struct Case {
        const char* button;
        bool (*shown)();
        void (*hide)();
        const char* root;
    };
    const Case cases[] = {
        {"PresentButton", &PresentMenuController::IsShow, &PresentMenuController::Hide, "PresentMenu(Clone)"},
        {"OptionButton", &zuGame::OptionMenuController::IsShow, &zuGame::OptionMenuController::Hide,
         "OptionMenu(Clone)"},
        {"HudShareButton", &zuGame::DialogShareMenuController::IsShow,
         &zuGame::DialogShareMenuController::Hide, nullptr},
        {"ShopButton", &zuGame::ShopMenuController::IsShow, &zuGame::ShopMenuController::Hide, nullptr},
    };
    for (const Case& c : cases) {
        Tap(c.button);
        RunSeconds(0.5f);
        ASSERT_TRUE(c.shown()) << c.button;
        if (DialogShown()) TapOk();
        if (c.root) {
            const auto screen = ScreenCheck::Run(*Find(c.root));
            EXPECT_TRUE(screen.empty()) << c.button << ": " << ScreenCheck::Describe(screen);
        }
        if (std::string(c.button) == "PresentButton") {
            Picture("menu-received");
            // One due as the claim time passes, with the menu open; not drawn while it waits, which
            // would take minutes under the sanitizers.
            engine->SetRenderer(nullptr);
            offscreen = nullptr;
            RunSeconds(12);
            UseRenderer();
            RunFrames(1);
            ASSERT_TRUE(DialogShown());
            Picture("menu-due");
            TapOk();
        }
        c.hide();
        RunSeconds(0.5f);
        EXPECT_FALSE(c.shown()) << c.button;
    }
}

}  // namespace
