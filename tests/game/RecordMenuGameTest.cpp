// The records screen as a player reaches it: the record button of the main tab panel opens it and
// its close button and the back key close it; every row shows what the play log and the stats hold,
// in its format; the kill, boss, stage, mineral, critical-hit and play-time rows follow the game
// while it is open, each event touching only its own row; a second show reuses the rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "MainTabFixture.h"
#include "data/gValue.h"
#include "engine/core/PointerInput.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuGameTime.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "rules/Stopwatch.h"
#include "stage/Enemy.h"
#include "ui/guide/RecordMenuController.h"
#include "ui/hud/BarSlots.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using zuGame::GameUtility;
using zuGame::GRPlaylog;
using zuGame::gValue;
using Menu = zuGame::RecordMenuController;

std::int64_t s_device = 0;
std::int64_t s_monotonic = 0;

std::string Short(double value) {
    return gValue::Parse(value, "F2");
}

class RecordMenuGameTest : public MainTabFixture {
protected:
    void SetUp() override {
        // Half a minute before a clock minute turns.
        s_device = ToMicros(DateTime(2026, 12, 19, 10, 0, 30));
        s_monotonic = 0;
        MainTabFixture::SetUp();
    }
    void InstallDoubles() override {
        engine::WallClock::SetSource([] { return s_device; });
        // Play time stands still unless a test moves it.
        zuGame::Stopwatch::SetSource([] { return s_monotonic; });
    }
    static std::int64_t ToMicros(DateTime t) {
        constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
        return (t.Ticks() - kUnixEpochTicks) / 10;
    }
    // A player with a record of every kind, each count distinct.
    void StartWithRecords() {
        Start([] {
            GRPlaylog::playGameTime(TimeSpan::FromDays(2) + TimeSpan::FromHours(5) +
                                    TimeSpan::FromMinutes(7));
            GRPlaylog::maxCaptainLevel(123);
            GRPlaylog::maxCrewLevel(45);
            GRPlaylog::maxStageNo(321);
            GRPlaylog::collectMineralNum(1234567);
            GRPlaylog::collectCircuitNum(2500);
            GRPlaylog::collectMermoryNum(42);
            GRPlaylog::enemyDeadNum(2000000);
            GRPlaylog::bossDeadNum(150);
            GRPlaylog::mineoriteDeadNum(12340);
            GRPlaylog::crewComboNum(7);
            GRPlaylog::criticalHitNum(420);
            GRPlaylog::useWarpNum(3);
        });
    }
    void OpenMenu() {
        // The record button stands in the strip over an open page.
        if (Panel()->state() == zuSystem::zuTab::STATE::HIDE) Open("FooterCaptain");
        Tap("RecordButton");
        RunSeconds(0.4f);
        ASSERT_TRUE(Menu::IsShow());
    }
    static zuSystem::zuIntBarItem* Row(int index) {
        return Menu::instance()->barItems().at(static_cast<std::size_t>(index)).get();
    }
    static zuSystem::zuGlyphTextPanel* ValueText(int index) {
        return zuGame::BarSlots::Text(Row(index), Menu::kValueText);
    }
    static std::string Value(int index) { return ValueText(index)->label(); }
    // The label's arguments as given (the panel keeps three).
    static std::vector<std::string> Args(int index) {
        std::vector<std::string> args = ValueText(index)->args();
        while (!args.empty() && args.back().empty()) args.pop_back();
        return args;
    }
};

// One row of the screen: its label key, and the value's label and arguments (none for a header).
struct RowCase {
    int row;
    std::string label;
    std::string value;
    std::vector<std::string> args;
};

