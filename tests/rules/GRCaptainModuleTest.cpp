// The captain's modules against the sample module table: drops by rarity, levels and values, scrap
// at the capacity, sales, equipping, the equipped effects and the module save record.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "rules/save/SDCaptainModule.h"

namespace {

using namespace zuGame;
using Category = CaptainModuleCategoryDef;
using Name = CaptainModuleNameDef;
using Rare = CaptainModuleRareDef;

// The listener is a plain function given as a template argument, so it cannot carry the fixture
// with it. This pointer leads it to the running test's list and is null between tests.
std::vector<CaptainModuleAccessor>* g_added = nullptr;
void OnAdded(CaptainModuleAccessor m) {
    g_added->push_back(m);
}

// Starts from a new game's record: one equipped, force-locked level-1 `_000` module per slot.
// Sample rows used: Bullet_001 Common, Bullet_003 Rare, Bullet_007 Legend; Blaster_001 is a Common
// TypeA CaptainDamage module worth 5 + 0.5 a level; Bullet_001 has the same effect.
class GRCaptainModuleTest : public rulestest::RulesFixture {
protected:
    // The pointer is set before the listener is registered, because OnAdded dereferences it
    // without a check.
    void SetUp() override {
        RulesFixture::SetUp();
        record.Reset();
        g_added = &added;
        GameEvents::addModuleEvnet.AddListener(Listener::Of<&OnAdded>(), zuSystem::EventTime::Immediate);
    }
    // Undone in reverse order: the listener goes first, so no event can arrive once the pointer is
    // null. The event outlives the fixture, and a listener left behind would write to a list that
    // is gone.
    void TearDown() override {
        GameEvents::addModuleEvnet.RemoveListener(Listener::Of<&OnAdded>(), zuSystem::EventTime::Immediate);
        g_added = nullptr;
        RulesFixture::TearDown();
    }
    // Collects the position each module believes it has, in list order. A sound list gives 0, 1, 2
    // and so on, whatever was removed before. The category must have a list, since Unknown returns
    // null.
    static std::vector<int> Indexes(Category category) {
        std::vector<int> indexes;
        for (const auto& m : *GRCaptainModule::GetModuleDataList(category)) indexes.push_back(m->listIndex);
        return indexes;
    }
    using Listener = GameEvents::AddModuleEvnet::Callback;

    SDCaptainModule record;
    std::vector<CaptainModuleAccessor> added;
};

TEST_F(GRCaptainModuleTest, NewGameHoldsOneStartingModulePerSlot) {
    const std::vector<std::pair<Category, Name>> slots{{Category::Blaster, Name::Blaster_000},
                                                       {Category::Bullet, Name::Bullet_000},
                                                       {Category::Head, Name::Head_000},
                                                       {Category::Body, Name::Body_000},
                                                       {Category::Pouch, Name::Pouch_000}};
    for (const auto& [category, name] : slots) {
        SCOPED_TRACE(static_cast<int>(category));
        // Fatal, as the lines below read the one module expected here.
        ASSERT_EQ(GRCaptainModule::GetModuleNum(category), 1);
        const auto m = GRCaptainModule::GetEquipModule(category);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->typeName, name);
        EXPECT_EQ(m->level, 1);
        EXPECT_TRUE(m->equiping && m->force_locking && m->showing);
        EXPECT_FALSE(m->locking || m->is_new);
        EXPECT_EQ(GRCaptainModule::GetEquipModuleIndex(category), 0);
    }
    EXPECT_EQ(GRCaptainModule::GetAllModuleNum(), 5);
    EXPECT_EQ(GRCaptainModule::GetUnEquipModule(), nullptr);
    // A category without a list gives null, not an empty list.
    EXPECT_EQ(GRCaptainModule::GetModuleDataList(Category::Unknown), nullptr);
    EXPECT_EQ(GRCaptainModule::GetEquipModule(static_cast<Category>(6)), nullptr);
}

