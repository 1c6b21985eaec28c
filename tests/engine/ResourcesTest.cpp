/*
 * Registers shared resources under one name and checks both which one Load returns and what was
 * logged. The captured log tells a harmless repeat from a real replacement.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LogCapture.h"
#include "engine/core/Resources.h"

namespace {
using engine::Resources;

struct Clip final : engine::Resource {};

class ResourcesTest : public ::testing::Test {
protected:
    // The registry is static and outlives each test, so it is emptied lest a name left here cause
    // a warning in the next.
    void TearDown() override { Resources::Clear(); }
};

TEST_F(ResourcesTest, ANameRegisteredTwiceIsReplacedWithAWarning) {
    LogCapture log;
    auto first = std::make_shared<Clip>(), second = std::make_shared<Clip>();
    Resources::Register("hit", first);
    Resources::Register("hit", first);
    EXPECT_EQ(log.countAtLeast(engine::LogLevel::Warning), 0) << "the same resource again is no conflict";
    Resources::Register("hit", second);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(Resources::Load<Clip>("hit"), second);
}

TEST_F(ResourcesTest, RegisteringNoResourceKeepsTheOneThere) {
    LogCapture log;
    auto clip = std::make_shared<Clip>();
    Resources::Register("hit", clip);
    Resources::Register("hit", nullptr);
    // A null is reported as an error and does not unregister the name.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_EQ(Resources::Load<Clip>("hit"), clip);
}

}  // namespace
