/*
 * Feeds skeleton documents to the parser and the file loader and checks both what they refuse and
 * what they build. A refusal returns null and fills the caller's error string with the file and
 * what is wrong with it, while success returns the finished data. The table runs one faulty
 * document per row through a single test body. The tests after it take what a table of JSON text
 * can't hold: NaN values, files on disk, documents of a thousand points, and the contents of a
 * skeleton that parsed well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ScratchDir.h"
#include "engine/anim/SkeletonCache.h"
#include "engine/anim/SkeletonData.h"

namespace engine {
namespace {

// One row of the table: a document with a single fault and the message it must produce. The
// members are plain pointers, which works because the rows are filled from string literals that
// live as long as the program.
struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as gtest requires.
    const char* name;
    // Must be well-formed JSON even though the skeleton in it is faulty: nlohmann's parse throws
    // on bad syntax before the skeleton parser is reached.
    const char* text;
    // The text that must directly follow "x.json: " in the message. It may stop short of the
    // message's end, as "animations.dead.events[0].time must lie within" does.
    const char* error;
};

class BrokenSkeletonTest : public ::testing::TestWithParam<BrokenCase> {};

// Every fault names the file and the field.
TEST_P(BrokenSkeletonTest, IsRefusedNamingFileAndField) {
    std::string error;
    auto data = SkeletonData::Parse("x", nlohmann::json::parse(GetParam().text), "x.json", error);
    EXPECT_EQ(data, nullptr);
    // Searching for the file name and the message as one string ties them together: the field path
    // has to come straight after the file, not just somewhere in the text.
    EXPECT_NE(error.find(std::string("x.json: ") + GetParam().error), std::string::npos) << error;
}

// Rows with a sound element before the faulty one pin the index: in FlatCircle shapes[0] is valid,
// so the error must say shapes[1]. Key times must strictly rise, so 0.5 followed by 0.5 is refused
// just like 0.5 followed by 0.2. The value 1e39 is a valid double but lies above the largest
// float, about 3.4e38. In CrossingEdges the edge (0, 0)-(1, 1) meets the edge (1, 0)-(0, 1) at
// (0.5, 0.5), and in NoArea the three points lie on one line.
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
        BrokenCase{"EmptySkin", R"({"skins": [""], "animations": {}})", "skins[0] must be a non-empty text"},
        BrokenCase{"ShapesNotAnArray", R"({"shapes": {}, "animations": {}})", "shapes must be an array"},
        BrokenCase{"UnknownShapeType",
                   R"({"bones": [{"name": "root"}], "shapes": [{"type": "star", "bone": "root"}],
                   "animations": {}})",
                   R"(shapes[0].type must be "polygon", "circle" or "rect", not "star")"},
        BrokenCase{"ShapeWithoutBone", R"({"shapes": [{"type": "circle", "radius": 1}], "animations": {}})",
                   "shapes[0].bone must be a non-empty text"},
        BrokenCase{
            "ShapeOnUnknownBone",
            R"({"bones": [{"name": "root"}], "shapes": [{"type": "circle", "bone": "arm", "radius": 1}],
                   "animations": {}})",
            R"(shapes[0].bone names no bone: "arm")"},
        BrokenCase{
            "FlatCircle",
            R"({"bones": [{"name": "root"}], "shapes": [{"type": "circle", "bone": "root", "radius": 1},
                   {"type": "circle", "bone": "root"}], "animations": {}})",
            "shapes[1].radius must be above 0"},
        BrokenCase{"RectWithoutHeight",
                   R"({"bones": [{"name": "root"}], "shapes": [{"type": "rect", "bone": "root", "width": 1}],
                   "animations": {}})",
                   "shapes[0].height must be above 0"},
        BrokenCase{"TwoPointPolygon",
                   R"({"bones": [{"name": "root"}], "shapes": [{"type": "polygon", "bone": "root",
                   "points": [[0, 0], [1, 0]]}], "animations": {}})",
                   "shapes[0].points must be an array of 3 or more [x, y] points"},
        BrokenCase{"PointNotAPair",
                   R"({"bones": [{"name": "root"}], "shapes": [{"type": "polygon", "bone": "root",
                   "points": [[0, 0], [1], [1, 1]]}], "animations": {}})",
                   "shapes[0].points[1] must be an array of 2 numbers"},
        BrokenCase{"CrossingEdges",
                   R"({"bones": [{"name": "root"}], "shapes": [{"type": "polygon", "bone": "root",
                   "points": [[0, 0], [1, 1], [1, 0], [0, 1]]}], "animations": {}})",
                   "shapes[0].points must outline a simple polygon"},
        BrokenCase{"NoArea",
                   R"({"bones": [{"name": "root"}], "shapes": [{"type": "polygon", "bone": "root",
                   "points": [[0, 0], [1, 1], [2, 2]]}], "animations": {}})",
                   "shapes[0].points must outline a simple polygon"},
        BrokenCase{
            "RadiusPastFloatRange",
            R"({"bones": [{"name": "root"}], "shapes": [{"type": "circle", "bone": "root", "radius": 1e39}],
                   "animations": {}})",
            "shapes[0] reaches too far"},
        BrokenCase{"ShapeColourNeitherNumbersNorSkin",
                   R"({"bones": [{"name": "root"}], "shapes": [{"type": "circle", "bone": "root", "radius": 1,
                   "color": "red"}], "animations": {}})",
                   R"(shapes[0].color must be an array of 4 numbers or "skin")"},
        BrokenCase{"KeysOfUnknownBone",
                   R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
                   "bones": {"arm": {"translate": [{"time": 0}]}}}}})",
                   "animations.idle.bones.arm names no bone of the skeleton"},
        BrokenCase{"BoneWithoutKeys",
                   R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
                   "bones": {"root": {}}}}})",
                   R"(animations.idle.bones.root must hold "translate" or "rotate" keys)"},
        BrokenCase{"KeysNotAnArray",
                   R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
                   "bones": {"root": {"rotate": {"time": 0, "angle": 1}}}}}})",
                   "animations.idle.bones.root.rotate must be an array of one or more keys"},
        BrokenCase{"KeyTimeAsText",
                   R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
                   "bones": {"root": {"translate": [{"time": "0.5", "x": 1}]}}}}})",
                   "animations.idle.bones.root.translate[0].time must be a number"},
        BrokenCase{"KeyWithoutTime",
                   R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
                   "bones": {"root": {"translate": [{"x": 1}]}}}}})",
                   "animations.idle.bones.root.translate[0].time is missing"},
        BrokenCase{"KeyValueAsText",
                   R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
                   "bones": {"root": {"translate": [{"time": 0, "y": "up"}]}}}}})",
                   "animations.idle.bones.root.translate[0].y must be a number"},
        BrokenCase{"UnsortedKeyTimes",
                   R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
                   "bones": {"root": {"rotate": [{"time": 0.5, "angle": 1}, {"time": 0.2, "angle": 2}]}}}}})",
                   "animations.idle.bones.root.rotate[1].time must come after the key before it"},
        BrokenCase{"RepeatedKeyTime",
                   R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
                   "bones": {"root": {"rotate": [{"time": 0.5, "angle": 1}, {"time": 0.5, "angle": 2}]}}}}})",
                   "animations.idle.bones.root.rotate[1].time must come after the key before it"},
        BrokenCase{"KeyPastTheEnd",
                   R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
                   "bones": {"root": {"translate": [{"time": 1.5}]}}}}})",
                   "animations.idle.bones.root.translate[0].time must lie within the animation's duration"},
        BrokenCase{"RotateWithoutAngle",
                   R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
                   "bones": {"root": {"rotate": [{"time": 0}]}}}}})",
                   "animations.idle.bones.root.rotate[0].angle is missing"},
        BrokenCase{"KeyPastFloatRange",
                   R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
                   "bones": {"root": {"translate": [{"time": 0, "x": 1e39}]}}}}})",
                   "animations.idle.bones.root.translate[0].x must be a number within float range"},
        BrokenCase{"SkinColourOfUnknownSkin",
                   R"({"skins": ["plain"], "skinColors": {"gold": [1, 1, 0, 1]}, "animations": {}})",
                   "skinColors.gold names no skin of the skeleton"}),
    [](const auto& info) { return std::string(info.param.name); });

// JSON text holds no NaN, but a document built otherwise may.
TEST(SkeletonFileTest, ANotANumberKeyIsRefused) {
    // The document is valid as it stands; one field at a time is then spoiled, so the refusal can
    // only come from that field.
    nlohmann::json json = nlohmann::json::parse(R"({"bones": [{"name": "root"}],
        "animations": {"idle": {"duration": 1, "bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}}}})");
    // NaN compares false with everything, so a check written only as "below this or above that"
    // would let it through.
    json["animations"]["idle"]["bones"]["root"]["rotate"][0]["angle"] = std::nan("");
    std::string error;
    EXPECT_EQ(SkeletonData::Parse("x", json, "x.json", error), nullptr);
    EXPECT_NE(error.find("x.json: animations.idle.bones.root.rotate[0].angle must be a number"),
              std::string::npos)
        << error;
    // The angle is made good again first, or its fault could be reported in place of the time's.
    json["animations"]["idle"]["bones"]["root"]["rotate"][0]["angle"] = 0;
    json["animations"]["idle"]["bones"]["root"]["rotate"][0]["time"] = std::nan("");
    EXPECT_EQ(SkeletonData::Parse("x", json, "x.json", error), nullptr);
    EXPECT_NE(error.find("x.json: animations.idle.bones.root.rotate[0].time must be a number"),
              std::string::npos)
        << error;
}

TEST(SkeletonFileTest, UnreadableFilesAreRefused) {
    ScratchDir dir;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(dir.File("bad.json")) << "{ not json";
    std::string error;
    // Bad syntax comes back as null and a message like other faults, so callers of the loader need
    // no handler for the JSON library's exception.
    EXPECT_EQ(SkeletonCache::LoadFile(dir.File("bad.json"), error), nullptr);
    EXPECT_NE(error.find("bad.json: is not valid JSON"), std::string::npos) << error;
    // This file was never written, which shows that failing to open and failing to parse are told
    // apart in the message.
    EXPECT_EQ(SkeletonCache::LoadFile(dir.File("none.json"), error), nullptr);
    EXPECT_NE(error.find("none.json: cannot be opened"), std::string::npos) << error;
}

TEST(SkeletonFileTest, DefaultsAndEventOrder) {
    std::string error;
    // The document leaves out skins, tint and loop so that their defaults show, and lists its
    // events latest first so that sorting shows.
    auto data =
        SkeletonData::Parse("x", nlohmann::json::parse(R"({"animations": {"dead": {"duration": 1, "events": [
            {"name": "late", "time": 0.9}, {"name": "early", "time": 0.1}]}}})"),
                            "x.json", error);
    ASSERT_NE(data, nullptr) << error;
    // A skeleton that names no skins still has one, so the skin list isn't empty for it.
    EXPECT_EQ(data->skins(), std::vector<std::string>{"default"});
    EXPECT_EQ(data->tint(), Color::white());
    const AnimationData* dead = data->FindAnimation("dead");
    ASSERT_NE(dead, nullptr);
    // Looping has to be asked for: an animation that doesn't mention it plays once.
    EXPECT_FALSE(dead->loop);
    ASSERT_EQ(dead->events.size(), 2u);
    // Events are put in order of time, 0.1 before 0.9, whatever order the file lists them in.
    EXPECT_EQ(dead->events[0].name, "early");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Shapes become triangles once, in the skeleton's space through their bone's rest pose, with one
// colour row per skin.
// The shapes are made into triangles at start, in time growing with the square of a polygon's points:
// a polygon or a skeleton past its limit is refused, one at it is made.
TEST(SkeletonFileTest, ShapesPastTheirPointLimitsAreRefused) {
    // nlohmann reads a braced list of pairs that start with a string as an object, so the extra
    // braces around the bone make an array holding one object. The empty animations need an
    // explicit object(), because empty braces would give null, which the parser refuses.
    const auto skeleton = [](const nlohmann::json& shapes) {
        return nlohmann::json{
            {"bones", {{{"name", "root"}}}}, {"shapes", shapes}, {"animations", nlohmann::json::object()}};
    };
    // Spreads n corners evenly over the unit circle, counter-clockwise. The outline is convex and
    // never crosses itself, so the number of points is the only reason left to refuse it.
    const auto ring = [](std::size_t n) {
        nlohmann::json points = nlohmann::json::array();
        for (std::size_t i = 0; i < n; ++i) {
            // i stops at n - 1, so the first corner isn't repeated at the end: n = 4 gives angles
            // of 0, 90, 180 and 270 degrees.
            const double a = 2 * 3.14159265358979 * static_cast<double>(i) / static_cast<double>(n);
            points.push_back({std::cos(a), std::sin(a)});
        }
        return nlohmann::json{{"type", "polygon"}, {"bone", "root"}, {"points", points}};
    };
    // Circles of radius 1 have 32 corners each.
    const auto circles = [](std::size_t n) {
        // Parentheses matter here: they pick the constructor that makes an array of n copies of
        // the value, where braces would make a two-element array of the number and the shape.
        return nlohmann::json(n, {{"type", "circle"}, {"bone", "root"}, {"radius", 1}});
    };
    std::string error;
    // json::array spells out the array around the single shape, since braces around one json value
    // may be taken as a copy of that value.
    EXPECT_NE(
        SkeletonData::Parse("x", skeleton(nlohmann::json::array({ring(SkeletonData::kMaxPolygonPoints)})),
                            "x.json", error),
        nullptr)
        << error;
    EXPECT_EQ(
        SkeletonData::Parse("x", skeleton(nlohmann::json::array({ring(SkeletonData::kMaxPolygonPoints + 1)})),
                            "x.json", error),
        nullptr);
    // Compared whole, so this line has to change along with the limit or the wording.
    EXPECT_EQ(error, "x.json: shapes[0].points holds 1001 points; a polygon holds at most 1000");
    // 625 * 32 = 20000 points, exactly the limit for a whole skeleton.
    EXPECT_NE(SkeletonData::Parse("x", skeleton(circles(625)), "x.json", error), nullptr) << error;
    // One circle more makes 626 * 32 = 20032. No single shape is too large here; the running total
    // is, and the message names the shape that crossed the line, index 625.
    EXPECT_EQ(SkeletonData::Parse("x", skeleton(circles(626)), "x.json", error), nullptr);
    EXPECT_EQ(error, "x.json: shapes[625] takes the shapes past 20000 points, the most a skeleton holds");
}

TEST(SkeletonFileTest, ShapesAreMadeIntoTrianglesOnTheirBones) {
    std::string error;
    // The polygon is an L with an inward corner at (1, 1), so it isn't convex. The arm is moved,
    // turned and stretched at once, which makes the order of these steps visible in the corner
    // checked below.
    auto data = SkeletonData::Parse("x", nlohmann::json::parse(R"({
        "skins": ["plain", "gold"], "skinColors": {"gold": [1, 0.8, 0, 1]},
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 2, "rotation": 90, "scaleX": 2}],
        "shapes": [
            {"type": "polygon", "bone": "root", "points": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]]},
            {"type": "rect", "bone": "arm", "x": 1, "width": 1, "height": 0.5, "color": "skin"}],
        "animations": {}})"),
                                    "x.json", error);
    ASSERT_NE(data, nullptr) << error;
    // One run per bone in turn: the L on the root, the rectangle on the arm.
    const std::vector<ShapeRun>& runs = data->shapeRuns();
    // Shapes are grouped by bone because each group has to move with its own bone.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].bone, 0);
    EXPECT_EQ(runs[1].bone, 1);
    const ShapeMesh& l = runs[0].mesh;
    const ShapeMesh& rect = runs[1].mesh;
    // There is a colour row for "plain" as well, although only "gold" has an entry in skinColors.
    ASSERT_EQ(l.skinCount(), 2);
    // The L of six corners is four triangles, the rectangle two.
    ASSERT_EQ(l.indices().size(), 3u * 4);
    ASSERT_EQ(rect.indices().size(), 3u * 2);
    // The two triangles share corners through their indices, so four points are enough rather than
    // six.
    ASSERT_EQ(rect.points().size(), 4u);
    // The rectangle's first corner (0.5, -0.25) on the arm: doubled along it, turned up, moved to x 2.
    const Vector2 corner = rect.points()[0];
    // The rectangle is centred on x 1, so its corner is (1 - 1 / 2, -0.5 / 2) = (0.5, -0.25).
    // Scaling x by 2 gives (1, -0.25), a quarter turn gives (0.25, 1), and moving by 2 gives
    // (2.25, 1). Turning before scaling would end elsewhere.
    EXPECT_NEAR(corner.x, 2.25f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    EXPECT_EQ(l.ColorsOf(0)[0], Color::white());
    EXPECT_EQ(rect.ColorsOf(0)[0], Color::white());  // "plain" has no skin colour
    // The L doesn't ask for the skin's colour, so changing skin leaves it white; the rectangle
    // does ask and takes gold's.
    EXPECT_EQ(l.ColorsOf(1)[0], Color::white());
    EXPECT_EQ(rect.ColorsOf(1)[0], (Color{1, 0.8f, 0, 1}));
    // The index is the skin's place in the skins list, and it picks the colour row. An unknown
    // name gives -1, which callers must check before using it as a row.
    EXPECT_EQ(data->SkinIndex("gold"), 1);
    EXPECT_EQ(data->SkinIndex("silver"), -1);
}

}  // namespace
}  // namespace engine