TEST_F(RecordMenuGameTest, EveryRowShowsThePlayLogsAndTheStatsValueInItsFormat) {
    StartWithRecords();
    OpenMenu();
    const char* bonus = "TL_EFFECT_VALUE_004";
    const char* percent = "TL_MENU_COMMON_PERCENT";
    // The plain decimal of a double: the general form with at most 15 significant digits.
    const auto plain = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.15g", v);
        return std::string(text);
    };
    const std::vector<RowCase> rows = {
        {0, "TL_RECORD_MENU_HEADER_INFO_001", "", {}},
        {1, "TL_RECORD_MENU_ITEM_001", "2d 05:07", {}},
        {2, "TL_RECORD_MENU_ITEM_002", "123", {}},
        {3, "TL_RECORD_MENU_ITEM_003", "45", {}},
        {4, "TL_RECORD_MENU_ITEM_004", "321", {}},
        {5, "TL_RECORD_MENU_ITEM_005", "1.23M", {}},
        {6, "TL_RECORD_MENU_ITEM_006", "2.50K", {}},
        {7, "TL_RECORD_MENU_ITEM_007", "42", {}},
        {8, "TL_RECORD_MENU_ITEM_008", "2M", {}},
        {9, "TL_RECORD_MENU_ITEM_009", "150", {}},
        {10, "TL_RECORD_MENU_ITEM_010", "12.34K", {}},
        {11, "TL_ACHIVEMENT_MENU_ITEM_005", "7", {}},
        {12, "TL_RECORD_MENU_ITEM_012", "420", {}},
        {13, "TL_RECORD_MENU_ITEM_013", "3", {}},
        {14, "TL_RECORD_MENU_ITEM_014", "8", {}},
        {15, "TL_RECORD_MENU_HEADER_INFO_002", "", {}},
        {16, "TL_DPS", bonus, {Short(GameUtility::CaptainAtk())}},
        {17, "TL_RECORD_MENU_ITEM_016", bonus, {plain(GameUtility::CaptainAtkSpeed())}},
        {18, "TL_EFFECT_INFO_001", bonus, {Short(GameUtility::CaptainCriticalAtk())}},
        {19, "TL_EFFECT_INFO_002", percent, {plain(GameUtility::CaptainCriticalChance())}},
        {20, "TL_RECORD_MENU_HEADER_INFO_003", "", {}},
        // No crew member yet: no icon.
        {21, "TL_RECORD_MENU_ITEM_020", "TL_COMMON_INVALID", {}},
        {22, "TL_RECORD_MENU_ITEM_021", "TL_COMMON_INVALID", {}},
        {23, "TL_RECORD_MENU_ITEM_022", bonus, {Short(GameUtility::CrewMeleeAtk())}},
        {24, "TL_RECORD_MENU_ITEM_023", bonus, {Short(GameUtility::CrewRangedAtk())}},
        {25, "TL_RECORD_MENU_ITEM_024", bonus, {Short(GameUtility::CrewSpecialAtk())}},
        {26, "TL_RECORD_MENU_ITEM_025", bonus, {Short(GameUtility::CrewComboMeleeAtk())}},
        {27, "TL_RECORD_MENU_ITEM_026", bonus, {Short(GameUtility::CrewComboRangedAtk())}},
        {28, "TL_RECORD_MENU_ITEM_027", bonus, {Short(GameUtility::CrewComboSpeciaAtk())}},
        {29, "TL_RECORD_MENU_HEADER_INFO_004", "", {}},
        {30, "TL_RECORD_MENU_ITEM_030", bonus, {Short(GameUtility::WarpCircuit())}},
        {31, "TL_RECORD_MENU_ITEM_019", bonus, {Short(GameUtility::SplashDamage())}},
        {32, "TL_RECORD_MENU_ITEM_028", bonus, {Short(GameUtility::BossMineral())}},
        {33, "TL_RECORD_MENU_ITEM_029", bonus, {Short(GameUtility::EnemyMineral())}},
        {34, "TL_RECORD_MENU_ITEM_032", bonus, {Short(GameUtility::MineoriteMineral())}},
        {35, "TL_RECORD_MENU_ITEM_033", percent, {std::to_string(GameUtility::MineoriteChance())}},
    };
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(Menu::kRowNum));
    const auto& bars = Menu::instance()->barItems();
    ASSERT_EQ(bars.size(), static_cast<std::size_t>(Menu::kRowNum));
    for (const RowCase& c : rows) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        zuSystem::zuIntBarItem* row = Row(c.row);
        ASSERT_NE(row, nullptr);
        // Made in table order, named and keyed by the row.
        EXPECT_EQ(row->key(), c.row);
        EXPECT_EQ(row->gameObject()->name(), std::to_string(c.row));
        EXPECT_EQ(row->transform()->GetSiblingIndex(), c.row);
        EXPECT_EQ(Label(row, Menu::kLabelText), c.label);
        if (c.value.empty()) {
            EXPECT_EQ(zuGame::BarSlots::Text(row, Menu::kValueText), nullptr) << "a header has no value";
            continue;
        }
        EXPECT_EQ(Value(c.row), c.value);
        EXPECT_EQ(Args(c.row), c.args);
    }
    // A percentage reads as the player sees it.
    EXPECT_EQ(ValueText(35)->text(), std::to_string(GameUtility::MineoriteChance()) + "%");
    EXPECT_EQ(ValueText(16)->text(), "+" + Short(GameUtility::CaptainAtk()) + "%");
    // The icon rows show the text in place of the icon.
    for (int r : {21, 22}) {
        engine::Image* icon = zuGame::BarSlots::Image(Row(r), Menu::kIconImage);
        EXPECT_FALSE(icon->enabled()) << r;
        EXPECT_TRUE(ValueText(r)->enabled()) << r;
        // Nor does a placeholder's caption show over the text.
        for (engine::Transform* child : icon->transform()->children()) {
            if (auto* caption = child->gameObject()->GetComponent<zuSystem::zuGlyphTextPanel>()) {
                EXPECT_EQ(caption->label(), "") << r;
            }
        }
    }
}

