// The wallet: display texts, which operations raise their change event and with what, the play
// log's collection counters, and the inventory save record.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "framework/zuGameTime.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "rules/save/SDInventory.h"

namespace {

using namespace zuGame;

// One raised change event: which currency, the value carried and the currency's text at that moment.
struct Raised {
    // The recorder's own tag, such as "battery" or "skillPoint", so that one list can hold the
    // events of five currencies in the order they were raised.
    std::string currency;
    // Also holds the int that the memory event carries; a double represents a 32-bit int exactly,
    // so comparing it loses nothing.
    double value;
    std::string text;
    // Compares tag, value and text exactly, which lets a test match whole lists with one
    // EXPECT_EQ; a missing, extra or reordered event then fails as well.
    bool operator==(const Raised&) const = default;
};

// The recorders are plain functions without a fixture pointer, so they reach the running test's
// list through this global. It is null outside SetUp to TearDown and the recorders do not check
// it, so it must be set before they are registered and cleared only after they are removed.
std::vector<Raised>* g_raised = nullptr;

// Reads the text inside the callback instead of after the change, so an event raised before the
// text was rewritten would record the old text. SetBattery(12345) has to give {"battery", 12345,
// "9999"}.
void OnBattery(double v) {
    g_raised->push_back({"battery", v, GRInventory::strBattery()});
}
void OnMineral(double v) {
    g_raised->push_back({"mineral", v, GRInventory::strMineral()});
}
void OnCircuit(double v) {
    g_raised->push_back({"circuit", v, GRInventory::strCircuit()});
}
void OnSkillPoint(double v) {
    g_raised->push_back({"skillPoint", v, GRInventory::strSkillPoint()});
}
void OnMemory(int v) {
    // The cast is needed because a braced initializer does not accept a non-constant int for a
    // double member.
    g_raised->push_back({"memory", static_cast<double>(v), GRInventory::strMemory()});
}

// Adds (or removes) the five recorders.
void Listen(bool add) {
    // Registration and removal use the same timing. Immediate matters to the event table below,
    // which reads the list right after a change and runs no frame in between.
    constexpr auto kTime = zuSystem::EventTime::Immediate;
    // The callbacks are built afresh on both calls from the same functions, so removal relies on
    // an equal callback instead of a stored handle.
    const auto battery = GameEvents::BatteryChangedEvent::Callback::Of<&OnBattery>();
    const auto mineral = GameEvents::MineralChangedEvent::Callback::Of<&OnMineral>();
    const auto circuit = GameEvents::CircuitChangedEvent::Callback::Of<&OnCircuit>();
    const auto skillPoint = GameEvents::SkillPointChangedEvent::Callback::Of<&OnSkillPoint>();
    const auto memory = GameEvents::MemoryChangedEvent::Callback::Of<&OnMemory>();
    if (add) {
        GameEvents::batteryChangedEvent.AddListener(battery, kTime);
        GameEvents::mineralChangedEvent.AddListener(mineral, kTime);
        GameEvents::circuitChangedEvent.AddListener(circuit, kTime);
        GameEvents::skillPointChangedEvent.AddListener(skillPoint, kTime);
        GameEvents::memoryChangedEvent.AddListener(memory, kTime);
    } else {
        GameEvents::batteryChangedEvent.RemoveListener(battery, kTime);
        GameEvents::mineralChangedEvent.RemoveListener(mineral, kTime);
        GameEvents::circuitChangedEvent.RemoveListener(circuit, kTime);
        GameEvents::skillPointChangedEvent.RemoveListener(skillPoint, kTime);
        GameEvents::memoryChangedEvent.RemoveListener(memory, kTime);
    }
}

// Records the wallet's change events for the length of one test. Tests put the wallet in a known
// state with Load, run operations, and then compare the recorded list, the getters or the play
// log.
class GRInventoryTest : public rulestest::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        g_raised = &raised;
        Listen(true);
    }
    void TearDown() override {
        // The events outlive the fixture, so a recorder left registered would be called by a later
        // change with a null or dangling list.
        Listen(false);
        g_raised = nullptr;
        RulesFixture::TearDown();
    }

    // Fills the wallet through a save record instead of the setters, because loading raises no
    // events and replaces the five amounts whatever was held before.
    static void Load(double battery, double mineral, double circuit, int skillPoint, int memory) {
        SDInventory record;
        record.m_battery = battery;
        record.m_mineral = mineral;
        record.m_circuit = circuit;
        record.m_skillPoint = skillPoint;
        record.m_memory = memory;
        record.Load();
    }

    std::vector<Raised> raised;
};