TEST_F(GRCaptainModuleTest, DropOfEachRarityComesFromItsPool) {
    // Stage 260 puts rolled levels between 8 and 11, so a drop that took the stage into account is
    // told apart from the fixed level 1 of the starting module.
    GRPlaylog::maxStageNo(260);
    const std::vector<Rare> rarities{Rare::Common, Rare::Rare, Rare::Legend, Rare::None};
    for (Rare rare : rarities) {
        SCOPED_TRACE(static_cast<int>(rare));
        const auto m = GRCaptainModule::AddModule(Category::Bullet, rare);
        ASSERT_TRUE(m);
        const auto* row = GamedataManager::GDCaptainModule()->GetData(m->typeName);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->category, Category::Bullet);
        // None has no random pool: it hands out the starting module at level 1, whatever the
        // stage.
        if (rare == Rare::None) {
            EXPECT_EQ(m->typeName, Name::Bullet_000);
            EXPECT_EQ(m->level, 1);
        } else {
            EXPECT_EQ(row->rare, rare);
            EXPECT_GE(m->level, 8);
            EXPECT_LE(m->level, 11);
        }
        EXPECT_TRUE(m->is_new);
        // New modules go to the end of the list, so the position is the count less one.
        EXPECT_EQ(m->listIndex, GRCaptainModule::GetModuleBulletNum() - 1);
    }
    // One event per drop, already received without a frame having run. The starting modules appear
    // neither here nor in the play log's count of 4.
    ASSERT_EQ(added.size(), rarities.size());
    EXPECT_EQ(added.back().typeName, Name::Bullet_000);
    EXPECT_EQ(GRPlaylog::collectModuleNum(), 4);
}

TEST_F(GRCaptainModuleTest, UnknownRarityDrawsOneInAHundredLegends) {
    std::set<Category> categories;
    int legends = 0;
    for (int i = 0; i < 90; ++i) {
        // A reset on each pass keeps the lists at their five starting modules, so the 90 drops
        // never come near the capacity.
        record.Reset();
        const auto m = GRCaptainModule::AddModule(Category::Unknown, Rare::Unknown);
        const auto* row = GamedataManager::GDCaptainModule()->GetData(m->typeName);
        categories.insert(row->category);
        legends += row->rare == Rare::Legend;
        // An open rarity never picks the starting modules' own rarity.
        EXPECT_NE(row->rare, Rare::None);
    }
    EXPECT_EQ(categories.size(), 5u);
    // At one in a hundred, 90 draws give 0.9 Legends on average. The bound of 5 leaves room for
    // luck but would catch much higher odds.
    EXPECT_LE(legends, 5);
}

TEST_F(GRCaptainModuleTest, LevelFollowsTheFurthestStage) {
    struct Case {
        int maxStageNo;
        int low;
        int high;
    };
    // The level is drawn at random between two ends that rise with the stage. Stages 0 and 24 both
    // leave only level 1, and 2600 leaves only level 100.
    for (const Case& c : {Case{0, 1, 1}, Case{24, 1, 1}, Case{260, 8, 11}, Case{2600, 100, 100}}) {
        GRPlaylog::maxStageNo(c.maxStageNo);
        std::set<int> seen;
        // A set is sorted, so its first and last entries are the lowest and highest level seen.
        // Many rolls are needed because both ends have to turn up.
        for (int i = 0; i < 200; ++i) seen.insert(GRCaptainModule::ComputeModuleLevel());
        EXPECT_EQ(*seen.begin(), c.low) << c.maxStageNo;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.maxStageNo;
    }
}