TEST_F(RecordMenuGameTest, OpensFromTheRecordButtonAndClosesByItsCloseButtonAndTheBackKey) {
    StartWithRecords();
    EXPECT_FALSE(Menu::IsShow());
    // Before any screen exists nothing is made by a hide.
    Menu::Hide();
    EXPECT_EQ(Menu::instance(), nullptr);
    OpenMenu();
    Tap("RecordMenuClose");
    EXPECT_FALSE(Menu::IsShow());
    OpenMenu();
    engine->pointerInput().KeyDown(engine::KeyCode::Escape);
    RunSeconds(0.2f);
    EXPECT_FALSE(Menu::IsShow());
    // The battle went on behind it: the screen never pauses the game.
    EXPECT_TRUE(Playing());
}

TEST_F(RecordMenuGameTest, EachLiveEventRewritesOnlyItsRowWhileOpen) {
    StartWithRecords();
    OpenMenu();
    // The counts change behind the screen; only the event's row follows.
    GRPlaylog::enemyDeadNum(2500000);
    GRPlaylog::bossDeadNum(151);
    GRPlaylog::mineoriteDeadNum(99000);
    GRPlaylog::maxStageNo(400);
    GRPlaylog::collectMineralNum(5e9);

    engine::GameObject* rock = engine::GameObject::Create("rock");
    rock->SetActive(false);
    auto* mineorite = rock->AddComponent<zuGame::Enemy>();
    mineorite->Initialize(10, 10, false, true);
    // Only its flag is wanted, not a second enemy in play.
    rock->SetActive(false);
    zuGame::GameEvents::enemyDeadEvent.Invoke(engine::Ref<zuGame::Enemy>(mineorite));
    EXPECT_EQ(Value(10), Short(GRPlaylog::mineoriteDeadNum()));
    EXPECT_EQ(Value(8), "2M");
    EXPECT_EQ(Value(9), "150");

    zuGame::GameEvents::enemyDeadEvent.Invoke(engine::Ref<zuGame::Enemy>());
    EXPECT_EQ(Value(8), Short(GRPlaylog::enemyDeadNum()));
    EXPECT_EQ(Value(9), "150");
    EXPECT_EQ(Value(4), "321");

    zuGame::GameEvents::bossDeadEvent.Invoke(engine::Ref<zuGame::Enemy>());
    EXPECT_EQ(Value(9), Short(GRPlaylog::bossDeadNum()));
    EXPECT_EQ(Value(5), "1.23M");

    zuGame::GameEvents::stageChangedEvent.Invoke();
    EXPECT_EQ(Value(4), std::to_string(GRPlaylog::maxStageNo()));
    zuGame::GameEvents::mineralChangedEvent.Invoke(1);
    EXPECT_EQ(Value(5), Short(GRPlaylog::collectMineralNum()));
    EXPECT_EQ(Value(5), "5B");

    // Critical hits show in the next frame, by the screen's own check.
    GRPlaylog::criticalHitNum(GRPlaylog::criticalHitNum() + 1000);
    RunFrames(1);
    EXPECT_EQ(Value(12), Short(GRPlaylog::criticalHitNum()));
    engine::Destroy(rock);
}