TEST_F(GRInventoryTest, LoadBuildsTheDisplayTextsWithoutEvents) {
    struct Case {
        double battery, mineral, circuit;
        int skillPoint, memory;
        const char *strBattery, *strMineral, *strCircuit, *strSkillPoint, *strMemory;
    };
    // The texts of battery, skill point and memory stop at 9999 while the amount itself is kept:
    // 12345 batteries show "9999", yet battery() still returns 12345. Minerals and circuits are
    // shortened with a suffix instead, so 1500 minerals read "1.50K" and 15000 circuits "15K", but
    // 1500 batteries stay "1500".
    const Case cases[] = {
        {0, 0, 0, 0, 0, "0", "0", "0", "0", "0"},
        {12345, 1500, 15000, 10000, 10000, "9999", "1.50K", "15K", "9999", "9999"},
        {2.5, 250, 1e7, 9999, 42, "2.5", "250", "10M", "9999", "42"},
        {1500, 1e12, 0, 0, 0, "1500", "1T", "0", "0", "0"},
    };
    // The rows share one wallet, so a load must also replace the texts of the row before it:
    // circuits go from "10M" back to "0" in the last row.
    for (const Case& c : cases) {
        Load(c.battery, c.mineral, c.circuit, c.skillPoint, c.memory);
        SCOPED_TRACE(c.strBattery);
        EXPECT_EQ(GRInventory::battery(), c.battery);
        EXPECT_EQ(GRInventory::mineral(), c.mineral);
        EXPECT_EQ(GRInventory::strBattery(), c.strBattery);
        EXPECT_EQ(GRInventory::strMineral(), c.strMineral);
        EXPECT_EQ(GRInventory::strCircuit(), c.strCircuit);
        EXPECT_EQ(GRInventory::strSkillPoint(), c.strSkillPoint);
        EXPECT_EQ(GRInventory::strMemory(), c.strMemory);
    }
    EXPECT_TRUE(raised.empty());
}