TEST_F(GRCaptainModuleTest, ValueIsTheGrownBasePlusIncrement) {
    struct Case {
        CaptainModuleGrowType type;
        int level;
        double scale;
    };
    // The scale goes up in steps, and the rows stand on both sides of some of them: TypeA jumps
    // from 1 to 3 at level 20, TypeB from 1 to 2 at level 30 and from 3 to 4 at level 100. Default
    // and Unknown do not grow.
    for (const Case& c :
         {Case{CaptainModuleGrowType::TypeA, 19, 1}, Case{CaptainModuleGrowType::TypeA, 20, 3},
          Case{CaptainModuleGrowType::TypeA, 59, 15}, Case{CaptainModuleGrowType::TypeA, 100, 120},
          Case{CaptainModuleGrowType::TypeB, 29, 1}, Case{CaptainModuleGrowType::TypeB, 30, 2},
          Case{CaptainModuleGrowType::TypeB, 99, 3}, Case{CaptainModuleGrowType::TypeB, 100, 4},
          Case{CaptainModuleGrowType::Default, 100, 1}, Case{CaptainModuleGrowType::Unknown, 50, 1}})
        EXPECT_EQ(GRCaptainModule::ComputeModuleGrowScale(c.type, c.level), c.scale)
            << static_cast<int>(c.type) << " " << c.level;

    EXPECT_EQ(GRCaptainModule::CreateModule(Name::Blaster_001, 1)->effectValue, 5);
    // The increment counts from level 1, so level 20 adds it 19 times, and the scale then covers
    // the whole sum: 3 x (5 + 9.5) = 43.5.
    EXPECT_EQ(GRCaptainModule::CreateModule(Name::Blaster_001, 20)->effectValue, 3 * (5 + 0.5 * 19));
    // Level 45 is on the same step as level 59 in the table above: 15 x (5 + 22) = 405.
    EXPECT_EQ(GRCaptainModule::CreateModule(Name::Blaster_001, 45)->effectValue, 15 * (5 + 0.5 * 44));
    const auto made = GRCaptainModule::CreateModule(Name::Blaster_001, 3);
    // CreateModule only builds the object. It joins no list, so its position is -1 and the blaster
    // count stays at the starting one.
    EXPECT_EQ(made->listIndex, -1);
    EXPECT_EQ(GRCaptainModule::GetModuleBlasterNum(), 1);
}

TEST_F(GRCaptainModuleTest, ScrapTakesTheLowestScoreEarliestFirst) {
    GRCaptainModule::AddModuleBullet(Name::Bullet_003, 7);  // Rare: 1007
    GRCaptainModule::AddModuleBullet(Name::Bullet_001, 7);  // Common: 7
    GRCaptainModule::AddModuleBullet(Name::Bullet_007, 1);  // Legend: 10001
    GRCaptainModule::AddModuleBullet(Name::Bullet_004, 7);  // Common: 7, later
    // The score is the level plus 1000 for a Rare or 10000 for a Legend, so a level-1 Legend
    // outlasts a level-7 Rare. Two Commons tie at 7 and the one added first goes.
    EXPECT_TRUE(GRCaptainModule::ScrapModuleBullet());
    std::vector<Name> left;
    for (const auto& m : *GRCaptainModule::GetModuleDataList(Category::Bullet)) left.push_back(m->typeName);
    EXPECT_EQ(left,
              (std::vector<Name>{Name::Bullet_000, Name::Bullet_003, Name::Bullet_007, Name::Bullet_004}));
    // The modules behind the gap move up and are renumbered, so stored positions still match the
    // list.
    EXPECT_EQ(Indexes(Category::Bullet), (std::vector<int>{0, 1, 2, 3}));
    // The equipped starting module is never scrapped.
    EXPECT_FALSE(GRCaptainModule::ScrapModuleBlaster());
}

