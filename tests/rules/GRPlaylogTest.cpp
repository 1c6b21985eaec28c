// The play log: first start, login days counted once per start at the game clock's UTC midnight,
// the play-time text, and the play-log save record with all 54 fields.
#include <string>
#include <utility>
#include <vector>

#include "RulesFixture.h"
#include "rules/GRDailyBonus.h"
#include "rules/GRPlaylog.h"
#include "rules/PurchaseItemType.h"
#include "rules/save/SDPlaylog.h"

namespace {

using namespace zuGame;
using engine::DateTime;
using engine::TimeSpan;

// Adds nothing of its own to the fixture. GRPlaylog is static state, so a test sets what it needs
// through the setters or through a record's Reset and Load, and both routes write over what was
// there.
class GRPlaylogTest : public rulestest::RulesFixture {};

TEST_F(GRPlaylogTest, NewGameRecordAndFirstStart) {
    // The time has milliseconds on purpose: firstBootTime must equal the clock to the last digit,
    // while the next login day is cut to a whole date.
    SetNow(DateTime(2024, 5, 1, 15, 42, 10, 123));
    SDPlaylog record;
    // Set before Reset, so that the check below can show that Reset leaves this field as it was.
    record.m_doneReview = true;
    record.Reset();
    EXPECT_EQ(record.nextLoginDayTime(), DateTime(2024, 5, 2));
    // Reset counts no login day itself. The first one is added by PostLoad below, although the
    // stored midnight of 2 May has not come yet.
    EXPECT_EQ(record.loginDay(), 0);
    EXPECT_EQ(record.maxStageNo(), 1);
    EXPECT_EQ(record.maxCaptainLevel(), 1);
    EXPECT_EQ(record.firstBootTime(), CurrentTime());
    EXPECT_EQ(record.nextPerkRewardTime(), CurrentTime());
    EXPECT_EQ(record.playGameTime(), TimeSpan());
    // Nothing writes or reads the review flag.
    EXPECT_TRUE(record.m_doneReview);

    // The count goes from 0 to 1 and the next login day stays 2 May, so a second start on 1 May
    // would find the midnight still ahead.
    record.PostLoad();
    EXPECT_EQ(GRPlaylog::loginDay(), 1);
    EXPECT_EQ(GRPlaylog::firstBootTime(), CurrentTime());
    EXPECT_EQ(GRPlaylog::lastGameTime(), CurrentTime());
    EXPECT_EQ(GRPlaylog::getBatteryTime(), CurrentTime());
    EXPECT_EQ(GRPlaylog::nextLoginDayTime(), DateTime(2024, 5, 2));
    // On the first day the login bonus waits for the coming midnight.
    EXPECT_EQ(GRDailyBonus::recieveLoginBonusTime(), DateTime(2024, 5, 2));
    EXPECT_EQ(GRPlaylog::shopRank(), 8);
}

TEST_F(GRPlaylogTest, LoginDayCountsOncePerStartAfterTheStoredMidnight) {
    struct Case {
        const char* name;
        DateTime now;
        int expectedLoginDay;
        DateTime expectedNext;
    };
    // Stored: 3 login days, the next one from 2026-12-19 00:00.
    const Case cases[] = {
        {"same day adds nothing", DateTime(2026, 12, 18, 23, 59, 59), 3, DateTime(2026, 12, 19)},
        {"exactly at midnight", DateTime(2026, 12, 19), 4, DateTime(2026, 12, 20)},
        {"later that day: the coming midnight, not 24 h on", DateTime(2026, 12, 19, 18, 30, 0), 4,
         DateTime(2026, 12, 20)},
        {"a week away still adds one", DateTime(2026, 12, 26, 9, 0, 0), 4, DateTime(2026, 12, 27)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDPlaylog record;
        record.Reset();
        // A record straight from Reset gets its first login day even before the stored midnight,
        // as the test above shows. The boot count and login day set here make this a later start,
        // where only the midnight decides.
        record.m_bootCount = 7;
        record.m_loginDay = 3;
        record.m_nextLoginDayTime = DateTime(2026, 12, 19);
        record.Load();
        // The clock has to be set before PostLoad, which compares it with the stored midnight.
        // Example: at 18:30 on the 19th the midnight of the 19th has passed, so 3 becomes 4 and
        // the next day is the 20th at 00:00, not at 18:30.
        SetNow(c.now);
        record.PostLoad();
        EXPECT_EQ(GRPlaylog::loginDay(), c.expectedLoginDay);
        EXPECT_EQ(GRPlaylog::nextLoginDayTime(), c.expectedNext);
        // Back before the stored midnight, so the next case's Reset and Load do not run at the
        // time of the case just finished.
        SetNow(DateTime(2026, 12, 18, 12, 0, 0));
    }
}

TEST_F(GRPlaylogTest, FiveStartsOnFiveDaysAreFiveLoginDays) {
    SDPlaylog record;
    record.Reset();
    // The login day after each start is 1, 2, 3, 3, 4, 4, 5. The fifth start falls exactly on the
    // stored midnight of the 21st and counts; the sixth, 20 hours later on the same date, does
    // not.
    for (int start = 0; start < 7; ++start) {
        // Two starts on the third day.
        if (start != 3) Advance(TimeSpan::FromHours(start == 0 ? 0 : 20));
        // The order matters: CheckLoadData fills in fields the record lacks, Load copies the
        // record to the play log, and PostLoad then judges the loaded midnight against the clock.
        record.CheckLoadData();
        record.Load();
        record.PostLoad();
        // The raise is the caller's step. Seven raises give exactly 7, so the load steps add none
        // themselves.
        GRPlaylog::bootCount(GRPlaylog::bootCount() + 1);
        // Carries the login day and the next midnight into the record for the next round. Without
        // it each round would load the state of the first Reset again.
        record.Save();
    }
    // Starts at 12:00 on 18th, 08:00 19th, 04:00 20th (twice), 00:00 21st, 20:00 21st, 16:00 22nd.
    EXPECT_EQ(GRPlaylog::loginDay(), 5);
    EXPECT_EQ(GRPlaylog::bootCount(), 7);
}

TEST_F(GRPlaylogTest, PlayTimeTextShowsDaysOnlyWhenThereAreAny) {
    struct Case {
        TimeSpan played;
        const char* text;
    };
    // Whole days are split off first and the rest is shown as two-digit hours and minutes: 25 x 60
    // + 3 = 1503 minutes is one day of 1440 and 63 minutes, hence "1d 01:03". Seconds are cut, not
    // rounded, so 59 seconds read "00:00".
    const Case cases[] = {
        {TimeSpan::FromMinutes(25 * 60 + 3), "1d 01:03"},
        {TimeSpan::FromMinutes(24 * 60 + 2 * 60 + 5), "1d 02:05"},
        {TimeSpan::FromMinutes(3), "00:03"},
        {TimeSpan::FromSeconds(59), "00:00"},
        {TimeSpan(), "00:00"},
        {TimeSpan::FromDays(12) + TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59), "12d 23:59"},
    };
    // The text comes back as a reference to one string that is refilled by the next call. The
    // address stays the same while the content changes, so a caller who needs an earlier text must
    // copy it.
    const std::string* buffer = &GRPlaylog::GetElaspedGamePlayTimeText();
    for (const Case& c : cases) {
        GRPlaylog::playGameTime(c.played);
        EXPECT_EQ(GRPlaylog::GetElaspedGamePlayTimeText(), c.text);
        EXPECT_EQ(&GRPlaylog::GetElaspedGamePlayTimeText(), buffer);
    }
}

TEST_F(GRPlaylogTest, ShopRankAndPurchasesAreFixedWhateverTheSaveHolds) {
    SDPlaylog record;
    record.Reset();
    record.m_shopRank = 3;
    record.Load();
    EXPECT_EQ(GRPlaylog::shopRank(), 8);
    // This loop would also pass on an empty list, which is why the size is checked right after it.
    for (bool owned : GRPlaylog::purchasedItems()) EXPECT_TRUE(owned);
    EXPECT_EQ(GRPlaylog::purchasedItems().size(), static_cast<std::size_t>(PurchaseItemType::MAX_NUM));
    // Save writes the fixed rank over the 3 the record held, so the stored value does not survive
    // a load and a save.
    record.Save();
    EXPECT_EQ(record.shopRank(), 8);
}

// -1 is the reviewed mark, which keeps the review prompt from ever coming back; below it is clamped.
TEST_F(GRPlaylogTest, TheReviewedMarkSurvivesTheLoad) {
    // The floor is -1 and not 0: -7 is raised to -1 and so reads as the reviewed mark too, while 2
    // comes through unchanged.
    for (const auto& [stored, read] : {std::pair{-1, -1}, std::pair{-7, -1}, std::pair{2, 2}}) {
        SDPlaylog record;
        record.Reset();
        record.m_doneReviewCount = stored;
        record.Load();
        EXPECT_EQ(GRPlaylog::doneReviewCount(), read) << stored;
    }
}

TEST_F(GRPlaylogTest, SavesWriteTheStoredPlayTimeAndTheClockWithoutChangingThePlayLog) {
    SDPlaylog record;
    record.Reset();
    GRPlaylog::playGameTime(TimeSpan::FromHours(2));
    // A date far from the clock, so that a Save which stamped the play log as well as the record
    // would be noticed.
    GRPlaylog::lastGameTime(DateTime(2020, 1, 1));
    for (int save = 0; save < 2; ++save) {
        // Time passes before both saves without being played. If Save added waiting time, or wrote
        // its sum back to the play log, the two hours would grow from one save to the next.
        Advance(TimeSpan::FromMinutes(10));
        record.Save();
        // Nothing has been played this run (no game started), so both saves write the stored time.
        EXPECT_EQ(record.playGameTime(), TimeSpan::FromHours(2));
        EXPECT_EQ(GRPlaylog::playGameTime(), TimeSpan::FromHours(2));
        EXPECT_EQ(record.lastGameTime(), CurrentTime());
        EXPECT_EQ(GRPlaylog::lastGameTime(), DateTime(2020, 1, 1));
    }
}

TEST_F(GRPlaylogTest, OlderFileWithoutVipFlagsLoadsThemUntaken) {
    SDPlaylog record;
    record.Reset();
    // A flag left set in the play log, so the load has to write false over it and cannot pass by
    // leaving the flags alone.
    GRPlaylog::recieveShopGifts()[2] = true;
    // Empties the optional, which is the state of a record whose file had no such field.
    record.m_recieveShopGifts.reset();
    record.CheckLoadData();
    // An ASSERT, because the next line dereferences the optional and must not run on an empty one.
    ASSERT_TRUE(record.recieveShopGifts());
    EXPECT_EQ(*record.recieveShopGifts(), std::vector<bool>(8, false));
    record.Load();
    for (bool taken : GRPlaylog::recieveShopGifts()) EXPECT_FALSE(taken);
}

// Every stored property, through a save and a load over a different state.
TEST_F(GRPlaylogTest, EveryFieldSurvivesSaveAndLoad) {
    // Getter and setter share one name in GRPlaylog. Only properties of exactly type int fit these
    // pointers; the times, spans and doubles are set and checked one by one further down.
    struct IntProperty {
        const char* name;
        int (*get)();
        void (*set)(int);
    };
// The casts pick the getter or the setter by signature; a bare address of the overloaded name
// would be ambiguous. The name is also turned into text for the failure message.
#define INT_PROPERTY(name)                                                                                \
    IntProperty {                                                                                         \
#name, static_cast < int (*)()>(&GRPlaylog::name), static_cast < void (*)(int)>(&GRPlaylog::name) \
    }
    const IntProperty ints[] = {
        INT_PROPERTY(bootCount),
        INT_PROPERTY(maxStageNo),
        INT_PROPERTY(enemyDeadNum),
        INT_PROPERTY(mineoriteDeadNum),
        INT_PROPERTY(bossDeadNum),
        INT_PROPERTY(bossLeaveNum),
        INT_PROPERTY(collectHyperCoreNum),
        INT_PROPERTY(collectMermoryNum),
        INT_PROPERTY(collectModuleNum),
        INT_PROPERTY(collectSkillPointNum),
        INT_PROPERTY(maxCrewLevel),
        INT_PROPERTY(maxCrewUnlockNum),
        INT_PROPERTY(crewComboNum),
        INT_PROPERTY(totalMemoryLevelupNum),
        INT_PROPERTY(totalResetCaptainSkillNum),
        INT_PROPERTY(totalResetMemoryLevelNum),
        INT_PROPERTY(clearMissionNum),
        INT_PROPERTY(maxCaptainLevel),
        INT_PROPERTY(criticalHitNum),
        INT_PROPERTY(useCaptainCommandNum),
        INT_PROPERTY(useWarpNum),
        INT_PROPERTY(usePerkNum),
        INT_PROPERTY(recieveUFOPresentNum),
        INT_PROPERTY(snsUploadNum),
        INT_PROPERTY(loginDay),
        INT_PROPERTY(getMemoryByWarp),
        INT_PROPERTY(getSkillPointByWarp),
        INT_PROPERTY(openVIPMenuNum),
        INT_PROPERTY(doneReviewCount),
    };
#undef INT_PROPERTY
    struct BoolProperty {
        const char* name;
        bool (*get)();
        void (*set)(bool);
    };
#define BOOL_PROPERTY(name)                                                                                 \
    BoolProperty {                                                                                          \
#name, static_cast < bool (*)()>(&GRPlaylog::name), static_cast < void (*)(bool)>(&GRPlaylog::name) \
    }
    const BoolProperty bools[] = {
        BOOL_PROPERTY(doneIntro),
        BOOL_PROPERTY(doneEnemyTap),
        BOOL_PROPERTY(doneUFOTap),
        BOOL_PROPERTY(doneSpot),
        BOOL_PROPERTY(doneGuideSkillPoint),
        BOOL_PROPERTY(doneGuideModule),
        BOOL_PROPERTY(doneGuideMemory),
        BOOL_PROPERTY(doneGuideShipCommand),
        BOOL_PROPERTY(doneGuideMineralReward),
        BOOL_PROPERTY(doneGuideTapFever),
    };
#undef BOOL_PROPERTY

    SDPlaylog fresh;
    fresh.Reset();
    // Each property gets a value of its own, from 100 for bootCount to 128 for doneReviewCount, so
    // two fields swapped in Save or Load show up as well as a lost one.
    for (int i = 0; i < static_cast<int>(std::size(ints)); ++i) ints[i].set(100 + i);
    for (const BoolProperty& p : bools) p.set(true);
    GRPlaylog::playGameTime(TimeSpan(123'456'789));
    // The 7 extra ticks would be lost if the record kept the time any coarser than in ticks.
    GRPlaylog::firstBootTime(DateTime(2021, 2, 3).AddTicks(7));
    GRPlaylog::nextLoginDayTime(DateTime(2027, 1, 1));
    GRPlaylog::nextCrewRewardTime(DateTime(2027, 1, 2));
    GRPlaylog::nextModuleRewardTime(DateTime(2027, 1, 3));
    GRPlaylog::nextHyperCoreRewardTime(DateTime(2027, 1, 4));
    GRPlaylog::nextPerkRewardTime(DateTime(2027, 1, 5));
    // 1.5e20 is beyond a 64-bit integer, and 0.1 would change on a trip through float. Both are
    // compared exactly later, so they have to be stored as doubles.
    GRPlaylog::collectMineralNum(1.5e20);
    GRPlaylog::collectBatteryNum(0.1);
    GRPlaylog::collectCircuitNum(77);
    GRPlaylog::maxCrewAtk(9.75);
    // The first and the last of the eight flags, so a copy that stops one short at either end is
    // caught.
    GRPlaylog::recieveShopGifts()[0] = true;
    GRPlaylog::recieveShopGifts()[7] = true;

    SDPlaylog saved;
    saved.Save();
    // Reset on the other record clears the play log but leaves the saved record alone.
    fresh.Reset();
    // Proves that the play log was really cleared; otherwise the checks below could pass on values
    // left from before the save.
    ASSERT_EQ(GRPlaylog::bootCount(), 0);
    // Loading twice gives the same state as once.
    for (int pass = 0; pass < 2; ++pass) {
        saved.Load();
        for (int i = 0; i < static_cast<int>(std::size(ints)); ++i)
            EXPECT_EQ(ints[i].get(), 100 + i) << ints[i].name;
        for (const BoolProperty& p : bools) EXPECT_TRUE(p.get()) << p.name;
        EXPECT_EQ(GRPlaylog::playGameTime(), TimeSpan(123'456'789));
        EXPECT_EQ(GRPlaylog::firstBootTime(), DateTime(2021, 2, 3).AddTicks(7));
        // Not set by this test: Save stamps the record with the clock, which stands still here,
        // and Load brings that stamp back.
        EXPECT_EQ(GRPlaylog::lastGameTime(), CurrentTime());
        EXPECT_EQ(GRPlaylog::nextLoginDayTime(), DateTime(2027, 1, 1));
        EXPECT_EQ(GRPlaylog::nextCrewRewardTime(), DateTime(2027, 1, 2));
        EXPECT_EQ(GRPlaylog::nextModuleRewardTime(), DateTime(2027, 1, 3));
        EXPECT_EQ(GRPlaylog::nextHyperCoreRewardTime(), DateTime(2027, 1, 4));
        EXPECT_EQ(GRPlaylog::nextPerkRewardTime(), DateTime(2027, 1, 5));
        EXPECT_EQ(GRPlaylog::collectMineralNum(), 1.5e20);
        EXPECT_EQ(GRPlaylog::collectBatteryNum(), 0.1);
        EXPECT_EQ(GRPlaylog::collectCircuitNum(), 77);
        EXPECT_EQ(GRPlaylog::maxCrewAtk(), 9.75);
        const std::array<bool, 8> gifts = {true, false, false, false, false, false, false, true};
        EXPECT_EQ(GRPlaylog::recieveShopGifts(), gifts);
        EXPECT_EQ(GRPlaylog::getBatteryTime(), CurrentTime());
    }
}

}  // namespace
