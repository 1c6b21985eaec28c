// The row lookups of every table: by position, by enumeration value (row = value - 1) and by band,
// and the tables' own lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GDTestTables.h"
#include "data/CrewDataAccessor.h"

namespace {

using namespace zuGame;
using gdtest::Sample;

// A lookup answers the key of the row it found, or -1 for none.
using Lookup = std::function<int(int)>;

// One row of the table-driven test. An empty std::function converts to false, so a case built with
// nullptr skips that whole group of checks. The row count is read only in the index checks and
// lastMember only where byEnum is set, so the 0 given for counted tables is never compared.
struct LookupCase {
    const char* table;
    int rows;
    Lookup byIndex;  // none when the table has no lookup by position
    Lookup byEnum;   // none when the table has no lookup by enumeration
    int lastMember;  // the member of the last row (enumeration-keyed tables)
};

// The table is captured by reference and must outlive the returned lookup; the key function is
// copied. A null row becomes -1, so a key function must never yield -1 for a real row.
template <class Table, class KeyOf>
Lookup ByIndex(const Table& t, KeyOf key) {
    return [&t, key](int i) {
        const auto* row = t.GetData(i);
        return row == nullptr ? -1 : key(*row);
    };
}
template <class E, class Table, class KeyOf>
Lookup ByEnum(const Table& t, KeyOf key) {
    return [&t, key](int v) {
        // The cast lets plain numbers outside the enumeration reach the table, such as 0, -1 or
        // one past the last member. It also picks the enumeration overload of GetData over the one
        // by position.
        const auto* row = t.GetData(static_cast<E>(v));
        return row == nullptr ? -1 : key(*row);
    };
}
// Rows of counted tables have no key; their lookups answer 0 for a row.
constexpr auto kRow = [](const auto&) { return 0; };

// The counts are written out rather than read from the tables, so adding or dropping a sample row
// means updating its case here. For an enumeration-keyed table with a row per member, the row
// count and the last member are the same number.
std::vector<LookupCase> Cases() {
    const auto& s = Sample();
    // Generic, because each table's row has its own enumeration type; casting to int gives all of
    // them one comparable key.
    const auto type = [](const auto& row) { return static_cast<int>(row.type); };
    const auto nameType = [](const auto& row) { return static_cast<int>(row.nameType); };
    return {
        {"GDCaptainCommand", 7, nullptr, ByEnum<CaptainCommandDef>(s.captainCommand, type), 7},
        {"GDCaptainSkill", 18, ByIndex(s.captainSkill, type), nullptr, 18},
        {"GDCaptainModule", 76, nullptr,
         ByEnum<CaptainModuleNameDef>(s.captainModule,
                                      [](const auto& r) { return static_cast<int>(r.typeName); }),
         76},
        {"GDCrew", 25, ByIndex(s.crew, nameType), ByEnum<CrewNameDef>(s.crew, nameType), 25},
        {"GDCrewFriend", 25, ByIndex(s.crewFriend, nameType), ByEnum<CrewNameDef>(s.crewFriend, nameType),
         25},
        {"GDHyperCore", 20, ByIndex(s.hyperCore, type), ByEnum<HyperCoreTypeDef>(s.hyperCore, type), 20},
        {"GDPerk", 19, ByIndex(s.perk, [](const auto& r) { return static_cast<int>(r.name); }),
         ByEnum<PerkEffectNameDef>(s.perk, [](const auto& r) { return static_cast<int>(r.name); }), 19},
        {"GDShop", 8, ByIndex(s.shop, type), ByEnum<ShopItemTypeDef>(s.shop, type), 8},
        {"GDShopContainer", 8, ByIndex(s.shopContainer, type), ByEnum<ShopItemTypeDef>(s.shopContainer, type),
         8},
        {"GDAchievement", 20, ByIndex(s.achievement, type), ByEnum<AchievementTypeDef>(s.achievement, type),
         20},
        {"GDCrewJoinCost", 25, ByIndex(s.crewJoinCost, kRow), nullptr, 0},
        {"GDHyperCoreCost", 21, ByIndex(s.hyperCoreCost, kRow), nullptr, 0},
        {"GDDailyBonus", 15, ByIndex(s.dailyBonus, kRow), nullptr, 0},
    };
}

TEST(GDLookupTest, EveryTableAnswersNoneOutsideItsRows) {
    for (const LookupCase& c : Cases()) {
        SCOPED_TRACE(c.table);
        if (c.byEnum) {
            EXPECT_EQ(c.byEnum(0), -1) << "Unknown";
            EXPECT_EQ(c.byEnum(1), 1);
            EXPECT_EQ(c.byEnum(c.lastMember), c.lastMember) << "the last member gives the last row";
            EXPECT_EQ(c.byEnum(c.lastMember + 1), -1) << "one past the last member";
            EXPECT_EQ(c.byEnum(-1), -1);
        }
        if (c.byIndex) {
            EXPECT_EQ(c.byIndex(-1), -1);
            // Checks only that a row was found, since keyed tables answer the member here while
            // counted tables answer 0.
            EXPECT_NE(c.byIndex(0), -1);
            EXPECT_NE(c.byIndex(c.rows - 1), -1);
            EXPECT_EQ(c.byIndex(c.rows), -1);
            // The row at an index is the row of the member index + 1.
            if (c.byEnum) {
                // With the 25 crew rows, index 24 and member 25 must both answer key 25. This ties
                // the two lookups together, so an offset slip in either one shows up.
                EXPECT_EQ(c.byIndex(c.rows - 1), c.byEnum(c.lastMember));
            }
        }
    }
}

TEST(GDLookupTest, AliasesOfTheLastMemberFindTheLastRow) {
    const auto& s = Sample();
    // crew Max has the value of crew_025.
    EXPECT_EQ(s.crew.GetData(CrewNameDef::Max), s.crew.GetData(24));
    // The shortcut has to resolve Max to the same row as the row lookup does, while Unknown has no
    // row and answers the Unknown attack type.
    EXPECT_EQ(s.crew.GetAttackType(CrewNameDef::Max), s.crew.GetData(24)->attackType);
    EXPECT_EQ(s.crew.GetAttackType(CrewNameDef::Unknown), CrewAttackDef::Unknown);
    // HyperCore and achievement Max are one past the last.
    EXPECT_EQ(s.hyperCore.GetData(HyperCoreTypeDef::Max), nullptr);
    // Here Max is a bound and not a member with a row, the opposite of the crew enumeration above.
    // Code that treats Max alike for all tables would be wrong for one of them.
    EXPECT_EQ(s.achievement.GetData(AchievementTypeDef::Max), nullptr);
    EXPECT_EQ(s.captainCommand.GetData(CaptainCommandDef::CaptainCmd_FTL)->type,
              CaptainCommandDef::CaptainCmd_FTL);
}

TEST(GDLookupTest, ShortcutGettersOutsideTheTable) {
    const auto& cost = Sample().hyperCoreCost;
    // Positions count from 0, so with 21 rows the last valid one is 20 and the count itself is the
    // first position outside.
    const int rows = cost.GetDataCount();
    // The shortcuts do not share one answer for a missing row: the needed circuits give -1, while
    // the scrap amounts give 0. A caller can tell a missing row from a zero cost only with the
    // first.
    EXPECT_EQ(cost.GetNeedCircuitNum(rows), -1);
    EXPECT_EQ(cost.GetNeedCircuitNum(-1), -1);
    EXPECT_EQ(cost.GetScrapBatteryNum(rows), 0);
    EXPECT_EQ(cost.GetScrapCircuitNum(rows), 0);
    EXPECT_EQ(cost.GetNeedCircuitNum(0), cost.GetData(0)->buildCircuitNum);
    EXPECT_EQ(Sample().crewJoinCost.GetData(Sample().crewJoinCost.GetDataCount()), nullptr);
}

TEST(GDLookupTest, ShopFindsItemsByExactName) {
    const auto& shop = Sample().shop;
    const auto* gold = shop.GetData(ShopItemTypeDef::SI_Gold);
    ASSERT_NE(gold, nullptr);
    // Compares pointers, so the name lookup must return the very row held by the table and not an
    // equal one.
    EXPECT_EQ(shop.GetData(gold->name), gold);
    std::string upper = gold->name;
    // std::toupper is undefined for negative values other than EOF, which a plain char may hold,
    // hence the step through unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Guards the next check: a name with no lower-case letters would be unchanged by the loop, and
    // the lookup would rightly find it.
    ASSERT_NE(upper, gold->name);
    EXPECT_EQ(shop.GetData(upper), nullptr);
    EXPECT_EQ(shop.GetData(std::string("no such item")), nullptr);
}

TEST(GDLookupTest, BulletColours) {
    const auto& m = Sample().captainModule;
    const engine::Color first = m.GetBulletColor(CaptainModuleNameDef::Bullet_000);
    EXPECT_FLOAT_EQ(first.r, 255 / 255.0f);
    EXPECT_FLOAT_EQ(first.g, 168 / 255.0f);
    EXPECT_FLOAT_EQ(first.b, 148 / 255.0f);
    EXPECT_FLOAT_EQ(first.a, 1.0f);
    // Different bullets may share a colour. The check after it shows that this shared colour is
    // not just the fallback, which equals the colour of Bullet_000.
    EXPECT_EQ(m.GetBulletColor(CaptainModuleNameDef::Bullet_012),
              m.GetBulletColor(CaptainModuleNameDef::Bullet_006));
    EXPECT_NE(m.GetBulletColor(CaptainModuleNameDef::Bullet_012), first);
    // Modules that are not bullets, and Unknown, fall back to the first bullet's colour instead of
    // an empty one.
    EXPECT_EQ(m.GetBulletColor(CaptainModuleNameDef::Blaster_000), first);
    EXPECT_EQ(m.GetBulletColor(CaptainModuleNameDef::Head_000), first);
    EXPECT_EQ(m.GetBulletColor(CaptainModuleNameDef::Unknown), first);
    // Before the set-up every colour is zero.
    EXPECT_EQ(GDCaptainModule().GetBulletColor(CaptainModuleNameDef::Bullet_000), engine::Color::clear());
}

TEST(GDLookupTest, RandomPicksComeFromTheirPoolOnly) {
    const auto& m = Sample().captainModule;
    std::set<CaptainModuleNameDef> seen;
    // The draws are random, so each one is checked for category and rarity, and the modules seen
    // are gathered for the checks after the loop. Many draws make it very unlikely that a varied
    // pool shows one module only.
    for (int i = 0; i < 400; ++i) {
        const auto* row = m.GetRandomBlaster_Common();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->category, CaptainModuleCategoryDef::Blaster);
        EXPECT_EQ(row->rare, CaptainModuleRareDef::Common);
        seen.insert(row->typeName);
    }
    // Asks for at least two different modules, which rules out a draw stuck on one row; it does
    // not require that each module of the pool turned up.
    EXPECT_GT(seen.size(), 1u) << "the draw covers the pool";
    EXPECT_EQ(seen.count(CaptainModuleNameDef::Blaster_000), 0u) << "a module of rarity None is never drawn";
    // Before the set-up every pool is empty and a draw yields none.
    EXPECT_EQ(GDCaptainModule().GetRandomPouch_Legend(), nullptr);
}