TEST_F(GRCaptainModuleTest, AtTheCapacityAnotherListGivesUpItsWeakest) {
    // 5 starting modules + 94 bullets = the capacity of 99.
    for (int i = 0; i < 94; ++i) GRCaptainModule::AddModuleBullet(Name::Bullet_001, 10);
    // GetModuleData gives access to the live module, so this changes the list itself. Level 9
    // among tens makes position 1 the single weakest bullet.
    GRCaptainModule::GetModuleData(Category::Bullet, 1)->level = 9;
    ASSERT_EQ(GRCaptainModule::GetAllModuleNum(), 99);
    // The head list holds only its equipped module, the blaster list fewer than two.
    const auto head = GRCaptainModule::AddModuleHead(Name::Head_001, 5);
    // One out and one in: the total stays at the capacity although the head list had nothing to
    // give up.
    EXPECT_EQ(GRCaptainModule::GetAllModuleNum(), 99);
    EXPECT_EQ(GRCaptainModule::GetModuleHeadNum(), 2);
    EXPECT_EQ(GRCaptainModule::GetModuleBulletNum(), 94);
    // The level-9 bullet is gone and a level-10 one has moved into its place.
    EXPECT_EQ(GRCaptainModule::GetModuleData(Category::Bullet, 1)->level, 10);
    EXPECT_EQ(head->listIndex, 1);
}

TEST_F(GRCaptainModuleTest, WithNothingScrappableTheModuleIsStillAdded) {
    // Locking rules out scrapping, and the starting modules are equipped, so no list can make
    // room.
    for (int i = 0; i < 94; ++i) GRCaptainModule::AddModuleBullet(Name::Bullet_001, 10)->locking = true;
    GRCaptainModule::AddModulePouch(Name::Pouch_001, 1);
    // The capacity is therefore a soft limit: a drop is not refused, and the total can pass 99.
    EXPECT_EQ(GRCaptainModule::GetAllModuleNum(), 100);
}

