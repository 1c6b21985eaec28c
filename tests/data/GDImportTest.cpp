// The JSON import of the tables: field conventions, and broken files failing with the file, row and
// key named while the table keeps the rows it had.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>

#include "CaseName.h"
#include "GDTestTables.h"
#include "framework/zuGDBase.h"

namespace {

using namespace zuGame;
using Json = nlohmann::ordered_json;

// Shared by the import tests. The sample tables are the known good input, and each test changes
// one in memory, writes it as a scratch file and loads that, so every case goes through the real
// path from file to table.
class GDImportTest : public gdtest::TableFiles {
protected:
    // The sample table with one change, written as a scratch file.
    std::string Changed(const std::string& table, const std::function<void(Json&)>& change) const {
        // Read anew on each call, so a change made for one case never reaches the next.
        Json json = gdtest::ReadSample(table);
        change(json);
        return Write(table, json);
    }
    // Loads the changed sample into a new table. It is for changes the import should accept: a
    // refusal leaves as an exception and fails the calling test.
    template <class Table>
    Table LoadChanged(const std::string& table, const std::function<void(Json&)>& change) const {
        Table t;
        t.Load(Changed(table, change));
        return t;
    }
};

TEST_F(GDImportTest, CommonKeysAreExactAndTextsWaitForTheSetUp) {
    Json json = gdtest::ReadSample("GDCommon");
    // Finds the record by name, so the test does not depend on where it stands in the sample.
    for (auto& record : json) {
        if (record["Name"] == "BaseEnergyRecoverSecond") record["Value"] = 30;
    }
    // Near misses of real keys set nothing.
    json.insert(json.begin(), Json{{"Name", "CrewMemoryMaxLevel"}, {"Value", 1}});
    // These stand before the genuine records, so the import has to pass over them and read on.
    // Their Value of 1 would show in the comparisons below if a near miss or a lower-case spelling
    // were taken.
    json.insert(json.begin(), Json{{"Name", "BossBattleTimeSecond"}, {"Value", 1}});
    json.insert(json.begin(), Json{{"Name", "captainmaxlevel"}, {"Value", 1}});
    GDCommon common;
    common.Load(Write("GDCommon", json));
    // Compared with the untouched sample, as the real records are still in the file and must have
    // been read.
    EXPECT_EQ(common.crewMemoryMaxLevel(), gdtest::Sample().common.crewMemoryMaxLevel());
    EXPECT_EQ(common.bossBattleTimeSecond(), gdtest::Sample().common.bossBattleTimeSecond());
    EXPECT_EQ(common.captainMaxLevel(), gdtest::Sample().common.captainMaxLevel());
    EXPECT_EQ(common.baseEnergyRecoverSecond(), 30.0f);
    // Load fills the numbers only; the display texts stay empty until Initialize builds them from
    // those numbers.
    EXPECT_EQ(common.strBaseEnergyRecoverSecond(), "");
    EXPECT_EQ(common.strCanWarpStageNo(), "");
    common.Initialize();
    // The number is a float, yet its text has no decimals.
    EXPECT_EQ(common.strBaseEnergyRecoverSecond(), "30");
    EXPECT_EQ(common.strCanWarpStageNo(), std::to_string(common.canWarpStageNo()));
}

// A key given twice would keep one of its values without a word: refused, naming the table, the
// row and the key.
TEST_F(GDImportTest, CommonKeyGivenTwiceIsRefused) {
    Json json = gdtest::ReadSample("GDCommon");
    // Appended after the sample's rows 0 to 24, so it becomes row 25; the first record with this
    // name is row 6. Rows are counted from 0 in the messages.
    json.push_back(Json{{"Name", "CrewMaxMemoryLevel"}, {"Value", 1}});
    GDCommon common;
    try {
        common.Load(Write("GDCommon", json));
        // Reached only when Load did not throw; without it the test would pass over a duplicate
        // that was accepted.
        ADD_FAILURE() << "a key given twice was taken";
    } catch (const zuSystem::zuDataLoadError& e) {
        const std::string what = e.what();
        EXPECT_NE(
            what.find("GDCommon.json: row 25, key \"Name\": \"CrewMaxMemoryLevel\" is given again (first in "
                      "row 6)"),
            std::string::npos)
            << what;
    }
    // This table was never loaded before, so unchanged means equal to a newly made GDCommon.
    EXPECT_EQ(common.crewMemoryMaxLevel(), GDCommon().crewMemoryMaxLevel())
        << "a refused table changed nothing";
}

TEST_F(GDImportTest, CommonConstantWithoutRecordKeepsItsValue) {
    // Copies all records but one, which leaves the rest in their order.
    Json json = Json::array();
    for (const auto& record : gdtest::ReadSample("GDCommon")) {
        if (record["Name"] != "CaptainModuleMaxNum") json.push_back(record);
    }
    GDCommon common;
    common.Load(Write("GDCommon", json));
    // 99 is what the table holds when no record sets this constant. Other constants may not be
    // left out: the broken cases below refuse a file without BossBattleSecond or MineoriteChance.
    EXPECT_EQ(common.captainModuleMaxNum(), 99);
}

TEST_F(GDImportTest, FieldConventions) {
    // Enumeration names ignore case.
    const auto crew = LoadChanged<GDCrew>("GDCrew", [](Json& j) {
        // The upper-case key still finds crew_003, while `name` keeps the spelling of the file.
        j[2]["Key"] = "CREW_003";
        j[2]["AttackType"] = "rAnGeD";
        j[2]["InitHighLevel"] = 2;
    });
    EXPECT_EQ(crew.GetData(2)->nameType, CrewNameDef::crew_003);
    EXPECT_EQ(crew.GetData(2)->name, "CREW_003");
    EXPECT_EQ(crew.GetData(2)->attackType, CrewAttackDef::Ranged);
    EXPECT_FALSE(crew.GetData(2)->initialLevelHigh) << "only the number 1 sets the flag";

    // The letter scales the amount: 2.5K is 2500. The display text is made from that number, so it
    // reads 2.50K and not the 2.5K of the file.
    const auto join =
        LoadChanged<GDCrewJoinCost>("GDCrewJoinCost", [](Json& j) { j[4]["Mineral"] = "2.5K"; });
    EXPECT_EQ(join.GetData(4)->needMineral, 2500);
    EXPECT_EQ(join.GetData(4)->strNeedMineral, "2.50K");

    const auto achievement =
        LoadChanged<GDAchievement>("GDAchievement", [](Json& j) { j[0]["Lv3"]["Value"] = "2.5M"; });
    // Lv3 lands at index 2, since the levels are stored from 0; 2.5M is 2.5e6.
    EXPECT_EQ(achievement.GetData(AchievementTypeDef::EnemyKill)->valueArray[2], 2.5e6);
    EXPECT_EQ(achievement.GetData(AchievementTypeDef::EnemyKill)->strBatteryArray[2],
              std::to_string(achievement.GetData(AchievementTypeDef::EnemyKill)->batteryArray[2]));

    // Taken from the unchanged sample: the large icon's name is not a field of its own but the
    // icon name with _l added.
    const auto module = gdtest::Sample().captainModule.GetData(CaptainModuleNameDef::Head_003);
    EXPECT_EQ(module->iconLargeName, module->iconName + "_l");
    EXPECT_EQ(module->name, "Head_003");
}

TEST_F(GDImportTest, CaptainSkillLeadsAndLevels) {
    const auto skills = LoadChanged<GDCaptainSkill>("GDCaptainSkill", [](Json& j) {
        // Row 16 is given a single lead and row 17 a skill without levels. Row 0 is left alone and
        // shows the case of three leads.
        j[16]["Lead"] = {{"skill1", "CS_PreciseShot"}};
        j[17]["Level"]["Value"] = Json::array();
        j[17]["Level"]["Cost"] = Json::array();
    });
    EXPECT_EQ(skills.GetData(0)->maxLeadSkillNum, 3);
    ASSERT_EQ(skills.GetData(0)->leadSkills.size(), 3u);
    EXPECT_EQ(skills.GetData(0)->leadSkills[1], CaptainSkillEffectDef::CS_Prediction);
    EXPECT_EQ(skills.GetData(16)->maxLeadSkillNum, 1);
    // The number of levels follows from the arrays, so empty ones mean a maximum of 0 and are
    // accepted as long as both are empty.
    EXPECT_EQ(skills.GetData(17)->maxSkillLevel, 0);
    EXPECT_TRUE(skills.GetData(17)->valueArray.empty());
    EXPECT_TRUE(skills.GetData(17)->costArray.empty());
    EXPECT_EQ(skills.GetData(17)->maxLeadSkillNum, 0);
}

TEST_F(GDImportTest, FriendshipsFillShortArraysAndKeepMembersWithoutFriends) {
    const auto friends = LoadChanged<GDCrewFriend>("GDCrewFriend", [](Json& j) {
        // The names set how many friends a member has. Here two names remain while one unlock
        // level and no values are given, so the second friend gets the fillers: -1 for the level
        // and 0 for the value.
        j[0]["Friend"]["UnlockLevel"] = Json::array({40});
        j[0]["Friend"]["Value"] = Json::array();
        // No names at all: the member keeps a row with a count of 0. Dropping the row would leave
        // 24 and could shift the members after it, which the last two checks guard against.
        j[5]["Friend"]["crewName"] = Json::array();
    });
    const auto* first = friends.GetData(CrewNameDef::crew_001);
    ASSERT_EQ(first->count(), 2);
    EXPECT_EQ(first->friendData[0].unlockLevel, 40);
    EXPECT_EQ(first->friendData[1].unlockLevel, -1);
    EXPECT_EQ(first->friendData[1].effectValue, 0);
    EXPECT_EQ(friends.GetDataCount(), 25);
    EXPECT_EQ(friends.GetData(CrewNameDef::crew_006)->count(), 0);
    EXPECT_EQ(friends.GetData(CrewNameDef::crew_007)->nameType, CrewNameDef::crew_007);
}

TEST_F(GDImportTest, ShopRowsAndContainerBands) {
    const auto shop = LoadChanged<GDShop>("GDShop", [](Json& j) {
        // An empty type is accepted and reads as Unknown, whereas a row with no Type at all is
        // refused in the broken cases.
        j[7]["Type"] = "";
        j[0]["Cost"]["Battery"] = 150;
    });
    EXPECT_EQ(shop.GetData(7)->type, ShopItemTypeDef::Unknown);
    // The price is stored as a float, and its text again shows no decimals.
    EXPECT_EQ(shop.GetData(0)->batteryCost, 150.0f);
    EXPECT_EQ(shop.GetData(0)->strBatteryCost, "150");

    const auto containers =
        LoadChanged<GDShopContainer>("GDShopContainer", [](Json& j) { j[0]["Perk"][1] = -1; });
    const auto& band = containers.GetData(ShopItemTypeDef::SI_Bronze)->containerData[1];
    EXPECT_EQ(band.perkNum, 0) << "the six counts take -1 as 0; a negative cost is refused";
    EXPECT_EQ(band.strPerkNum, "0");
    // An item type without bands still answers a usable entry, with an empty list.
    EXPECT_TRUE(containers.GetData(ShopItemTypeDef::SI_SkillPoint)->containerData.empty());
}

// A broken file names the file, the row and the key, and the table keeps the rows it had.
struct BrokenCase {
    // Becomes the test's name by way of CaseName, and opens the failure messages.
    const char* what;
    // Picks the sample to change, the scratch file's name and the loader in LoadOverAny, so it
    // must be one of the names listed there.
    const char* table;
    std::function<void(Json&)> change;  // applied to the sample; none for a file of `text`
    const char* text;                   // the whole file when there is no change
    // Counted from 0. With -1 the test does not look for a row in the message at all.
    int row;                            // -1 when the fault is in the file as a whole
    // Searched for as a plain piece of the message, so it may hold more than a key: some cases
    // give the reason too, such as "19 rows, expected 20".
    const char* key;                    // expected in the message
};

// Built on GDImportTest for its Changed helper; each BrokenCase row becomes one test.
class GDBrokenFileTest : public GDImportTest, public ::testing::WithParamInterface<BrokenCase> {};

// What identifies a table's rows: their number and where the first lives (an import that replaced
// or appended rows changes it).
template <class Table>
std::string Fingerprint(const Table& t) {
    std::ostringstream out;
    // The tables share no common way to be read, so the first branch whose calls compile for this
    // type is taken and the others are discarded at compile time. A table that fits none of them
    // fails to build rather than going unchecked.
    if constexpr (requires { t.growList(); }) {
        // The address of the list's storage is part of the print, so a list rebuilt with equal
        // values still counts as changed.
        out << t.growList().size() << ':' << t.growList().data();
    } else if constexpr (requires { t.GetData(0); }) {
        out << t.GetDataCount() << ':' << t.GetData(0);
    } else if constexpr (std::is_same_v<Table, GDCaptainCommand>) {
        // This table and the next are looked up by an enumeration value, so a named member stands
        // in for row 0.
        out << t.GetDataCount() << ':' << t.GetData(CaptainCommandDef::CaptainCmd_MotherShipAttack);
    } else if constexpr (std::is_same_v<Table, GDCaptainModule>) {
        out << t.GetDataCount() << ':' << t.GetData(CaptainModuleNameDef::Blaster_000);
    } else if constexpr (std::is_same_v<Table, GDCommon>) {
        // GDCommon has constants instead of rows; three of them stand for the whole.
        out << t.captainMaxLevel() << ':' << t.captainSkillResetBatteryCost() << ':'
            << t.baseEnergyRecoverSecond();
    } else {
        // What is left are tables of level bands: their number and the scales at a very low and a
        // very high level.
        out << t.GetDataCount() << ':' << t.GetGrowScale(1) << ':' << t.GetGrowScale(100000);
    }
    return out.str();
}

// Imports the broken file into a table that holds the sample rows; answers the error and whether
// the table still holds exactly those rows.
template <class Table>
std::pair<std::string, bool> LoadOver(const std::string& table, const std::string& path) {
    // Starts from a good table, because an empty one could not show that rows were lost.
    Table t = gdtest::LoadSample<Table>(table);
    // Taken before the import and compared after it, on the same object, since addresses are part
    // of it.
    const std::string before = Fingerprint(t);
    std::string error;
    try {
        t.Load(path);
    } catch (const zuSystem::zuDataLoadError& e) {
        error = e.what();
    }
    // An empty error means that the import went through, which the caller treats as a failure.
    return {error, Fingerprint(t) == before};
}

// Turns the table name of a case into the C++ type, since a test parameter cannot carry a type. A
// case for another table needs a line here as well.
std::pair<std::string, bool> LoadOverAny(const std::string& table, const std::string& path) {
    if (table == "GDCommon") return LoadOver<GDCommon>(table, path);
    if (table == "GDCrew") return LoadOver<GDCrew>(table, path);
    if (table == "GDCaptainCommand") return LoadOver<GDCaptainCommand>(table, path);
    if (table == "GDCaptainSkill") return LoadOver<GDCaptainSkill>(table, path);
    if (table == "GDPerk") return LoadOver<GDPerk>(table, path);
    if (table == "GDHyperCore") return LoadOver<GDHyperCore>(table, path);
    if (table == "GDCrewGrow") return LoadOver<GDCrewGrow>(table, path);
    if (table == "GDCaptainMemory") return LoadOver<GDCaptainMemory>(table, path);
    if (table == "GDDailyBonus") return LoadOver<GDDailyBonus>(table, path);
    if (table == "GDShopContainer") return LoadOver<GDShopContainer>(table, path);
    if (table == "GDCrewJoinCost") return LoadOver<GDCrewJoinCost>(table, path);
    if (table == "GDShop") return LoadOver<GDShop>(table, path);
    if (table == "GDCrewFriend") return LoadOver<GDCrewFriend>(table, path);
    if (table == "GDCaptainModule") return LoadOver<GDCaptainModule>(table, path);
    if (table == "GDAchievement") return LoadOver<GDAchievement>(table, path);
    if (table == "GDHyperCoreCost") return LoadOver<GDHyperCoreCost>(table, path);
    ADD_FAILURE() << "no loader for " << table;
    // An empty error and false, so the calling test stops at its first check too.
    return {};
}

TEST_P(GDBrokenFileTest, FailsNamingFileRowAndKeyAndKeepsTheTable) {
    const BrokenCase& c = GetParam();
    std::string path;
    // The case's fields decide the source in this order: a change to the sample, then a text used
    // as the whole file, and with neither a path where no file was written.
    if (c.change) {
        path = Changed(c.table, c.change);
    } else if (c.text != nullptr) {
        path = WriteText(c.table, c.text);
    } else {
        // The path is still needed, as the message has to name the file that could not be opened.
        path = dir() + "/missing.json";
    }
    const auto [error, kept] = LoadOverAny(c.table, path);
    // Checked first and fatally: without an error there is no message to search below.
    ASSERT_FALSE(error.empty()) << c.what << ": the import did not fail";
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // Faults of the whole file, such as malformed JSON or a wrong number of rows, belong to no
    // row.
    if (c.row >= 0) {
        EXPECT_NE(error.find("row " + std::to_string(c.row)), std::string::npos) << error;
    }
    EXPECT_NE(error.find(c.key), std::string::npos) << error;
    // Checked for every case, so an import must not store anything until the whole file has
    // passed.
    EXPECT_TRUE(kept) << c.what << ": the table lost its rows";
}

// Which row is blamed depends on the rule broken. Where each row has a fixed place, swapping 3 and
// 4 fails at row 3, the first that is wrong. Where each level must only exceed the one before,
// swapping 2 and 3 fails at row 3, the first that is too low.
const auto swapRows = [](int a, int b) { return [a, b](Json& j) { std::swap(j[a], j[b]); }; };
// The sample GDCommon with one constant set to `value`, or without its record.
const auto setCommon = [](const char* name, double value) {
    // Keeps the pointer to the name, not a copy, so it has to be given a string literal: the
    // change runs long after this call has returned.
    return [name, value](Json& j) {
        for (auto& r : j)
            if (r["Name"] == name) r["Value"] = value;
    };
};
// The counterpart of setCommon, for constants that must have a record; the expected row is -1
// because a record that is not there has no row.
const auto dropCommon = [](const char* name) {
    return [name](Json& j) {
        // Erasing moves the next record to index i, which the loop then steps over. That is enough
        // here, as a name stands in the table only once.
        for (std::size_t i = 0; i < j.size(); ++i)
            if (j[i]["Name"] == name) j.erase(i);
    };
};

// Each row gives one fault with the row and text its message must hold, so the row numbers depend
// on the order of the sample files: a record moved in GDCommon means new numbers here. Some pairs
// mark a limit from both sides. A container count of -1 is accepted and read as 0, while -2 is
// refused, and a count of 1000000000 fails against the limit of 100. The raw texts serve faults
// that a parsed Json object cannot hold, such as repeated members or 1e400.
INSTANTIATE_TEST_SUITE_P(
    Files, GDBrokenFileTest,
    ::testing::Values(
        BrokenCase{"a missing number", "GDCrew", [](Json& j) { j[3]["Level"].erase("Max"); }, nullptr, 3,
                   "\"Level/Max\": missing"},
        BrokenCase{"a missing text", "GDShop", [](Json& j) { j[6].erase("Type"); }, nullptr, 6,
                   "\"Type\": missing"},
        BrokenCase{"a missing amount", "GDCrewJoinCost", [](Json& j) { j[2].erase("Mineral"); }, nullptr, 2,
                   "\"Mineral\": missing"},
        BrokenCase{"a negative cost", "GDPerk", [](Json& j) { j[1]["Cost"] = -5; }, nullptr, 1,
                   "\"Cost\": must not be negative"},
        BrokenCase{"a negative reward", "GDDailyBonus", [](Json& j) { j[4]["Value"] = -1; }, nullptr, 4,
                   "\"Value\": must not be negative"},
        BrokenCase{"a negative big amount", "GDCrew", [](Json& j) { j[2]["Coin"] = "-3K"; }, nullptr, 2,
                   "\"Coin\": must not be negative"},
        BrokenCase{"a negative amount in an array", "GDCaptainCommand",
                   [](Json& j) { j[1]["Level"]["Sp"][2] = -1; }, nullptr, 1, "Level/Sp[2]"},
        BrokenCase{"a negative container cost", "GDShopContainer", [](Json& j) { j[0]["Cost"][1] = -1; },
                   nullptr, 0, "Cost[1]"},
        BrokenCase{"a negative circuit count", "GDHyperCoreCost",
                   [](Json& j) { j[0]["BuildCircuitNum"] = -2; }, nullptr, 0, "\"BuildCircuitNum\""},
        BrokenCase{"bad enumeration name", "GDCrew", [](Json& j) { j[3]["AttackType"] = "Mele"; }, nullptr, 3,
                   "\"AttackType\""},
        BrokenCase{"bad big amount", "GDCrew", [](Json& j) { j[5]["Coin"] = "12Q"; }, nullptr, 5, "\"Coin\""},
        BrokenCase{"bad amount in an array", "GDCaptainCommand",
                   [](Json& j) { j[2]["Level"]["Money"][4] = "abc"; }, nullptr, 2, "Level/Money[4]"},
        BrokenCase{"amount that is a number, not short text", "GDAchievement",
                   [](Json& j) { j[1]["Lv2"]["Value"] = 100; }, nullptr, 1, "Lv2/Value"},
        BrokenCase{"rows out of enumeration order", "GDPerk", swapRows(3, 4), nullptr, 3, "\"Name\""},
        BrokenCase{"a member without its row", "GDHyperCore", [](Json& j) { j.erase(j.size() - 1); }, nullptr,
                   -1, "19 rows, expected 20"},
        BrokenCase{"a level array shorter than MaxLevel", "GDCaptainCommand",
                   [](Json& j) { j[1]["Level"]["Sp"].erase(0); }, nullptr, 1, "Level/Sp"},
        BrokenCase{"skill costs shorter than the levels", "GDCaptainSkill",
                   [](Json& j) { j[4]["Level"]["Cost"].erase(0); }, nullptr, 4, "Level/Cost"},
        BrokenCase{"text where a number belongs", "GDCaptainSkill",
                   [](Json& j) { j[0]["Level"]["Cost"][0] = "one"; }, nullptr, 0, "Level/Cost[0]"},
        BrokenCase{"a fraction where a whole number belongs", "GDHyperCore",
                   [](Json& j) { j[0]["MaxLevel"] = 2.5; }, nullptr, 0, "\"MaxLevel\""},
        BrokenCase{"lead entries with a gap", "GDCaptainSkill",
                   [](Json& j) {
                       // The numbering has to run without gaps. With skill1 and skill3 present,
                       // the message names the absent skill2 and not the entry after the gap.
                       j[0]["Lead"] = {{"skill1", "CS_InnFighter"}, {"skill3", "CS_Sniping"}};
                   },
                   nullptr, 0, "Lead/skill2"},
        BrokenCase{"a lead to an earlier skill", "GDCaptainSkill",
                   [](Json& j) {
                       // A lead may not point back to a skill that stands before its own row; the
                       // name itself is valid, so only its position is at fault.
                       j[3]["Lead"] = {{"skill1", "CS_StarStorm"}};
                   },
                   nullptr, 3, "Lead/skill1"},
        BrokenCase{"bands out of order", "GDCrewGrow", swapRows(2, 3), nullptr, 3, "\"Level\""},
        BrokenCase{"no bands", "GDCaptainMemory", nullptr, "[]", -1, "no level bands"},
        BrokenCase{"a first band above level 1", "GDCaptainMemory", [](Json& j) { j[0]["Level"] = 2; },
                   nullptr, 0, "\"Level\""},
        BrokenCase{"a divisor of 0", "GDCommon",
                   [](Json& j) {
                       // 0 is a proper number, refused only because this constant is used as a
                       // divisor. The record is found by name, and the 9 expected below is its
                       // place in the sample.
                       for (auto& r : j)
                           if (r["Name"] == "BaseEnergyRecoverSecond") r["Value"] = 0;
                   },
                   nullptr, 9, "BaseEnergyRecoverSecond"},
        // Values no rule can use, and constants the rules read without a record.
        BrokenCase{"a boss time of 0", "GDCommon", setCommon("BossBattleSecond", 0), nullptr, 20,
                   "BossBattleSecond is 0; it must be a whole number from 1 to 1000000"},
        BrokenCase{"a negative boss time", "GDCommon", setCommon("BossBattleSecond", -30), nullptr, 20,
                   "BossBattleSecond is -30"},
        BrokenCase{"no stages", "GDCommon", setCommon("StageMaxCount", 0), nullptr, 14, "StageMaxCount is 0"},
        BrokenCase{"a chance above 100 percent", "GDCommon", setCommon("BaseCriticalChance", 101), nullptr, 12,
                   "from 0 to 100"},
        BrokenCase{"a discount above the whole cost", "GDCommon", setCommon("DiscountNeedCircuitScale", 150),
                   nullptr, 23, "DiscountNeedCircuitScale is 150"},
        BrokenCase{"no interval between the ship's shots", "GDCommon",
                   setCommon("CaptainBaseAttackPerSecond", 0), nullptr, 1, "a number above 0"},
        BrokenCase{"a critical hit weaker than a plain one", "GDCommon", setCommon("BaseCriticalDamage", 0),
                   nullptr, 13, "BaseCriticalDamage is 0"},
        BrokenCase{"a count past the limit", "GDCommon", setCommon("UFODropBatteryNum", 2000000), nullptr, 19,
                   "UFODropBatteryNum is 2000000"},
        BrokenCase{"a warp stage past the last stage", "GDCommon", setCommon("CanWarpStageNo", 5000), nullptr,
                   22, "must not be above StageMaxCount (2001)"},
        BrokenCase{"the boss time left out", "GDCommon", dropCommon("BossBattleSecond"), nullptr, -1,
                   "no record for BossBattleSecond, which the rules read"},
        BrokenCase{"the mineorite chance left out", "GDCommon", dropCommon("MineoriteChance"), nullptr, -1,
                   "no record for MineoriteChance"},
        BrokenCase{"a command that heals", "GDCaptainCommand", [](Json& j) { j[3]["Level"]["Value"][1] = -2; },
                   nullptr, 3, "\"Level/Value[1]\": must not be negative (it is -2)"},
        BrokenCase{"a negative skill value", "GDCaptainSkill", [](Json& j) { j[2]["Level"]["Value"][0] = -5; },
                   nullptr, 2, "Level/Value[0]"},
        BrokenCase{"a negative capsule value", "GDPerk", [](Json& j) { j[0]["Effect"]["Value"] = -1; }, nullptr,
                   0, "Effect/Value"},
        BrokenCase{"a negative crew skill value", "GDCrew", [](Json& j) { j[1]["Skill"]["Value"][0] = -10; },
                   nullptr, 1, "Skill/Value[0]"},
        BrokenCase{"a friendship that weakens", "GDCrewFriend", [](Json& j) { j[0]["Friend"]["Value"][0] = -200; },
                   nullptr, 0, "Friend/Value[0]"},
        BrokenCase{"a negative growth scale", "GDCrewGrow", [](Json& j) { j[1]["Total"] = -1.5; }, nullptr, 1,
                   "\"Total\": must not be negative (it is -1.5)"},
        BrokenCase{"a container of a billion modules", "GDShopContainer",
                   [](Json& j) { j[2]["Module"]["Normal"][1] = 1000000000; }, nullptr, 2,
                   "Module/Normal[1]\": must be -1 or a count from 0 to 100 (it is 1000000000)"},
        BrokenCase{"a container count below -1", "GDShopContainer", [](Json& j) { j[0]["SkillPoint"][0] = -2; },
                   nullptr, 0, "SkillPoint[0]"},
        BrokenCase{"a constant that is no number", "GDCommon",
                   [](Json& j) {
                       // Row 0 is valid and is read before the bad row 3, so an import that stored
                       // values as it went would already have taken the 5000 when it failed.
                       j[0]["Value"] = 5000;  // an earlier change that must not stay behind
                       j[3]["Value"] = "ten";
                   },
                   nullptr, 3, "\"Value\""},
        BrokenCase{"a short login cycle", "GDDailyBonus", [](Json& j) { j.erase(j.size() - 1); }, nullptr, -1,
                   "14 rows"},
        BrokenCase{"container arrays of unequal length", "GDShopContainer",
                   [](Json& j) { j[0]["Perk"].erase(0); }, nullptr, 0, "\"Perk\""},
        BrokenCase{"container bands out of order", "GDShopContainer",
                   [](Json& j) { j[1]["StageNo"][2] = 50; }, nullptr, 1, "StageNo[2]"},
        BrokenCase{"crew skill arrays of unequal length", "GDCrew",
                   [](Json& j) { j[0]["Skill"]["Value"].erase(0); }, nullptr, 0, "Skill/Value"},
        BrokenCase{"a join at level 0", "GDCrewJoinCost", [](Json& j) { j[7]["Level"] = 0; }, nullptr, 7,
                   "\"Level\""},
        BrokenCase{"a perk without an effect kind", "GDPerk", [](Json& j) { j[2]["Type"] = "Unknown"; },
                   nullptr, 2, "\"Type\""},
        BrokenCase{"a shop type in the wrong row", "GDShop", swapRows(0, 1), nullptr, 0, "\"Type\""},
        BrokenCase{"a friend who is no crew member", "GDCrewFriend",
                   [](Json& j) { j[0]["Friend"]["crewName"][0] = "Unknown"; }, nullptr, 0,
                   "Friend/crewName[0]"},
        BrokenCase{"a missing enumeration name", "GDCaptainModule", [](Json& j) { j[9].erase("Rare"); },
                   nullptr, 9, "\"Rare\""},
        BrokenCase{"a nested key under a non-object", "GDCaptainModule",
                   [](Json& j) { j[1]["Increment"] = 3; }, nullptr, 1, "Increment"},
        BrokenCase{"a row that is no object", "GDShop", [](Json& j) { j[2] = 5; }, nullptr, 2, "object"},
        BrokenCase{"malformed JSON", "GDCrew", nullptr, "[{\"Key\": \"crew_001\",", -1, "malformed JSON"},
        BrokenCase{"a root that holds no rows", "GDPerk", nullptr, "42", -1, "root"},
        BrokenCase{"a row name given twice", "GDCrewJoinCost", nullptr,
                   R"({"r0": {"Level": 1, "NeedMineral": "100"}, "r1": {"Level": 1, "NeedMineral": "200"},
                       "r1": {"Level": 1, "NeedMineral": "300"}})",
                   2, "\"r1\" is given twice"},
        BrokenCase{"a key given twice in a row", "GDCrewJoinCost", nullptr,
                   R"([{"Level": 1, "NeedMineral": "100", "NeedMineral": "1aa"}])", 0,
                   "\"NeedMineral\" is given twice"},
        // The parser itself refuses these, before any row is read.
        BrokenCase{
            "a constant beyond the double range", "GDCommon", nullptr,
            R"([{"Name": "CaptainMaxLevel", "Value": 100}, {"Name": "BaseEnergyRecoverSecond", "Value": 1e400}])",
            1, "key \"Value\": a number outside the double range"},
        BrokenCase{"a member with an empty name, given twice", "GDCaptainCommand", nullptr,
                   R"([{"Key": "a", "Level": {"": 1, "": 2}}])", 0,
                   "key \"Level/\": the member \"\" is given twice"},
        BrokenCase{"the first of two repeated members", "GDCaptainCommand", nullptr,
                   R"([{"Key": "a", "Level": {"Sp": [1], "Sp": [2]}}, {"Key": "b", "Key": "c"}])", 0,
                   "key \"Level/Sp\": the member \"Sp\" is given twice"},
        BrokenCase{"a number beyond the double range under an empty name", "GDCaptainCommand", nullptr,
                   R"([{"Key": "a", "Level": {"": {"Sp": [1e400]}}}])", 0, "key \"Level//Sp[0]\""},
        BrokenCase{"an array element beyond the double range", "GDCaptainCommand", nullptr,
                   R"([{"Key": "a"}, {"Key": "b", "Level": {"Sp": [1, 2], "Money": ["1", -1e999]}}])", 1,
                   "key \"Level/Money[1]\""},
        BrokenCase{"a named row beyond the double range", "GDCrewJoinCost", nullptr,
                   R"({"r0": {"Level": 1}, "r1": {"Level": 2, "Cost": {"Steps": [[0, 1e400]]}}})", 1,
                   "key \"Cost/Steps[0][1]\""},
        BrokenCase{"a document that is one number beyond the double range", "GDPerk", nullptr, "1e400", -1,
                   "outside the double range"},
        BrokenCase{"a missing file", "GDCrewGrow", nullptr, nullptr, -1, "the file cannot be opened"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return CaseName(info.param.what); });

}  // namespace
