#include "game/StageArt.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuPrefabFactory.h"
#include "game/IconAssets.h"
#include "game/SceneParts.h"
#include "rules/GRStage.h"

namespace zuGame {
namespace {

using Glyph = engine::PlaceholderSprite::Glyph;

enum class Feature { Nebula, Station, Moon };

// One sector's backdrop, on the 750 x 1334 reference screen (positions from its centre, y up). The
// planet and the feature keep to the edges, clear of the enemy and the ship in the middle.
struct Backdrop {
    engine::Color space;
    engine::Vector2 planetPos;
    float planetSize;
    Feature feature;
    engine::Vector2 featurePos;
    float featureScale;
};

constexpr engine::Color Hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1};
}

// By stage row; the space colour is the planet's own hue a tenth over the dark.
constexpr std::array<Backdrop, 14> kBackdrops = {{
    {Hex(0x0f1325), {-300, 330}, 300, Feature::Moon, {250, -330}, 1.2f},
    {Hex(0x1a0f17), {300, -300}, 320, Feature::Nebula, {-190, 360}, 2.0f},
    {Hex(0x0f1919), {-300, -300}, 300, Feature::Station, {240, 380}, 1.4f},
    {Hex(0x1a1816), {290, 340}, 280, Feature::Nebula, {-180, -320}, 2.0f},
    {Hex(0x161023), {-300, -320}, 320, Feature::Moon, {270, 360}, 1.0f},
    {Hex(0x0c1b23), {300, 330}, 300, Feature::Station, {-230, -340}, 1.4f},
    {Hex(0x1e1916), {-300, 320}, 300, Feature::Nebula, {200, -300}, 2.0f},
    {Hex(0x1e1623), {300, -320}, 300, Feature::Nebula, {-200, 340}, 2.0f},
    {Hex(0x15141a), {-300, 330}, 320, Feature::Station, {240, -340}, 1.4f},
    {Hex(0x161d1e), {290, -300}, 280, Feature::Nebula, {-190, 340}, 2.0f},
    {Hex(0x111d28), {-300, -310}, 300, Feature::Station, {240, 370}, 1.4f},
    {Hex(0x1c121a), {300, 320}, 320, Feature::Nebula, {-200, -320}, 2.0f},
    {Hex(0x101725), {-300, 320}, 300, Feature::Station, {240, -330}, 1.4f},
    {Hex(0x181628), {300, -310}, 300, Feature::Nebula, {-180, 340}, 2.0f},
}};

constexpr engine::Vector2 kScreen{750, 1334};
// The sector's sun shines in from above the top edge, behind the top counters, clear of the battle.
constexpr engine::Vector3 kLightPos{0, 6.95f, 0};
constexpr float kLightSize = 2.4f;
// Just in front of the backdrop (-100, its canvas's order), behind every other world object.
constexpr int kLightSortingOrder = -99;
constexpr int kDotStars = 26;
constexpr int kSparkStars = 6;

std::string Numbered(const char* prefix, int row) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%03d", prefix, row + 1);
    return buffer;
}

const char* FeatureName(Feature feature) {
    switch (feature) {
        case Feature::Nebula:
            return "bg_nebula_";
        case Feature::Station:
            return "bg_station_";
        case Feature::Moon:
            return "bg_moon_";
    }
    return "";
}

// The feature picture's native size, at scale 1.
engine::Vector2 FeatureSize(Feature feature) {
    switch (feature) {
        case Feature::Nebula:
            return {200, 140};
        case Feature::Station:
            return {160, 100};
        case Feature::Moon:
            return {96, 96};
    }
    return {};
}

