#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ScratchDir.h"
#include "engine/anim/SkeletonCache.h"
#include "engine/anim/SkeletonData.h"

namespace engine {
namespace {

struct BrokenCase {
    const char* name;
    const char* text;
    const char* error;
};

class BrokenSkeletonTest : public ::testing::TestWithParam<BrokenCase> {};

// Every fault names the file and the field.
TEST_P(BrokenSkeletonTest, IsRefusedNamingFileAndField) {
    std::string error;
    auto data = SkeletonData::Parse("x", nlohmann::json::parse(GetParam().text), "x.json", error);
    EXPECT_EQ(data, nullptr);
    EXPECT_NE(error.find(std::string("x.json: ") + GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSkeletonTest,
    ::testing::Values(
        BrokenCase{"NotAnObject", "[]", "the file must hold an object"},
        BrokenCase{"NoAnimations", "{}", "animations must be an object"},
        BrokenCase{"NoDuration", R"({"animations": {"idle": {}}})", "animations.idle.duration is missing"},
        BrokenCase{"NegativeDuration", R"({"animations": {"idle": {"duration": -1}}})",
                   "animations.idle.duration must not be below 0"},
        BrokenCase{"LoopNotBool", R"({"animations": {"idle": {"duration": 1, "loop": 1}}})",
                   "animations.idle.loop must be true or false"},
        BrokenCase{"EventPastTheEnd",
                   R"({"animations": {"dead": {"duration": 1, "events": [{"name": "ev", "time": 2}]}}})",
                   "animations.dead.events[0].time must lie within"},
        BrokenCase{"EventWithoutName",
                   R"({"animations": {"dead": {"duration": 1, "events": [{"time": 0}]}}})",
                   "animations.dead.events[0].name must be a non-empty text"},
        BrokenCase{"UnknownParent",
                   R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "leg"}], "animations": {}})",
                   "bones[1].parent names no bone before it"},
        BrokenCase{"RepeatedBone", R"({"bones": [{"name": "root"}, {"name": "root"}], "animations": {}})",
                   "bones[1].name repeats"},
        BrokenCase{"BoneNumberAsText", R"({"bones": [{"name": "root", "x": "1"}], "animations": {}})",
                   "bones[0].x must be a number"},
        BrokenCase{"ShortSize", R"({"size": [1], "animations": {}})", "size must be an array of 2 numbers"},
        BrokenCase{"EmptySkin", R"({"skins": [""], "animations": {}})", "skins[0] must be a non-empty text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkeletonFileTest, UnreadableFilesAreRefused) {
    ScratchDir dir;
    std::ofstream(dir.File("bad.json")) << "{ not json";
    std::string error;
    EXPECT_EQ(SkeletonCache::LoadFile(dir.File("bad.json"), error), nullptr);
    EXPECT_NE(error.find("bad.json: is not valid JSON"), std::string::npos) << error;
    EXPECT_EQ(SkeletonCache::LoadFile(dir.File("none.json"), error), nullptr);
    EXPECT_NE(error.find("none.json: cannot be opened"), std::string::npos) << error;
}

TEST(SkeletonFileTest, DefaultsAndEventOrder) {
    std::string error;
    auto data =
        SkeletonData::Parse("x", nlohmann::json::parse(R"({"animations": {"dead": {"duration": 1, "events": [
            {"name": "late", "time": 0.9}, {"name": "early", "time": 0.1}]}}})"),
                            "x.json", error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_EQ(data->skins(), std::vector<std::string>{"default"});
    EXPECT_EQ(data->tint(), Color::white());
    const AnimationData* dead = data->FindAnimation("dead");
    ASSERT_NE(dead, nullptr);
    EXPECT_FALSE(dead->loop);
    ASSERT_EQ(dead->events.size(), 2u);
    EXPECT_EQ(dead->events[0].name, "early");
}

}  // namespace
}  // namespace engine
