// The plain-text layout of the save file: every field comes back bit for bit, absent arrays come
// back absent, and the reader refuses anything that is not a whole, well-formed graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "data/GDCommon.h"
#include "rules/save/SaveDataJson.h"
#include "rules/save/SaveDataManager.h"
#include "rules/save/SaveDataSerializer.h"

namespace {
using zuGame::SaveDataManager;
using zuGame::SaveDataSerializer;
using Graph = SaveDataManager::SaveDatas;
using Bytes = std::vector<std::uint8_t>;

// Values no default has, at the edges of their types.
void FillEdges(Graph& g) {
    g.sdCaptain.m_captainLevel = INT_MAX;
    g.sdCaptain.m_captainCostumeIndex = INT_MIN;
    g.sdCaptain.m_energy = FLT_MAX;
    auto& command = (*g.sdCaptain.m_captainCommandDatas)[3];
    // The smallest positive float is lost if a value is flushed to zero on the way, and the
    // negative zero on the next line if its sign is dropped.
    command.m_remainCooldownTime = FLT_TRUE_MIN;
    command.m_remainEffectTime = -0.0f;
    command.m_executeCoolDown = true;
    (*g.sdCaptainSkill.m_captainSkillDatas)[17].m_level = 42;
    // As many modules in a slot and members joined as play can make: each comes back whole.
    for (int i = 0; i < zuGame::GDCommon::kDefaultCaptainModuleMaxNum; ++i) {
        // The two changing flags follow different patterns, one by twos and one by threes, so
        // entries or flags that swap places do not go unnoticed.
        zuGame::SDCaptainModule::CaptainModuleData module(zuGame::CaptainModuleNameDef::Blaster_000,
                                                          i % 2 == 0, false, i % 3 == 0);
        module.m_level = i;
        // Gives each module its own large value, from DBL_MAX for the first down to DBL_MAX / 99
        // for the last; the + 1 keeps the first from dividing by 0.
        module.m_effectValue = DBL_MAX / (i + 1);
        g.sdCaptainModule.m_moduleBlasterList->push_back(module);
    }
    // One absent list between present ones: a reader that lost its place here would misread what
    // follows.
    g.sdCaptainModule.m_modulePouchList.reset();
    (*g.sdCrew.m_crewDatas)[24].m_unlockSkillIndex = 14;
    // 25 members are exactly the bound of this list, so it must come back whole and without a
    // warning. The values start at 1 because 0 is not accepted as a joined member.
    for (int i = 1; i <= 25; ++i) g.sdCrew.m_joinedCrewList->push_back(static_cast<zuGame::CrewNameDef>(i));
    (*g.sdCrew.m_crewMemoryOrders)[0] = zuGame::CrewNameDef::crew_025;
    g.sdStage.m_leavedBoss = true;
    g.sdInventory.m_battery = DBL_MAX;
    g.sdInventory.m_mineral = DBL_TRUE_MIN;
    g.sdInventory.m_circuit = -1e308;
    g.sdPlayLog.m_playGameTime = engine::TimeSpan(123'456'789'012'345);
    // Sub-millisecond ticks, and the two ends of the calendar.
    g.sdPlayLog.m_firstBootTime = engine::DateTime::FromTicks(639'332'090'692'544'691);
    g.sdPlayLog.m_lastGameTime = engine::DateTime::MaxValue();
    g.sdPlayLog.m_nextPerkRewardTime = engine::DateTime::MinValue();
    // A third has no exact binary form and fills the whole mantissa, so a detour through rounded
    // text would show.
    g.sdPlayLog.m_maxCrewAtk = 1.0 / 3.0;
    (*g.sdPlayLog.m_recieveShopGifts)[7] = true;
    g.sdPlayLog.m_doneReview = true;
    // A count below zero makes no sense in play, but the reader must hand it back as it is: it
    // brings date-times and list lengths into range, not plain numbers.
    g.sdPlayLog.m_doneReviewCount = -7;
    (*g.sdHyperCore.m_hyperCoreDatas)[19].m_level = 9;
    g.sdHyperCore.m_hyperCoreList->push_back(static_cast<zuGame::HyperCoreTypeDef>(20));
    g.sdHyperCore.m_discountHyperCore = true;
    (*g.sdPerk.m_perkEffectDatas)[6] = {engine::DateTime::FromTicks(1), zuGame::PerkEffectNameDef::Unknown,
                                        zuGame::PerkEffectDef::HalfEnemyNum};
    (*g.sdDailyBonus.m_loginBonusGetFlags)[14] = true;
    (*g.sdAchievement.m_achievements)[20] = 5;
    g.sdOption.m_language = zuSystem::LanguageCode::zh_tw;
    (*g.sdExpands.m_intExpands)[99] = INT_MIN;
    (*g.sdExpands.m_floatExpands)[0] = FLT_MAX;
    (*g.sdExpands.m_doubleExpands)[0] = DBL_MAX;
    (*g.sdExpands.m_doubleExpands)[1] = std::nan("");
    (*g.sdExpands.m_boolExpands)[299] = true;
}

// Records the reader's reason as a test failure and returns null when the bytes are refused, so
// callers assert the result before using it.
std::unique_ptr<Graph> ReadBack(const Bytes& bytes) {
    std::string error;
    auto graph = SaveDataSerializer::Read(bytes, error);
    EXPECT_TRUE(graph) << error;
    return graph;
}

TEST(SaveDataSerializerTest, EveryFieldComesBackBitForBit) {
    Graph graph;
    FillEdges(graph);
    const Bytes bytes = SaveDataSerializer::Write(graph);
    // Set up just before the read, so that the count below is of the reader's warnings.
    LogCapture log;
    const auto read = ReadBack(bytes);
    ASSERT_TRUE(read);
    // Writing the read graph gives the same bytes: every field, bits included, came back, and
    // nothing was brought into range.
    EXPECT_TRUE(SaveDataSerializer::Write(*read) == bytes);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);

    EXPECT_EQ(read->sdCaptain.m_energy, FLT_MAX);
    // -0.0 == 0.0 is true, so a plain comparison could not tell whether the sign survived.
    EXPECT_TRUE(std::signbit((*read->sdCaptain.m_captainCommandDatas)[3].m_remainEffectTime));
    EXPECT_EQ(read->sdInventory.m_battery, DBL_MAX);
    EXPECT_EQ(read->sdInventory.m_mineral, DBL_TRUE_MIN);
    // NaN is not equal even to itself, so it needs this test in place of a comparison.
    EXPECT_TRUE(std::isnan((*read->sdExpands.m_doubleExpands)[1]));
    EXPECT_EQ(read->sdPlayLog.m_firstBootTime.Ticks(), 639'332'090'692'544'691);
    EXPECT_EQ(read->sdPlayLog.m_lastGameTime, engine::DateTime::MaxValue());
    // The calendar's first moment is tick 0.
    EXPECT_EQ(read->sdPlayLog.m_nextPerkRewardTime.Ticks(), 0);
    EXPECT_EQ(read->sdCaptainModule.m_moduleBlasterList->size(), 99u);
    EXPECT_FALSE(read->sdCaptainModule.m_modulePouchList);
    EXPECT_EQ(read->sdCrew.m_joinedCrewList->size(), 25u);
}

TEST(SaveDataSerializerTest, ReadRebuildsTheRecordListOverItsOwnRecords) {
    const auto read = ReadBack(SaveDataSerializer::Write(Graph()));
    ASSERT_TRUE(read);
    // The list holds plain pointers to the records inside the same graph. They cannot be stored in
    // a file, and pointers to another graph's records would dangle once that graph is gone, so the
    // reader has to build the list afresh. The first, the seventh and the last entry are checked
    // as samples.
    ASSERT_EQ(read->saveDataList.size(), 13u);
    EXPECT_EQ(read->saveDataList[0], &read->sdCaptain);
    EXPECT_EQ(read->saveDataList[6], &read->sdPlayLog);
    EXPECT_EQ(read->saveDataList[12], &read->sdExpands);
}

TEST(SaveDataSerializerTest, AbsentArraysComeBackAbsentForCheckLoadDataToCreate) {
    Graph graph;
    (*graph.sdHyperCore.m_hyperCoreDatas)[4].m_level = 2;
    (*graph.sdHyperCore.m_hyperCoreDatas)[1].m_level = 1;
    graph.sdHyperCore.m_hyperCoreList.reset();
    graph.sdPlayLog.m_recieveShopGifts.reset();
    graph.sdCrew.m_joinedCrewList.reset();
    const auto read = ReadBack(SaveDataSerializer::Write(graph));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->sdHyperCore.m_hyperCoreList);
    EXPECT_FALSE(read->sdPlayLog.m_recieveShopGifts);
    EXPECT_FALSE(read->sdCrew.m_joinedCrewList);

    // The reader leaves absent arrays alone; this step, run on the records after a read, creates
    // them.
    read->sdHyperCore.CheckLoadData();
    read->sdPlayLog.CheckLoadData();
    read->sdCrew.CheckLoadData();
    // The list of built cores is worked out from the levels: those at index 1 and 4 are above 0,
    // which gives the types 2 and 5. They come in index order, although the levels were set the
    // other way round.
    EXPECT_EQ(*read->sdHyperCore.m_hyperCoreList,
              (std::vector{zuGame::HyperCoreTypeDef(2), zuGame::HyperCoreTypeDef(5)}));
    EXPECT_EQ(*read->sdPlayLog.m_recieveShopGifts, std::vector<bool>(8, false));
    // Unlike the built cores, the joined members are not worked out from other data: the new list
    // is simply empty.
    EXPECT_TRUE(read->sdCrew.m_joinedCrewList->empty());
}

// Overwrites four bytes in place, lowest first: 0x12345678 is stored as 78 56 34 12. All four
// places from `at` on must already exist.
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// A changed body with its checksum made right again, so that the reader looks past it.
Bytes Resealed(Bytes bytes) {
    // The last 8 bytes go, whatever they hold. For a text that a caller has already shortened
    // these are body bytes, so cutting 100 bytes off a whole text leaves a body exactly 100 bytes
    // shorter than before.
    bytes.resize(bytes.size() - 8);
    const std::uint64_t sum = SaveDataSerializer::Checksum(bytes);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
    return bytes;
}
// The change is made on the graph and goes out through the real writer, so the checksum is right
// without resealing and the fault lies in the values alone.
Bytes WriteChanged(const std::function<void(Graph&)>& change) {
    Graph graph;
    change(graph);
    return SaveDataSerializer::Write(graph);
}

// Byte offsets in a default graph: after the 8-byte header, the captain's four numbers, then the
// command array's presence byte, its count, and the first command's fields.
constexpr std::size_t kCommandCount = 8 + 16 + 1;
// The count takes 4 bytes from offset 25 on, so the first command starts at 29.
constexpr std::size_t kFirstCommandType = kCommandCount + 4;
// 16 bytes of the command stand before its flag, which puts the flag at 29 + 16 = 45.
constexpr std::size_t kFirstCommandFlag = kFirstCommandType + 16;

// A date-time outside the calendar (a perk's end time here) reads as the calendar's nearer end,
// with a warning naming the record and the field; the rest of the save loads.
TEST(SaveDataSerializerTest, ADateTimeOutsideTheCalendarIsBroughtToItsNearerEnd) {
    // A date-time inside the calendar whose eight bytes are unlikely to occur elsewhere. The test
    // finds the field by looking for them and so needs no offset, which would shift with each
    // change to the records before it.
    constexpr std::int64_t kMarker = 123'456'789'012'345'678;
    const Bytes valid = WriteChanged([](Graph& g) {
        (*g.sdPerk.m_perkEffectDatas)[2].m_endTime = engine::DateTime::FromTicks(kMarker);
        // A value other than the default, to prove that the rest of the save was read and not
        // replaced by a new game.
        g.sdStage.m_stageNo = 77;
    });
    Bytes marker(8);
    for (int i = 0; i < 8; ++i)
        marker[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(kMarker) >> (8 * i));
    const auto at = std::search(valid.begin(), valid.end(), marker.begin(), marker.end()) - valid.begin();
    // A search without a hit ends at the end of the data, which would make `at` the size and the
    // writes below run past the vector.
    ASSERT_LT(static_cast<std::size_t>(at), valid.size());
    // Both sides of the calendar are tried one tick outside it and at the farthest value the type
    // can hold, where careless arithmetic would overflow.
    const struct {
        std::int64_t ticks;
        std::int64_t readAs;
    } cases[] = {{-1, 0},
                 {INT64_MIN, 0},
                 {engine::DateTime::MaxTicks + 1, engine::DateTime::MaxTicks},
                 {INT64_MAX, engine::DateTime::MaxTicks}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        Bytes bytes = valid;
        for (int i = 0; i < 8; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(c.ticks) >> (8 * i));
        // A new capture for each case, so that the single warning expected below is this case's
        // own.
        LogCapture log;
        // The ticks were changed in the finished bytes, so without a new checksum the reader would
        // stop before it came to the date.
        const auto read = ReadBack(Resealed(bytes));
        ASSERT_TRUE(read);
        EXPECT_EQ((*read->sdPerk.m_perkEffectDatas)[2].m_endTime.Ticks(), c.readAs);
        EXPECT_EQ(read->sdStage.m_stageNo, 77);
        const auto warnings = log.messages(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(
            warnings[0].find("save record sdPerk, field m_endTime: " + std::to_string(c.ticks) + " ticks"),
            std::string::npos)
            << warnings[0];
    }
}

using ModuleSlot = std::optional<zuGame::SDCaptainModule::ModuleDataList>;

// What a list holds, each entry by its mark, and the room it took.
struct ListSeen {
    std::vector<int> marks;
    // Compared with the bound, this shows whether the reader made room for what it keeps or for
    // the count the file claims.
    std::size_t capacity = 0;
};

// `n` modules of one kind, each marked by its position in its level; the first is equipped.
void FillSlot(ModuleSlot& slot, zuGame::CaptainModuleNameDef name, std::size_t n) {
    // Puts a new, empty list in place of whatever the slot held, so the marks start at 1 even if
    // the slot was absent or already filled.
    slot.emplace();
    for (std::size_t i = 0; i < n; ++i)
        slot->emplace_back(name, i == 0, false, i == 0).m_level = static_cast<int>(i) + 1;
}
// The slot must be present, as it is read without a check. The capacity is taken from the list
// itself, since a copy could have another one.
ListSeen SeeSlot(const ModuleSlot& slot) {
    ListSeen seen{{}, slot->capacity()};
    for (const auto& module : *slot) seen.marks.push_back(module.m_level);
    return seen;
}
// `n` entries going round the members 1 to `kinds`, each marked by its value.
template <class E>
void FillRound(std::optional<std::vector<E>>& list, int kinds, std::size_t n) {
    list.emplace();
    // With 25 kinds, entry 0 gives 1, entry 24 gives 25 and entry 25 gives 1 again. Each value
    // stays a valid member however long the list gets, so its length is the one thing wrong with
    // it.
    for (std::size_t i = 0; i < n; ++i) list->push_back(static_cast<E>(1 + static_cast<int>(i) % kinds));
}
template <class E>
ListSeen SeeList(const std::optional<std::vector<E>>& list) {
    ListSeen seen{{}, list->capacity()};
    for (const E entry : *list) seen.marks.push_back(static_cast<int>(entry));
    return seen;
}

// A list longer than play can make it (a module slot past the inventory's capacity, more joined
// members or built cores than there are) keeps its first entries, as many as its bound and room for
// no more, with one warning naming the record, the field and the count; the rest of the save loads.
TEST(SaveDataSerializerTest, AListPastItsBoundKeepsItsFirstEntries) {
    using zuGame::CaptainModuleNameDef;
    using M = zuGame::SDCaptainModule;
    // Without the tables, the capacity they start with.
    constexpr std::size_t kModules = zuGame::GDCommon::kDefaultCaptainModuleMaxNum;
    // Turns a pointer to one of the slots into a pair of functions, one to fill it and one to look
    // at it, so the five slots share the same test loop. Both functions capture by value, because
    // they are used after this call has returned.
    const auto slot = [](ModuleSlot M::*list, CaptainModuleNameDef name) {
        return std::pair{std::function<void(Graph&, std::size_t)>(
                             [=](Graph& g, std::size_t n) { FillSlot(g.sdCaptainModule.*list, name, n); }),
                         std::function<ListSeen(const Graph&)>(
                             [=](const Graph& g) { return SeeSlot(g.sdCaptainModule.*list); })};
    };
    // `bound` is the number of entries that must be kept, `count` the number written. The counts
    // range from one past the bound, where a check off by one would show, to 700,000.
    const struct Case {
        const char* record;
        const char* field;
        std::size_t bound;
        std::size_t count;
        std::pair<std::function<void(Graph&, std::size_t)>, std::function<ListSeen(const Graph&)>> list;
    } cases[] = {
        {"sdCaptainModule", "m_moduleBlasterList", kModules, 700'000,
         slot(&M::m_moduleBlasterList, CaptainModuleNameDef::Blaster_001)},
        {"sdCaptainModule", "m_moduleBulletList", kModules, kModules + 1,
         slot(&M::m_moduleBulletList, CaptainModuleNameDef::Bullet_001)},
        {"sdCaptainModule", "m_moduleHelmetList", kModules, 3 * kModules,
         slot(&M::m_moduleHelmetList, CaptainModuleNameDef::Head_001)},
        {"sdCaptainModule", "m_moduleSuitList", kModules, 3 * kModules,
         slot(&M::m_moduleSuitList, CaptainModuleNameDef::Body_001)},
        {"sdCaptainModule", "m_modulePouchList", kModules, 3 * kModules,
         slot(&M::m_modulePouchList, CaptainModuleNameDef::Pouch_001)},
        {"sdCrew",
         "m_joinedCrewList",
         25,
         100'000,
         {[](Graph& g, std::size_t n) { FillRound(g.sdCrew.m_joinedCrewList, 25, n); },
          [](const Graph& g) { return SeeList(g.sdCrew.m_joinedCrewList); }}},
        {"sdHyperCore",
         "m_hyperCoreList",
         20,
         21,
         {[](Graph& g, std::size_t n) { FillRound(g.sdHyperCore.m_hyperCoreList, 20, n); },
          [](const Graph& g) { return SeeList(g.sdHyperCore.m_hyperCoreList); }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const auto& [fill, see] = c.list;
        // The long list is written by the real writer, which does not cut it. The stage number
        // again shows that the reader found its place after the dropped entries.
        const Bytes bytes = WriteChanged([&](Graph& g) {
            fill(g, c.count);
            g.sdStage.m_stageNo = 77;
        });
        // The expected result: the same filling, stopped at the bound.
        Graph first;
        fill(first, c.bound);
        LogCapture log;
        const auto read = ReadBack(bytes);
        ASSERT_TRUE(read);
        const ListSeen seen = see(*read);
        // Only the marks are compared with this graph. Its capacity came from growing entry by
        // entry and says nothing about the reader's.
        EXPECT_EQ(seen.marks, see(first).marks);
        EXPECT_EQ(seen.capacity, c.bound);
        EXPECT_EQ(read->sdStage.m_stageNo, 77);
        const auto warnings = log.messages(engine::LogLevel::Warning);
        // One warning for the whole list, not one for each entry dropped.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(std::string("save record ") + c.record + ", field " + c.field +
                                   ": count " + std::to_string(c.count) + " is outside 0 to " +
                                   std::to_string(c.bound) + ", read as " + std::to_string(c.bound)),
                  std::string::npos)
            << warnings[0];
    }
}

// Each case has one fault and names a part of the reason expected for it, so a file refused for
// some other reason fails the test too.
TEST(SaveDataSerializerTest, RefusesAnythingButAWholeGraph) {
    const Bytes valid = SaveDataSerializer::Write(Graph());
    struct Case {
        const char* name;
        Bytes bytes;
        const char* says;
    };
    // Leaves the checksum as it was. That is enough for the magic and the version, which are
    // looked at before the sum; patches further in go through Resealed.
    const auto patched = [&](std::size_t at, std::uint32_t v) {
        Bytes b = valid;
        PutU32(b, at, v);
        return b;
    };
    Bytes flippedSum = valid;
    // Changes one bit of the stored sum and leaves the body whole.
    flippedSum.back() ^= 1;
    Bytes boolTwo = valid;
    // A bool is stored as one byte that must be 0 or 1, so 2 is the smallest value to be refused.
    boolTwo[kFirstCommandFlag] = 2;
    Bytes trailing = valid;
    // The extra byte goes in before the 8 checksum bytes, so it is still part of the body after
    // Resealed has replaced the sum.
    trailing.insert(trailing.end() - 8, 0);
    // The case cut in a value keeps 8 + 6 + 8 bytes, of which Resealed drops the last 8. What is
    // left is the header and 6 bytes of the captain's numbers: one whole number and half of the
    // next.
    const std::vector<Case> cases{
        {"empty", {}, "too short"},
        {"garbage", Bytes(64, 0x5a), "no save data"},
        {"wrong magic", patched(0, 0x12345678), "no save data"},
        {"wrong version", patched(4, 2), "format version"},
        {"wrong checksum", flippedSum, "checksum"},
        {"truncated in an array", Resealed(Bytes(valid.begin(), valid.end() - 100)),
         "sdExpands.m_boolExpands"},
        {"truncated in a value", Resealed(Bytes(valid.begin(), valid.begin() + 8 + 6 + 8)), "ends early"},
        {"trailing bytes", Resealed(trailing), "follow the last record"},
        {"count beyond the data", Resealed(patched(kCommandCount, 0xffffffff)), "exceeds"},
        {"fixed array too short", Resealed(patched(kCommandCount, 6)), "not 7"},
        {"enum out of range", Resealed(patched(kFirstCommandType, 99)), "not a member"},
        {"bool neither 0 nor 1", Resealed(boolTwo), "not a bool"},
        {"vector of the wrong length",
         WriteChanged([](Graph& g) { g.sdPlayLog.m_recieveShopGifts->push_back(false); }), "not 8"},
        {"joined Unknown",
         WriteChanged([](Graph& g) { g.sdCrew.m_joinedCrewList->push_back(zuGame::CrewNameDef::Unknown); }),
         "out of range"},
        {"built core past the last", WriteChanged([](Graph& g) {
             // Max is the end mark after the last core type and not a core, so the list must
             // refuse it.
             g.sdHyperCore.m_hyperCoreList->push_back(zuGame::HyperCoreTypeDef::Max);
         }),
         "sdHyperCore.m_hyperCoreList"},
        {"language past the last",
         WriteChanged([](Graph& g) { g.sdOption.m_language = zuSystem::LanguageCode::max_num; }),
         "not a member"},
        // Entries past a list's bound are not kept, but checked all the same.
        {"joined Unknown past the bound", WriteChanged([](Graph& g) {
             FillRound(g.sdCrew.m_joinedCrewList, 25, 40);
             // The bad entry stands at position 40, past the 25 that are kept. The 0 in the
             // expected message is therefore the entry's value, not its place.
             g.sdCrew.m_joinedCrewList->push_back(zuGame::CrewNameDef::Unknown);
         }),
         "sdCrew.m_joinedCrewList: entry 0 is out of range"},
        {"module name not a member past the bound", WriteChanged([](Graph& g) {
             // 150 modules are more than the 99 a slot keeps, and the fault is put into the last
             // one, which the reader would drop anyway.
             FillSlot(g.sdCaptainModule.m_moduleBlasterList, zuGame::CaptainModuleNameDef::Blaster_001, 150);
             g.sdCaptainModule.m_moduleBlasterList->back().m_typeName =
                 static_cast<zuGame::CaptainModuleNameDef>(-3);
         }),
         "sdCaptainModule.m_typeName: -3 is not a member"},
        {"module name not a member", WriteChanged([](Graph& g) {
             // The same bad name within the bound, in another slot; here the message need only
             // name the record.
             g.sdCaptainModule.m_moduleSuitList->emplace_back(static_cast<zuGame::CaptainModuleNameDef>(-3),
                                                              false, false, false);
         }),
         "sdCaptainModule"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A refused text gives null along with its reason. The checks do not stop the loop, so one
        // wrong case does not hide those after it, and the case's name in the output tells them
        // apart.
        EXPECT_FALSE(SaveDataSerializer::Read(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << " said: " << error;
    }
}

// The state dump names every record and field, gives members by name, ticks exactly and absence as
// null.
TEST(SaveDataJsonTest, ShowsEveryRecordReadably) {
    Graph graph;
    graph.sdHyperCore.m_hyperCoreList.reset();
    graph.sdPlayLog.m_firstBootTime = engine::DateTime::FromTicks(639'332'090'692'544'691);
    graph.sdOption.m_language = zuSystem::LanguageCode::zh_cn;
    const auto json = zuGame::SaveDataJson::ToJson(graph);

    // One entry for each of the 13 records in the graph's own record list.
    ASSERT_EQ(json.size(), 13u);
    // The JSON type keeps the order in which keys were added, so the first key is the first record
    // and not the first in the alphabet.
    EXPECT_EQ(json.begin().key(), "sdCaptain");
    EXPECT_EQ(json["sdPlayLog"].size(), 54u);
    EXPECT_TRUE(json["sdHyperCore"]["m_hyperCoreList"].is_null());
    // This number lies far above 2 to the power of 53 and is odd, so a double could not hold it.
    // The comparison shows that ticks are kept as whole numbers.
    EXPECT_EQ(json["sdPlayLog"]["m_firstBootTime"], 639'332'090'692'544'691);
    EXPECT_EQ(json["sdOption"]["m_language"], "zh_cn");
    // Index 6 is the last of the seven commands; its type is shown by the member's name and not as
    // a number.
    EXPECT_EQ(json["sdCaptain"]["m_captainCommandDatas"][6]["m_commandType"], "CaptainCmd_FTL");
    EXPECT_EQ(json["sdExpands"]["m_boolExpands"].size(), 300u);
}

}  // namespace
