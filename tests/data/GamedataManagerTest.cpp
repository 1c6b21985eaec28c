// The global table manager on the global root: its getters, and the one-time set-up that a later
// manager (the stage scene's copy of the root) leaves alone.
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "GDTestTables.h"
#include "data/CrewDataAccessor.h"
#include "data/GamedataManager.h"

namespace {

using namespace zuGame;

// One set of freshly imported tables, as the root template hands them to a manager.
struct Tables {
    std::shared_ptr<GDCommon> common = Load<GDCommon>("GDCommon");
    std::shared_ptr<GDCaptainModule> module = Load<GDCaptainModule>("GDCaptainModule");
    std::shared_ptr<GDCrewJoinCost> join = Load<GDCrewJoinCost>("GDCrewJoinCost");
    std::shared_ptr<GDCrew> crew = Load<GDCrew>("GDCrew");
    std::shared_ptr<GDCrewGrow> crewGrow = Load<GDCrewGrow>("GDCrewGrow");

    template <class T>
    static std::shared_ptr<T> Load(const char* name) {
        auto table = std::make_shared<T>();
        table->Load(gdtest::SamplePath(name));
        return table;
    }
    void SetOn(GamedataManager& m) const {
        m.m_gdCommon = common;
        m.m_gdCaptainModule = module;
        m.m_gdCrewJoinCost = join;
        m.m_gdCrew = crew;
        m.m_gdCrewGrow = crewGrow;
    }
    bool SetUpRan() const {
        return !common->strCanWarpStageNo().empty() && module->GetRandomHead_Rare() != nullptr;
    }
    bool Untouched() const {
        return common->strCanWarpStageNo().empty() && common->strCaptainModuleMaxNum().empty() &&
               module->GetRandomHead_Rare() == nullptr && module->GetRandomBlaster_Common() == nullptr &&
               module->GetBulletColor(CaptainModuleNameDef::Bullet_003) == engine::Color::clear();
    }
};

class GamedataManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::RegisterTemplate("zuGlobalReferences", [this](engine::GameObject& root) {
            rootTables.SetOn(*root.AddComponent<GamedataManager>());
        });
    }
    // Another root copy built with its own tables; its hooks run once it is built, as for every
    // object made from a template.
    void Spawn(const Tables& tables) {
        const std::string name = "copy" + std::to_string(++m_copies);
        engine::Resources::RegisterTemplate(name, [&tables](engine::GameObject& root) {
            tables.SetOn(*root.AddComponent<GamedataManager>());
        });
        engine::Instantiate(*engine::Resources::Load<engine::ObjectTemplate>(name));
    }

    Tables rootTables;

private:
    int m_copies = 0;
};

TEST_F(GamedataManagerTest, GettersReachTheRootsTablesAfterItsSetUp) {
    EXPECT_EQ(GamedataManager::GDCommon(), rootTables.common.get());
    EXPECT_EQ(GamedataManager::GDCaptainModule(), rootTables.module.get());
    EXPECT_EQ(GamedataManager::GDCrew(), rootTables.crew.get());
    EXPECT_EQ(GamedataManager::GDPerk(), nullptr) << "a field left empty gives no table";
    EXPECT_TRUE(rootTables.SetUpRan());
    EXPECT_EQ(GamedataManager::GDCommon()->strCanWarpStageNo(),
              std::to_string(GamedataManager::GDCommon()->canWarpStageNo()));
}

TEST_F(GamedataManagerTest, ASecondManagerDoesNotRunTheSetUpAgain) {
    ASSERT_NE(GamedataManager::Instance(), nullptr);
    ASSERT_TRUE(rootTables.SetUpRan());

    // The stage scene's own copy of the root wakes later in the same process, with its tables.
    const Tables copyTables;
    Spawn(copyTables);
    Step();
    EXPECT_TRUE(copyTables.Untouched());
    EXPECT_EQ(GamedataManager::GDCommon(), rootTables.common.get()) << "the getters keep the first root";

    // Returning the static state to its start makes the next manager run the set-up again.
    engine::ResetStaticState();
    const Tables freshTables;
    Spawn(freshTables);
    EXPECT_TRUE(freshTables.SetUpRan());
}

// Worked by hand from the sample rows: crew_004 has Dps "1" and Scale "2.6"; the crew growth bands
// starting at levels 1, 50 and 300 have the totals 1, 1.84 and 351000.
TEST_F(GamedataManagerTest, CrewBaseAttackAtALevelUsesTheCrewGrowth) {
    CrewDataAccessor crew;
    crew.gdData = rootTables.crew->GetData(CrewNameDef::crew_004);
    struct Case {
        int level;
        double expected;
    };
    const Case cases[] = {
        {1, 3},            // 1 x 2.6 = 2.6
        {2, 5},            // (1 + 1 x 1) x 2.6 = 5.2
        {60, 285},         // (1 + 1.84 x 59) x 2.6 = 284.856
        {300, 272867403},  // (1 + 351000 x 299) x 2.6 = 272867402.6
    };
    for (const Case& c : cases) EXPECT_EQ(crew.ComputeBaseAtk(c.level), c.expected) << c.level;
}

}  // namespace
