// The stage art and light sets the stage loop asks the factory for: every stage row's pair exists and
// is drawn from its own pictures, the backdrop's planet is its sector icon's planet, and in the booted
// game the art stands behind the battle, moves with the opening and changes with the sector.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuPrefabFactory.h"
#include "game/GameContent.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "stage/StageEffect.h"
#include "stage/StageMain.h"

namespace {

using engine::GameObject;
using zuGame::GRStage;

class StageArtTest : public GameFixture {
protected:
    // Long enough for a clock that never becomes ready and the scene load after it.
    void Boot() {
        ASSERT_TRUE(engine::SceneManager::LoadScene(zuGame::kBootSceneName));
        Step(120);
    }
    static GameObject* StageParent() {
        zuGame::StageMain* stage = engine::FindObjectOfType<zuGame::StageMain>();
        return stage ? stage->m_stageDataParent.get() : nullptr;
    }
    static GameObject* FirstChild(GameObject& go) {
        return go.transform()->childCount() > 0 ? go.transform()->GetChild(0)->gameObject() : nullptr;
    }
};

// Every picture of the subtree, read: none may be a stand-in.
void ExpectDrawnFromFiles(GameObject& go, const std::string& row) {
    for (const auto& c : go.components()) {
        const engine::Sprite* sprite = nullptr;
        if (auto* image = dynamic_cast<const engine::Image*>(c.get())) sprite = image->sprite.get();
        if (auto* renderer = dynamic_cast<const engine::SpriteRenderer*>(c.get()))
            sprite = renderer->sprite.get();
        if (!sprite) continue;
        EXPECT_EQ(sprite->pixels().size(), static_cast<std::size_t>(sprite->width() * sprite->height() * 4))
            << row << ": " << sprite->name();
        EXPECT_FALSE(sprite->placeholder()) << row << ": " << sprite->name();
    }
    for (int i = 0; i < go.transform()->childCount(); ++i)
        ExpectDrawnFromFiles(*go.transform()->GetChild(i)->gameObject(), row);
}

// The RGBA pixel at a fraction of the sprite's width and height.
std::vector<std::uint8_t> PixelAt(const engine::Sprite& sprite, float fx, float fy) {
    const int x = static_cast<int>(fx * static_cast<float>(sprite.width()));
    const int y = static_cast<int>(fy * static_cast<float>(sprite.height()));
    const auto at = sprite.pixels().begin() + (static_cast<std::ptrdiff_t>(y) * sprite.width() + x) * 4;
    return {at, at + 4};
}

TEST_F(StageArtTest, EveryStageRowsArtAndLightAreMadeFromTheirOwnPictures) {
    Boot();
    zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance();
    ASSERT_NE(factory, nullptr);
    LogCapture log;
    std::set<std::string> planets;
    for (const GRStage::StageNameData& names : GRStage::s_stageNameDatas) {
        GameObject* art = factory->Instantiate(names.stageName);
        ASSERT_NE(art, nullptr) << names.stageName;
        // One reference screen, stretched over its parent, as the opening's move takes its height.
        const auto* rect = art->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << names.stageName;
        EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0, 0})) << names.stageName;
        EXPECT_EQ(rect->anchorMax(), (engine::Vector2{1, 1})) << names.stageName;
        // Its first child carries the main background, opaque behind everything else.
        GameObject* bg = FirstChild(*art);
        ASSERT_NE(bg, nullptr) << names.stageName;
        const auto* background = bg->GetComponent<engine::Image>();
        ASSERT_NE(background, nullptr) << names.stageName;
        EXPECT_FLOAT_EQ(background->color.a, 1) << names.stageName;
        ExpectDrawnFromFiles(*art, names.stageName);

        // The backdrop's planet is the sector icon's: the same colour where neither the bands, the
        // highlight nor the night side cover it.
        const GameObject* planet = nullptr;
        for (int i = 0; i < art->transform()->childCount() && !planet; ++i)
            if (art->transform()->GetChild(i)->gameObject()->name() == "planet")
                planet = art->transform()->GetChild(i)->gameObject();
        ASSERT_NE(planet, nullptr) << names.stageName;
        const engine::Sprite* picture = planet->GetComponent<engine::Image>()->sprite.get();
        const auto icon = engine::Resources::Load<engine::Sprite>(names.iconName);
        ASSERT_TRUE(picture && icon) << names.stageName;
        planets.insert(picture->name());
        EXPECT_EQ(PixelAt(*icon, 40 / 96.0f, 56 / 96.0f)[3], 255) << names.iconName << ": on the planet";
        EXPECT_EQ(PixelAt(*picture, 40 / 96.0f, 56 / 96.0f), PixelAt(*icon, 40 / 96.0f, 56 / 96.0f))
            << names.stageName;

        GameObject* light = factory->Instantiate(names.lightName);
        ASSERT_NE(light, nullptr) << names.lightName;
        EXPECT_NE(light->GetComponent<engine::SpriteRenderer>(), nullptr) << names.lightName;
        ExpectDrawnFromFiles(*light, names.lightName);
        factory->Destroy(art);
        factory->Destroy(light);
    }
    EXPECT_EQ(planets.size(), GRStage::s_stageNameDatas.size()) << "each sector its own planet";
    EXPECT_EQ(log.countAtLeast(engine::LogLevel::Warning), 0);
}