// The star field's own stream: the game's random generator (seeded runs) is left untouched, and a
// sector's stars stand in the same places every time.
class StarStream {
public:
    explicit StarStream(int row) : m_state(0x9E3779B9u * static_cast<std::uint32_t>(row + 1) + 0x7F4A7C15u) {}
    // Uniform in [lo, hi).
    float Next(float lo, float hi) {
        m_state = m_state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(m_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t m_state;
};

// Where the enemy stands (its feet at the screen's centre) no star shows: nothing but the enemy
// stands out there.
engine::Vector2 StarPlace(StarStream& stream, engine::Vector2 half) {
    while (true) {
        const engine::Vector2 pos{stream.Next(-half.x, half.x), stream.Next(-half.y, half.y)};
        if (std::abs(pos.x) > 130 || pos.y < -60 || pos.y > 260) return pos;
    }
}

engine::Image* Picture(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                       engine::Vector2 pos) {
    engine::GameObject* go = Child(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(pos);
    auto* image = go->AddComponent<engine::Image>();
    image->raycastTarget = false;
    return image;
}

void BuildStageArt(engine::GameObject& root, int row) {
    const Backdrop& art = kBackdrops[static_cast<std::size_t>(row)];
    FullRect(root);
    // The main background: first, as the opening expects.
    engine::GameObject* bg = Child("bg", root);
    FullRect(*bg);
    auto* space = bg->AddComponent<engine::Image>();
    space->color = art.space;
    space->raycastTarget = false;

    engine::GameObject* stars = Child("stars", root);
    FullRect(*stars);
    StarStream stream(row);
    const engine::Vector2 half{kScreen.x / 2, kScreen.y / 2};
    for (int i = 0; i < kDotStars; ++i) {
        const float size = stream.Next(0, 1) < 0.7f ? 2 : 3;
        const engine::Vector2 pos = StarPlace(stream, half);
        engine::Image* dot = Picture(*stars, "dot", {size, size}, pos);
        dot->color = stream.Next(0, 1) < 0.5f ? Hex(0x8a93b8) : Hex(0xc9d0ee);
    }
    const auto spark = engine::Resources::Load<engine::Sprite>("bg_star");
    for (int i = 0; i < kSparkStars; ++i) {
        const float size = stream.Next(10, 18);
        const engine::Vector2 pos = StarPlace(stream, half);
        Picture(*stars, "spark", {size, size}, pos)->sprite = spark;
    }

    Picture(root, "planet", {art.planetSize, art.planetSize}, art.planetPos)->sprite =
        engine::Resources::Load<engine::Sprite>(Numbered("bg_planet_", row));
    const engine::Vector2 featureSize = FeatureSize(art.feature);
    Picture(root, "feature", {featureSize.x * art.featureScale, featureSize.y * art.featureScale},
            art.featurePos)
        ->sprite = engine::Resources::Load<engine::Sprite>(Numbered(FeatureName(art.feature), row));
}

void BuildStageLight(engine::GameObject& root, int row) {
    root.transform()->SetLocalPosition(kLightPos);
    auto* glow = root.AddComponent<engine::SpriteRenderer>();
    glow->sprite = engine::Resources::Load<engine::Sprite>(Numbered("bg_light_", row));
    glow->size = {kLightSize, kLightSize};
    glow->sortingOrder = kLightSortingOrder;
}

// Rasterised at the size the backdrop draws it on the reference screen. Made once per process and
// folder, as the icons are: tests register the content again for every fresh engine, and a picture
// read once need not be read again.
const std::vector<std::shared_ptr<engine::Sprite>>& Pictures(const std::string& stageDir) {
    static std::map<std::string, std::vector<std::shared_ptr<engine::Sprite>>> made;
    auto [it, added] = made.try_emplace(stageDir);
    if (!added) return it->second;
    auto add = [&](const std::string& name, int width, int height, Glyph glyph) {
        it->second.push_back(SvgPicture(stageDir + "/" + name + ".svg", name, width, height, glyph));
    };
    add("bg_star", 18, 18, Glyph::Diamond);
    for (int row = 0; row < static_cast<int>(kBackdrops.size()); ++row) {
        const Backdrop& art = kBackdrops[static_cast<std::size_t>(row)];
        const int planet = static_cast<int>(art.planetSize);
        add(Numbered("bg_planet_", row), planet, planet, Glyph::Planet);
        const engine::Vector2 size = FeatureSize(art.feature);
        add(Numbered(FeatureName(art.feature), row), static_cast<int>(size.x * art.featureScale),
            static_cast<int>(size.y * art.featureScale), Glyph::Frame);
        const int light = static_cast<int>(kLightSize * 100);
        add(Numbered("bg_light_", row), light, light, Glyph::Circle);
    }
    return it->second;
}

}  // namespace

void RegisterStageArtTemplates(const std::string& stageDir) {
    static_assert(kBackdrops.size() == GRStage::kStageTypeNum, "one backdrop a stage row");
    for (const auto& picture : Pictures(stageDir)) engine::Resources::Register(picture->name(), picture);
    for (int row = 0; row < static_cast<int>(kBackdrops.size()); ++row) {
        const GRStage::StageNameData& names = GRStage::s_stageNameDatas[static_cast<std::size_t>(row)];
        engine::Resources::RegisterTemplate(names.stageName,
                                            [row](engine::GameObject& root) { BuildStageArt(root, row); });
        engine::Resources::RegisterTemplate(names.lightName,
                                            [row](engine::GameObject& root) { BuildStageLight(root, row); });
    }
}

void AddStageArtPrefabs(zuSystem::zuPrefabFactory& _factory) {
    for (const GRStage::StageNameData& names : GRStage::s_stageNameDatas)
        for (const std::string& name : {names.stageName, names.lightName})
            _factory.prefabDataList.push_back(
                {engine::Resources::Load<engine::ObjectTemplate>(name), false, 0});
}

}  // namespace zuGame
