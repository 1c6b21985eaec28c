/*
 * Registers named phases in the frame's slots and reads from a shared log the order in which they
 * ran. Behaviours and a draw source write to the same log, which places the slots among the
 * engine's own steps. The remaining tests cover the rules on names and changes made to a slot
 * while it is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DrawList.h"
#include "engine/core/DrawSource.h"
#include "engine/core/FramePhases.h"

namespace {
using engine::FrameSlot;

// Shared by the classes and phases below, and cleared in SetUp because it outlives each test.
std::vector<std::string> g_log;

class Logger final : public engine::Behaviour {
public:
    void Update() override { g_log.push_back("update"); }
    void LateUpdate() override { g_log.push_back("late"); }
};

// The test only creates one as a local and hands it to nobody; existing is enough for the frame to
// ask it for its draws.
class LoggingSource final : public engine::DrawSource {
public:
    void SubmitDraw(engine::DrawList&) override { g_log.push_back("source"); }
};

class FramePhasesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
    }
    void AddLogging(FrameSlot slot, const std::string& name) {
        // The name is captured by copy, as the phase runs after this call has returned.
        ASSERT_TRUE(engine->phases().Add(slot, name, [name] { g_log.push_back(name); }));
    }
};

TEST_F(FramePhasesTest, SlotsRunAtTheirPlaceInTheFrameWhateverTheRegistrationOrder) {
    engine::GameObject::Create("logger")->AddComponent<Logger>();
    LoggingSource source;
    // Added from the end of the frame backwards, so the expected order can only come from the
    // slots. The two Animation phases show that within a slot the order of adding holds.
    AddLogging(FrameSlot::EndOfFrame, "end");
    AddLogging(FrameSlot::Draw, "draw");
    AddLogging(FrameSlot::Layout, "layout");
    AddLogging(FrameSlot::TriggerContacts, "contacts");
    AddLogging(FrameSlot::Animation, "animation");
    AddLogging(FrameSlot::Animation, "particles");
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"update", "animation", "particles", "contacts", "late",
                                               "layout", "source", "draw", "end"}));
}

TEST_F(FramePhasesTest, NamesAreUniqueAcrossSlotsAndRemovalFreesTheName) {
    AddLogging(FrameSlot::Layout, "ui");
    // The name is refused though the slot is another one, since Remove takes a name alone and must
    // find a single phase.
    EXPECT_FALSE(engine->phases().Add(FrameSlot::Draw, "ui", [] {}));
    EXPECT_FALSE(engine->phases().Add(FrameSlot::Draw, "", [] {}));
    EXPECT_TRUE(engine->phases().Remove("ui"));
    EXPECT_FALSE(engine->phases().Remove("ui"));
    AddLogging(FrameSlot::Draw, "ui");
    EXPECT_EQ(engine->phases().Names(FrameSlot::Layout), std::vector<std::string>{});
    Step();
    EXPECT_EQ(g_log, std::vector<std::string>{"ui"});
}

TEST_F(FramePhasesTest, APhaseAddedWhileItsSlotRunsWaitsAFrameAndOneRemovedMidWalkIsSkipped) {
    engine::FramePhases& phases = engine->phases();
    // In the first frame this phase adds one to its own slot and removes the one after it, so
    // neither runs. In the second frame it is gone itself, which leaves only the added phase.
    ASSERT_TRUE(phases.Add(FrameSlot::Animation, "first", [&] {
        g_log.push_back("first");
        if (!phases.Has("added")) phases.Add(FrameSlot::Animation, "added", [] { g_log.push_back("added"); });
        phases.Remove("second");
        phases.Remove("first");  // itself: it finishes this call and is gone after the walk
        g_log.push_back("first still running");
    }));
    AddLogging(FrameSlot::Animation, "second");
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"first", "first still running"}));
    g_log.clear();
    Step();
    EXPECT_EQ(g_log, std::vector<std::string>{"added"});
}

}  // namespace
