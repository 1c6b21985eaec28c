// Skeletons drawn into the off-screen frame: one with shapes shows them at its bones, coloured by
// its skin and tint; one without keeps the named box.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/anim/AnimTestSkeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

// The arm stands at (1, 0) turned a quarter: its bar, 0.6 along it and 0.2 across, stands upright
// around (1, 1). A skin-coloured disc of radius 0.1 sits on the root at (-1, 0).
constexpr const char* kShaped = R"({
    "size": [1, 1], "tint": [1, 1, 1, 1], "skins": ["plain", "gold"], "skinColors": {"gold": [1, 0.8, 0, 1]},
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 90}],
    "shapes": [{"type": "rect", "bone": "arm", "x": 1, "width": 0.6, "height": 0.2, "color": [1, 0.5, 0, 1]},
               {"type": "circle", "bone": "root", "x": -1, "radius": 0.1, "color": "skin"}],
    "animations": {}})";

// A square on the root at (-1, 0) and one on the arm at (1, 0); "swing" turns the arm a quarter
// about its origin at (1, 0) and carries it 1 up.
constexpr const char* kSwinging = R"({
    "size": [1, 1], "tint": [1, 1, 1, 1],
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}],
    "shapes": [{"type": "rect", "bone": "root", "x": -1, "width": 0.4, "height": 0.4, "color": [0, 0, 1, 1]},
               {"type": "rect", "bone": "arm", "x": 0.5, "width": 0.6, "height": 0.2, "color": [1, 0, 0, 1]}],
    "animations": {"swing": {"duration": 1, "bones": {"arm": {
        "translate": [{"time": 0}, {"time": 1, "y": 1}], "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}}})";

class SkeletonShapesDrawTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        files.Write("shaped", kShaped);
        files.Write("swinging", kSwinging);
        files.Use();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->SetBackgroundColor(Color::black());
        engine->SetRenderer(SdlRenderer::CreateOffscreen(750, 1334));
    }
    SkeletonAnimation* Make(const char* skeleton, Vector3 at, float scale) {
        auto* anim = GameObject::Create(skeleton)->AddComponent<SkeletonAnimation>();
        EXPECT_TRUE(anim->SetSkeleton(skeleton));
        anim->transform()->SetLocalPosition(at);
        anim->transform()->SetLocalScale({scale, scale, 1});
        return anim;
    }
    // The RGBA at a world point: the camera at the origin shows 100 pixels a unit about (375, 667).
    std::vector<int> At(float x, float y) {
        int w = 0, h = 0;
        const auto rgba = engine->renderer()->ReadPixels(w, h);
        const int px = 375 + static_cast<int>(x * 100), py = 667 + static_cast<int>(y * 100);
        if (px < 0 || py < 0 || px >= w || py >= h) {
            ADD_FAILURE() << "(" << x << ", " << y << ") is off the frame";
            return {};
        }
        const std::size_t at = (static_cast<std::size_t>(h - 1 - py) * static_cast<std::size_t>(w) +
                                static_cast<std::size_t>(px)) *
                               4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }

    animtest::ScratchSkeletons files;
};

TEST_F(SkeletonShapesDrawTest, ShapesStandOnTheirBonesInSkinAndTint) {
    // Doubled and moved by (-1, -1): the bar stands around (1, 1), the disc around (-3, -1).
    SkeletonAnimation* anim = Make("shaped", {-1, -1, 0}, 2);
    anim->SetColor({0.5f, 1, 1, 1});
    Step();
    const std::vector<int> bar{128, 128, 0, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(At(1, 1), bar);
    EXPECT_EQ(At(1, 1.5f), bar);     // 1.2 long upright, as the bone turns it
    EXPECT_EQ(At(1.35f, 1), black);  // and only 0.4 wide
    EXPECT_EQ(At(1, 1.75f), black);
    EXPECT_EQ(At(-3, -1), (std::vector<int>{128, 255, 255, 255}));  // "plain": white times the tint
    EXPECT_EQ(At(-2, 0), black);                                    // no box where its edge would be

    ASSERT_TRUE(anim->SetSkin("gold"));
    anim->SetColor(Color::white());
    Step();
    EXPECT_EQ(At(-3, -1), (std::vector<int>{255, 204, 0, 255}));
    EXPECT_EQ(At(1, 1), (std::vector<int>{255, 128, 0, 255}));

    // Turned half about y, it shows its back: mirrored about its origin, so the bar stands at x -3.
    anim->transform()->SetEulerAngles({0, 180, 0});
    Step();
    EXPECT_EQ(At(-3, 1), (std::vector<int>{255, 128, 0, 255}));
    EXPECT_EQ(At(1, 1), black);
    EXPECT_EQ(At(1, -1), (std::vector<int>{255, 204, 0, 255}));

    // Faded out entirely, nothing shows.
    anim->SetColor({1, 1, 1, 0});
    Step();
    EXPECT_EQ(At(1, 1), black);
}

// Shapes on a bone move as its pose moves; those on a bone at rest stay.
TEST_F(SkeletonShapesDrawTest, ShapesFollowTheirBonesPose) {
    SkeletonAnimation* anim = Make("swinging", {0, 0, 0}, 1);
    const std::vector<int> red{255, 0, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
    Step();
    EXPECT_EQ(At(1.5f, 0), red);
    EXPECT_EQ(At(-1, 0), blue);
    anim->state().SetAnimation(0, "swing");
    anim->Advance(1);
    Step();
    // Turned up about (1, 1): the bar now runs from (1, 1.2) to (1, 1.8).
    EXPECT_EQ(At(1, 1.5f), red);
    EXPECT_EQ(At(1.5f, 0), black);
    EXPECT_EQ(At(-1, 0), blue);
    // Mirrored, the moved arm is mirrored too.
    anim->transform()->SetEulerAngles({0, 180, 0});
    Step();
    EXPECT_EQ(At(-1, 1.5f), red);
    EXPECT_EQ(At(1, 0), blue);
}

TEST_F(SkeletonShapesDrawTest, OneWithoutShapesKeepsTheNamedBox) {
    // "test" is 2 x 3, standing on its origin: doubled, its box spans x -2..2 and y 0..6.
    Make("test", {0, 0, 0}, 2)->SetColor({0, 1, 0, 1});
    Step();
    EXPECT_EQ(At(-2, 1), (std::vector<int>{0, 255, 0, 255}));  // the box's left edge
    EXPECT_EQ(At(-1, 4), (std::vector<int>{0, 0, 0, 255}));    // not filled, off the cross
}

}  // namespace
}  // namespace engine