class GDBandTest : public gdtest::TableFiles {};

TEST_F(GDBandTest, GrowScaleIsTheBandAtOrBelowTheLevel) {
    GDCaptainGrow grow;
    grow.Load(WriteText(
        "GDCaptainGrow",
        R"([{"Level":1,"Amount":2,"Total":2},{"Level":10,"Amount":1,"Total":3},{"Level":50,"Amount":2,"Total":5}])"));
    // Total is the scale, not Amount. Level 9 is still below the band starting at 10 and gets 2,
    // level 49 gets 3, and level 1000 stays on the last band. Level 0 lies below the first band
    // yet takes its scale.
    const std::pair<int, double> cases[] = {{0, 2}, {1, 2}, {9, 2}, {10, 3}, {49, 3}, {50, 5}, {1000, 5}};
    for (auto [level, scale] : cases) EXPECT_EQ(grow.GetGrowScale(level), scale) << level;
    // Each band count searched in turn.
    GDCrewGrow many;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    // The bands start at levels 1, 4, 7 and so on up to 109, with totals 1 to 37, so each total
    // names its band.
    for (int b = 0; b < 37; ++b) rows.push_back({{"Level", 1 + 3 * b}, {"Amount", 1}, {"Total", b + 1}});
    many.Load(Write("GDCrewGrow", rows));
    for (int level = 0; level < 120; ++level) {
        // The expected band is worked out without a search. Level 8 gives 7 / 3 = 2, the band
        // starting at 7, with total 3. Level 0 gives -1 / 3, which truncates to 0, and level 119
        // gives 39, cut to 36.
        const int band = std::min(36, std::max(0, (level - 1) / 3));
        EXPECT_EQ(many.GetGrowScale(level), band + 1) << level;
    }
}