TEST_F(GRInventoryTest, ChangesRaiseTheNewAmountAfterTheTextIsRewritten) {
    // An equal amount makes a setter silent, except for SetBattery; the Add and Sub calls raise
    // even for zero. The event carries the new total, not the difference: AddCircuit(-500) on 2000
    // raises 1500. An empty expected list means that no event may be raised.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<Raised> expected;
    };
    // Starting from 10 batteries, 100 minerals, 2000 circuits, 5 skill points and 3 memories.
    const std::vector<Case> cases = {
        {"set battery to the held amount still raises",
         [] { GRInventory::SetBattery(10); },
         {{"battery", 10, "10"}}},
        {"set battery", [] { GRInventory::SetBattery(12345); }, {{"battery", 12345, "9999"}}},
        {"set mineral to the held amount is silent", [] { GRInventory::SetMineral(100); }, {}},
        {"set mineral", [] { GRInventory::SetMineral(1500); }, {{"mineral", 1500, "1.50K"}}},
        {"set circuit to the held amount is silent", [] { GRInventory::SetCircuit(2000); }, {}},
        {"set circuit", [] { GRInventory::SetCircuit(0); }, {{"circuit", 0, "0"}}},
        {"set skill point to the held count is silent", [] { GRInventory::SetSkillPoint(5); }, {}},
        {"set skill point", [] { GRInventory::SetSkillPoint(10000); }, {{"skillPoint", 10000, "9999"}}},
        {"set memory to the held count is silent", [] { GRInventory::SetMemory(3); }, {}},
        {"set memory", [] { GRInventory::SetMemory(4); }, {{"memory", 4, "4"}}},
        {"add zero minerals still raises", [] { GRInventory::AddMineral(0); }, {{"mineral", 100, "100"}}},
        {"add battery", [] { GRInventory::AddBattery(2.5); }, {{"battery", 12.5, "12.5"}}},
        {"add mineral", [] { GRInventory::AddMineral(1400); }, {{"mineral", 1500, "1.50K"}}},
        {"add circuit", [] { GRInventory::AddCircuit(-500); }, {{"circuit", 1500, "1.50K"}}},
        {"add skill point", [] { GRInventory::AddSkillPoint(2); }, {{"skillPoint", 7, "7"}}},
        {"add memory", [] { GRInventory::AddMemory(1); }, {{"memory", 4, "4"}}},
        {"sub battery", [] { GRInventory::SubBattery(10); }, {{"battery", 0, "0"}}},
        {"sub mineral", [] { GRInventory::SubMineral(1); }, {{"mineral", 99, "99"}}},
        {"sub zero circuits still raises", [] { GRInventory::SubCircuit(0); }, {{"circuit", 2000, "2K"}}},
        {"sub skill point below zero is not refused",
         [] { GRInventory::SubSkillPoint(6); },
         {{"skillPoint", -1, "-1"}}},
        {"sub memory", [] { GRInventory::SubMemory(3); }, {{"memory", 0, "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloading before each case keeps the cases independent of their order. The list is
        // cleared after the load, so what it holds afterwards comes from the change alone.
        Load(10, 100, 2000, 5, 3);
        raised.clear();
        c.change();
        EXPECT_EQ(raised, c.expected);
    }
}

TEST_F(GRInventoryTest, AdditionsFeedThePlayLogAndSubtractionsDoNot) {
    Load(0, 0, 0, 0, 0);
    GRInventory::AddMineral(120);
    GRInventory::AddCircuit(3);
    GRInventory::AddSkillPoint(2);
    GRInventory::AddMemory(1);
    GRInventory::SubMineral(100);
    GRInventory::SubCircuit(3);
    GRInventory::SubSkillPoint(2);
    GRInventory::SubMemory(1);
    // No batteries were added in this test, so the counter checked below would show -5 if
    // subtractions reached the log.
    GRInventory::SubBattery(5);
    EXPECT_EQ(GRPlaylog::collectMineralNum(), 120);
    EXPECT_EQ(GRPlaylog::collectCircuitNum(), 3);
    EXPECT_EQ(GRPlaylog::collectSkillPointNum(), 2);
    EXPECT_EQ(GRPlaylog::collectMermoryNum(), 1);
    EXPECT_EQ(GRPlaylog::collectBatteryNum(), 0);
    // A negative addition lowers the counter by as much.
    GRInventory::AddMineral(-20);
    EXPECT_EQ(GRPlaylog::collectMineralNum(), 100);
}

TEST_F(GRInventoryTest, OnlyAPositiveBatteryGainStampsTheLastBatteryTime) {
    const engine::DateTime before = engine::DateTime(2020, 1, 1);
    // With an argument the accessor writes the time, without one it reads it. The fixed date
    // serves as a marker that shows whether a later call stamped over it.
    GRPlaylog::getBatteryTime(before);
    GRInventory::AddBattery(0);
    EXPECT_EQ(GRPlaylog::getBatteryTime(), before);
    GRInventory::AddBattery(-3);
    EXPECT_EQ(GRPlaylog::getBatteryTime(), before);
    // The counter follows the negative addition although the time does not: 0 - 3 = -3. The gain
    // of 4 further down then brings it to 1.
    EXPECT_EQ(GRPlaylog::collectBatteryNum(), -3);
    Advance(engine::TimeSpan::FromMinutes(5));
    GRInventory::AddBattery(4);
    EXPECT_EQ(GRPlaylog::getBatteryTime(), zuSystem::zuGameTime::GameTime());
    EXPECT_EQ(GRPlaylog::getBatteryTime(), CurrentTime());
    EXPECT_EQ(GRPlaylog::collectBatteryNum(), 1);
}

TEST_F(GRInventoryTest, CountsStopAtTheIntRangeInsteadOfOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // One below the upper limit, so adding 5 has to stop at kMax. Memory starts one above the
    // lower limit, and subtracting 5 has to stop at kMin.
    Load(0, 0, 0, kMax - 1, 0);
    GRInventory::SetMemory(kMin + 1);
    GRInventory::AddSkillPoint(5);
    GRInventory::SubMemory(5);
    EXPECT_EQ(GRInventory::skillPoint(), kMax);
    EXPECT_EQ(GRInventory::memory(), kMin);
    EXPECT_EQ(GRInventory::strSkillPoint(), "9999");
    // The play log already holds the earlier gain, so another kMax would pass the int range; its
    // counter has to stop at the limit too.
    GRInventory::AddSkillPoint(kMax);
    EXPECT_EQ(GRPlaylog::collectSkillPointNum(), kMax);
}

TEST_F(GRInventoryTest, SaveRecordRoundTripAndNewGame) {
    Load(0, 0, 0, 0, 0);
    GRInventory::AddBattery(7.25);
    GRInventory::AddMineral(1e9);
    GRInventory::AddCircuit(12);
    GRInventory::AddSkillPoint(3);
    GRInventory::AddMemory(2);
    SDInventory record;
    // Save copies the wallet into the record, which was empty until here. The amounts chosen are
    // exact in binary, 7.25 included, so plain equality is enough.
    record.Save();
    EXPECT_EQ(record.battery(), 7.25);
    EXPECT_EQ(record.mineral(), 1e9);
    EXPECT_EQ(record.circuit(), 12);
    EXPECT_EQ(record.skillPoint(), 3);
    EXPECT_EQ(record.memory(), 2);

    // Loading twice gives the same wallet and texts as loading once.
    for (int pass = 0; pass < 2; ++pass) {
        record.Load();
        EXPECT_EQ(GRInventory::battery(), 7.25);
        EXPECT_EQ(GRInventory::strMineral(), "1B");
        EXPECT_EQ(GRInventory::strSkillPoint(), "3");
    }

    // Reset clears the record and the wallet together and rebuilds the texts, so a new game needs
    // no Load after it.
    record.Reset();
    EXPECT_EQ(record.mineral(), 0);
    EXPECT_EQ(GRInventory::mineral(), 0);
    EXPECT_EQ(GRInventory::memory(), 0);
    EXPECT_EQ(GRInventory::strMineral(), "0");
    EXPECT_EQ(GRInventory::strBattery(), "0");
}

}  // namespace