TEST_F(RecordMenuGameTest, PlayTimeRefreshesAtTheNextClockMinuteOnly) {
    StartWithRecords();
    OpenMenu();
    const std::string shown = Value(1);
    ASSERT_EQ(shown, "2d 05:07");
    const int minute = zuSystem::zuGameTime::GameTime().Minute();
    // An hour of play passes at once; the row waits for the clock's minute to turn.
    s_monotonic += 3600LL * 1000000;
    int frames = 0;
    while (zuSystem::zuGameTime::GameTime().Minute() == minute && frames < 90 * 30) {
        EXPECT_EQ(Value(1), shown);
        RunFrames(1);
        ++frames;
    }
    ASSERT_NE(zuSystem::zuGameTime::GameTime().Minute(), minute);
    RunFrames(1);
    EXPECT_EQ(Value(1), "2d 06:07");
}

TEST_F(RecordMenuGameTest, ASecondShowReusesTheRowsScrollsToTheTopAndRefreshesEveryValue) {
    StartWithRecords();
    OpenMenu();
    const std::vector<engine::Ref<zuSystem::zuIntBarItem>> first = Menu::instance()->barItems();
    Drag("RecordList", 1600);
    EXPECT_GT(Menu::instance()->rtfContent()->anchoredPosition().y, 0);
    Tap("RecordMenuClose");

    // Closed: the counters move on and a crew member joins.
    GRPlaylog::maxCaptainLevel(124);
    GRPlaylog::useWarpNum(4);
    zuGame::GRInventory::SetMineral(1e12);
    ASSERT_NE(zuGame::GRCrew::BuildCrew(), zuGame::CrewNameDef::Unknown);
    RunFrames(2);

    OpenMenu();
    EXPECT_EQ(Menu::instance()->barItems(), first);
    EXPECT_FLOAT_EQ(Menu::instance()->rtfContent()->anchoredPosition().y, 0);
    EXPECT_EQ(Value(2), "124");
    EXPECT_EQ(Value(13), "4");
    // The crew member's head icon in place of the text.
    for (int r : {21, 22}) {
        SCOPED_TRACE(r);
        engine::Image* icon = zuGame::BarSlots::Image(Row(r), Menu::kIconImage);
        EXPECT_TRUE(icon->enabled());
        ASSERT_NE(icon->sprite, nullptr);
        EXPECT_EQ(icon->sprite, r == 21 ? zuGame::GRCrew::GetMaxCrewLevelHeadIcon()
                                        : zuGame::GRCrew::GetCrewNameByMaxMemoryLevel());
        EXPECT_FALSE(ValueText(r)->enabled());
    }
}

}  // namespace