TEST_F(GRCaptainModuleTest, SaleRenumbersTheRestAndFollowsTheEquippedOne) {
    std::vector<GRCaptainModule::Module> modules;
    for (Name name : {Name::Blaster_001, Name::Blaster_003, Name::Blaster_005, Name::Blaster_007})
        modules.push_back(GRCaptainModule::AddModuleBlaster(name, 2));
    // The starting module holds position 0, so modules[2] stands at 3. Equipping it takes the
    // equipped flag off the starting module, which stays force-locked.
    GRCaptainModule::EquipModuleBlaster(modules[2]);
    ASSERT_EQ(GRCaptainModule::GetEquipModuleIndex(Category::Blaster), 3);

    // The second of five (a Common) sells for 1; the equipped fourth moves to 2.
    EXPECT_EQ(GRCaptainModule::SellModuleBlaster(modules[0]), 1);
    EXPECT_EQ(Indexes(Category::Blaster), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(GRCaptainModule::GetEquipModuleIndex(Category::Blaster), 2);
    // The same object as before, so the equipped position was moved along with its module and did
    // not slide to a neighbour.
    EXPECT_EQ(GRCaptainModule::GetEquipModuleBlaster(), modules[2]);

    // Equipped, locked and force-locked modules are kept; so is one of another list.
    EXPECT_EQ(GRCaptainModule::SellModuleBlaster(modules[2]), 0);
    // No longer equipped since the swap above, so the force lock alone protects it here.
    EXPECT_EQ(GRCaptainModule::SellModuleBlaster(GRCaptainModule::GetModuleData(Category::Blaster, 0)), 0);
    modules[1]->locking = true;
    EXPECT_EQ(GRCaptainModule::SellModuleBlaster(modules[1]), 0);
    // This bullet stands at position 1 of its own list, a position the blaster list has too. The
    // counts below show that neither list lost a module.
    const auto bullet = GRCaptainModule::AddModuleBullet(Name::Bullet_001, 1);
    EXPECT_EQ(GRCaptainModule::SellModuleBlaster(bullet), 0);
    EXPECT_EQ(GRCaptainModule::GetModuleBulletNum(), 2);
    // Five blasters less the single successful sale.
    EXPECT_EQ(GRCaptainModule::GetModuleBlasterNum(), 4);
}

TEST_F(GRCaptainModuleTest, SellAllKeepsOnlyWhatCannotBeSold) {
    for (Name name : {Name::Blaster_001, Name::Blaster_003, Name::Blaster_007})
        GRCaptainModule::AddModuleBlaster(name, 1);
    // Common 1 + Rare 2 + Legend 5.
    EXPECT_EQ(GRCaptainModule::SellAllModuleBlaster(), 8);
    // The starting module stays, being equipped and force-locked, and adds nothing to the sum.
    EXPECT_EQ(GRCaptainModule::GetModuleBlasterNum(), 1);
    EXPECT_EQ(GRCaptainModule::GetEquipModuleBlaster()->typeName, Name::Blaster_000);
}

TEST_F(GRCaptainModuleTest, EquipWithNothingEquippedJustEquips) {
    // Reset filled the record too, so it can be edited by hand and loaded back to reach a state
    // with nothing equipped, which is stored as position -1.
    record.m_moduleBlasterList->front().m_equiping = false;
    record.m_moduleBlasterList->emplace_back(Name::Blaster_001, false, true, false);
    record.Load();
    ASSERT_EQ(GRCaptainModule::GetEquipModuleIndex(Category::Blaster), -1);
    EXPECT_EQ(GRCaptainModule::GetEquipModuleBlaster(), nullptr);

    const auto second = GRCaptainModule::GetModuleData(Category::Blaster, 1);
    // There is no old module to take the flag from, so the swap has to cope with position -1.
    GRCaptainModule::EquipModuleBlaster(second);
    EXPECT_EQ(GRCaptainModule::GetEquipModuleIndex(Category::Blaster), 1);
    EXPECT_TRUE(second->equiping);

    // Swapping takes the flag off the old one; an unknown position changes nothing.
    GRCaptainModule::EquipModuleBlaster(GRCaptainModule::GetModuleData(Category::Blaster, 0));
    EXPECT_FALSE(second->equiping);
    // Created but never added, so its position of -1 matches nothing in the list. The equip call
    // must leave the current module in place and not fall back to an empty slot.
    auto stray = GRCaptainModule::CreateModule(Name::Blaster_001, 1);
    GRCaptainModule::EquipModuleBlaster(stray);
    EXPECT_EQ(GRCaptainModule::GetEquipModuleIndex(Category::Blaster), 0);
}

TEST_F(GRCaptainModuleTest, OnlyTheFirstEquippedModuleOfAnEffectCounts) {
    GRCaptainModule::EquipModuleBlaster(GRCaptainModule::AddModuleBlaster(Name::Blaster_001, 3));
    // A level-19 bullet would bring 5 + 0.5 x 18 = 14 of the same effect. The result below is 6,
    // not 20, so the blaster counts and the bullet is passed over.
    GRCaptainModule::EquipModuleBullet(GRCaptainModule::AddModuleBullet(Name::Bullet_001, 19));
    // Blaster_001 at level 3: 5 + 0.5 x 2; no hyper core is built.
    EXPECT_EQ(GRCaptainModule::GetEquipModuleEffect(CaptainModuleEffectDef::CaptainDamage), 6);
    // An effect that no equipped module has adds 0.
    EXPECT_EQ(GRCaptainModule::GetEquipModuleEffect(CaptainModuleEffectDef::BossMineral), 0);
    // The new mark outlives equipping. The head list holds only its starting module, which is not
    // marked as new.
    EXPECT_TRUE(GRCaptainModule::GetHaveNewModuleBullet());
    EXPECT_FALSE(GRCaptainModule::GetHaveNewModuleHelmet());
}

TEST_F(GRCaptainModuleTest, SaveShrinksTheListKeepingItsFirstObjects) {
    // Levels 1 to 4 go to positions 1 to 4, behind the starting module.
    for (int i = 0; i < 4; ++i) GRCaptainModule::AddModuleBlaster(Name::Blaster_001, i + 1);
    record.Save();
    ASSERT_EQ(record.moduleBlasterList()->size(), 5u);
    // Remembers where the first saved entry lives, to show later that saving reuses the entries
    // and does not build a new list.
    const auto* first = &record.moduleBlasterList()->front();
    // The higher position is sold first; selling position 3 first would shift the last module down
    // and leave nothing at 4.
    GRCaptainModule::SellModuleBlaster(GRCaptainModule::GetModuleData(Category::Blaster, 4));
    GRCaptainModule::SellModuleBlaster(GRCaptainModule::GetModuleData(Category::Blaster, 3));
    record.Save();
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(record.moduleBlasterList()->size(), 3u);
    EXPECT_EQ(&record.moduleBlasterList()->front(), first);
    // Position 2 holds the level-2 module, worth 5 + 0.5 x 1 = 5.5.
    EXPECT_EQ((*record.moduleBlasterList())[2].m_level, 2);
    EXPECT_DOUBLE_EQ((*record.moduleBlasterList())[2].m_effectValue, 5.5);

    // Loading twice gives the same lists and slots.
    record.Load();
    // A load replaces the lists; if it appended, the count would be 6.
    record.Load();
    EXPECT_EQ(GRCaptainModule::GetModuleBlasterNum(), 3);
    EXPECT_EQ(Indexes(Category::Blaster), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(GRCaptainModule::GetEquipModuleIndex(Category::Blaster), 0);
}

TEST_F(GRCaptainModuleTest, FillerAndMigrationOfTheRecord) {
    // Holds one module beforehand, so a call that cleared or filled the list for an unknown
    // category would change its size.
    GRCaptainModule::ModuleList untouched{GRCaptainModule::CreateModule(Name::Head_001, 1)};
    record.GetCaptainModuleData(Category::Unknown, untouched);
    EXPECT_EQ(untouched.size(), 1u);

    SDCaptainModule older;
    // Stands for a save that has no suit list. CheckLoadData must supply an empty one and not
    // leave the pointer null.
    older.m_moduleSuitList.reset();
    older.CheckLoadData();
    ASSERT_TRUE(older.moduleSuitList());
    EXPECT_TRUE(older.moduleSuitList()->empty());
}

// A module table whose Blaster Legend pool is empty.
class GRCaptainModuleEmptyPoolTest : public GRCaptainModuleTest {
protected:
    // Writes a changed copy of the sample table to a temporary file and loads it through the
    // table's normal path, then puts it in place of the shared one. The base SetUp runs first, so
    // the starting modules are already there.
    void SetUp() override {
        GRCaptainModuleTest::SetUp();
        std::ifstream in(gdtest::SamplePath("GDCaptainModule"));
        nlohmann::ordered_json rows = nlohmann::ordered_json::parse(in);
        // The Legend rows become Rare and are not deleted, so each blaster can still be looked up
        // by name while the Legend pool is left empty.
        for (auto& row : rows)
            if (row["Category"] == "Blaster" && row["Rare"] == "Legend") row["Rare"] = "Rare";
        // The process id keeps test processes that run side by side from writing over each other's
        // file.
        const auto path = std::filesystem::temp_directory_path() /
                          ("halvora-module-pool-" + std::to_string(::getpid()) + ".json");
        // The temporary stream is closed when this statement ends, so the rows are on disk before
        // Load reads them.
        std::ofstream(path) << rows.dump();
        auto table = std::make_shared<GDCaptainModule>();
        table->Load(path.string());
        table->Initialize();
        // The table is loaded by now, so the file can go before any test body runs.
        std::filesystem::remove(path);
        GamedataManager::Instance()->m_gdCaptainModule = table;
    }
};

TEST_F(GRCaptainModuleEmptyPoolTest, EmptyPoolGivesTheStartingModule) {
    // A normal drop at this stage would have level 100, so the level 1 below shows that the
    // fallback ignores the stage.
    GRPlaylog::maxStageNo(2600);
    const auto m = GRCaptainModule::AddModuleBlaster(Rare::Legend);
    ASSERT_TRUE(m);
    // An empty pool still yields a usable module: the caller gets the slot's starting one, not
    // null.
    EXPECT_EQ(m->typeName, Name::Blaster_000);
    EXPECT_EQ(m->level, 1);
}

}  // namespace