TEST_F(GDBandTest, MemoryScaleIsOneBelowTheFirstBand) {
    GDCaptainMemory memory;
    memory.Load(WriteText("GDCaptainMemory",
                          R"([{"Level":1,"Amount":4,"Total":4},{"Level":10,"Amount":3,"Total":7}])"));
    // Unlike the grow tables, which give the first band's scale here, a memory table answers a
    // neutral 1 until its first band is reached.
    EXPECT_EQ(memory.GetGrowScale(0), 1);
    EXPECT_EQ(memory.GetGrowScale(5), 4);
    EXPECT_EQ(memory.GetGrowScale(10), 7);
    EXPECT_EQ(memory.GetGrowScale(500), 7);
    EXPECT_EQ(GDCrewMemory().GetGrowScale(3), 1) << "an empty table";
}

TEST(CrewDataAccessorTest, BaseAttackRoundsHalvesToEven) {
    GDCrew::Data row;
    row.baseDps = 10;
    row.baseScale = 1.5;
    CrewDataAccessor crew;
    // The accessor holds a pointer to the local row, so the later changes to the row take effect
    // without setting it again.
    crew.gdData = &row;
    crew.growScale = 2;
    // At levels 0 and 1 the result is the plain product 10 * 1.5 = 15; growth shows only at level
    // 3.
    const std::pair<int, double> cases[] = {{0, 15}, {1, 15}, {3, 21}};
    for (auto [level, atk] : cases) {
        crew.level = level;
        EXPECT_EQ(crew.baseAtk(), atk) << level;
    }
    row.baseDps = 2.5;
    row.baseScale = 1;
    crew.level = 1;
    // The pair of halves pins the rounding: 2.5 goes down to 2 and 3.5 goes up to 4. Rounding
    // halves up would give 3 for the first, and truncating would give 3 for the second.
    EXPECT_EQ(crew.baseAtk(), 2);
    row.baseDps = 3.5;
    EXPECT_EQ(crew.baseAtk(), 4);
}

// A colour index the row lacks (a broken save, a swatch past the two looks) takes the first look.
TEST(GDLookupTest, CrewLooksOutsideTheRowsVariantsAreItsFirst) {
    GDCrew::Data row;
    row.skins = {"skin_a", "skin_b"};
    row.icons = {"icon_a", "icon_b"};
    // Index 2 is the first one past the two looks and must give the first look, not the nearest
    // one, so clamping to the last would fail here.
    const std::pair<int, const char*> cases[] = {{0, "a"}, {1, "b"}, {2, "a"}, {7, "a"}, {-1, "a"}};
    for (auto [index, look] : cases) {
        EXPECT_EQ(row.SkinOf(index), std::string("skin_") + look) << index;
        EXPECT_EQ(row.IconOf(index), std::string("icon_") + look) << index;
    }
}

}  // namespace