// A new game: the first sector's art behind the battle, moved down by its height for the opening and
// back in place when it is over; a new sector, and a warp, bring their own art and light in place of
// the old.
TEST_F(StageArtTest, TheArtMovesWithTheOpeningAndChangesWithTheSectorAndTheWarp) {
    LogCapture log;
    Boot();
    GameObject* parent = StageParent();
    ASSERT_NE(parent, nullptr);
    GameObject* art = FirstChild(*parent);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->name(), "stage_001(Clone)");
    EXPECT_NE(GameObject::Find("stage_001_light(Clone)"), nullptr);
    ASSERT_TRUE(zuGame::StageEffect::instance() && zuGame::StageEffect::instance()->isIntro());
    auto* rect = art->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -rect->rect().height);
    EXPECT_FLOAT_EQ(rect->rect().height, 1334);

    Step(60 * 45);
    ASSERT_FALSE(zuGame::StageEffect::instance()->isIntro());
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_FLOAT_EQ(FirstChild(*art)->GetComponent<engine::Image>()->color.a, 1);

    zuGame::StageMain* stage = engine::FindObjectOfType<zuGame::StageMain>();
    GRStage::stageNo(6);
    stage->ExecuteStageChange();
    Step(60 * 10);
    ASSERT_FALSE(zuGame::StageMain::isStageChange());
    ASSERT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(FirstChild(*parent)->name(), "stage_002(Clone)");
    EXPECT_EQ(GameObject::Find("stage_001_light(Clone)"), nullptr);
    EXPECT_NE(GameObject::Find("stage_002_light(Clone)"), nullptr);

    // A warp from stage 6 leads back to the first sector, whose art comes back in place of the second's.
    ASSERT_EQ(GRStage::ComputeWarpStageNo(), 1);
    zuGame::GameEvents::requestWarpEvent.Invoke(1, 1.0);
    for (int i = 0; i < 60 * 20 && zuGame::StageMain::isWarp(); ++i) Step();
    ASSERT_FALSE(zuGame::StageMain::isWarp());
    ASSERT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(FirstChild(*parent)->name(), "stage_001(Clone)");
    EXPECT_EQ(GameObject::Find("stage_002_light(Clone)"), nullptr);
    EXPECT_NE(GameObject::Find("stage_001_light(Clone)"), nullptr);
    for (const std::string& warning : log.messages(engine::LogLevel::Warning))
        EXPECT_EQ(warning.find("no template for"), std::string::npos) << warning;
}

}  // namespace
