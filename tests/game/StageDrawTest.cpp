// The stage scene drawn off-screen: the enemy on stage shows as its tinted, named skeleton where
// it stands, and the pause blur covers the battle while a menu canvas stays sharp on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuMenuControllerBase.h"
#include "game/GameContent.h"
#include "game/StageScene.h"
#include "stage/Enemy.h"
#include "stage/GamePause.h"

namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

class StageDrawTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(zuGame::RegisterGameContent(HALVORA_SOURCE_DIR "/assets"));
        engine::SceneManager::RegisterScene(
            "StageDraw", [](engine::Scene&) { zuGame::BuildStageScene(zuGame::StageEnemyTemplates()); });
        ASSERT_TRUE(engine::SceneManager::LoadScene("StageDraw"));
        auto offscreen = engine::SdlRenderer::CreateOffscreen(750, 1334);
        ASSERT_TRUE(offscreen);
        engine->SetRenderer(std::move(offscreen));
        Step(3);
    }

    static zuGame::Enemy* EnemyOnStage() {
        const auto enemies = engine::FindObjectsOfType<zuGame::Enemy>();
        return enemies.size() == 1 ? enemies[0] : nullptr;
    }

    // Engine screen pixels (origin lower left) of the last frame.
    Rgba At(int x, int y) const {
        const std::size_t at =
            (static_cast<std::size_t>(m_height - 1 - y) * static_cast<std::size_t>(m_width) +
             static_cast<std::size_t>(x)) *
            4;
        return {m_rgba[at], m_rgba[at + 1], m_rgba[at + 2], m_rgba[at + 3]};
    }
    void ReadFrame() { m_rgba = engine->renderer()->ReadPixels(m_width, m_height); }
    // Pixels of exactly this colour inside the screen rectangle.
    int Count(engine::Rect r, Rgba colour) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                n += At(x, y) == colour;
        return n;
    }

    // The colour most pixels of the screen rectangle show.
    Rgba MostCommon(engine::Rect r) const {
        std::map<std::uint32_t, int> counts;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const Rgba c = At(x, y);
                ++counts[static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
                         static_cast<std::uint32_t>(c.b) << 8 | c.a];
            }
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        const std::uint32_t v = most == counts.end() ? 0 : most->first;
        return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    }

    std::vector<std::uint8_t> m_rgba;
    int m_width = 0, m_height = 0;
};

TEST_F(StageDrawTest, TheEnemyOnStageIsDrawnAsItsTintedNamedSkeletonWhereItStands) {
    zuGame::Enemy* enemy = EnemyOnStage();
    ASSERT_NE(enemy, nullptr) << "the stage loop spawned one enemy";
    const engine::SkeletonAnimation* skeleton = enemy->skeletonAnimation();
    const engine::Vector3 feet = enemy->transform()->position();
    const float scale = enemy->transform()->lossyScale().x;
    EXPECT_GE(scale, 0.45f);
    EXPECT_LE(scale, 0.5f);

    const engine::DrawItem* drawn = nullptr;
    // The ship's skeletons stand on the stage too.
    for (const engine::DrawItem& item : engine->drawList().items())
        if (item.kind == engine::DrawKind::Skeleton && std::string(item.label) == skeleton->skeletonName()) {
            EXPECT_EQ(drawn, nullptr) << "one enemy skeleton on stage";
            drawn = &item;
        }
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->color, skeleton->color());
    EXPECT_FLOAT_EQ(drawn->rect.x + drawn->rect.width / 2, feet.x);
    EXPECT_FLOAT_EQ(drawn->rect.y, feet.y);
    EXPECT_FLOAT_EQ(drawn->rect.width, skeleton->data()->size().x * scale);

    // On screen: its outline and cross in its tint, above the point it stands on.
    ReadFrame();
    const engine::Vector3 low = engine::Camera::main()->WorldToScreenPoint(feet);
    const float w = drawn->rect.width * 100, h = drawn->rect.height * 100;
    const engine::Color tint = skeleton->color();
    const Rgba tinted{Byte(tint.r), Byte(tint.g), Byte(tint.b), 255};
    EXPECT_GT(Count({low.x - w / 2 - 1, low.y - 1, w + 2, h + 2}, tinted), static_cast<int>(2 * (w + h)));
}

TEST_F(StageDrawTest, ThePauseBlurCoversTheBattleWhileAMenuStaysSharp) {
    // A menu: a white panel on a canvas at the menus' order, clear of the enemy, the ship and the HUD.
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    menu->AddComponent<engine::RectTransform>();
    menu->AddComponent<engine::Canvas>()->sortingOrder = zuSystem::zuMenuControllerBase::kMenuCanvasOrder;
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->transform()->SetParent(menu->transform(), false);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({60, 400});
    rect->SetSizeDelta({200, 100});
    panel->AddComponent<engine::Image>();
    const engine::Rect panelRect{60, 400, 200, 100};
    const engine::Rect battle{300, 640, 150, 160};  // the enemy and the marker at the centre
    const Rgba white{255, 255, 255, 255};

    // Held still, so the battle draws the same before the pause and after it.
    for (engine::SkeletonAnimation* skeleton : engine::FindObjectsOfType<engine::SkeletonAnimation>())
        skeleton->SetTimeScale(0);
    Step();
    ReadFrame();
    // The backdrop beside the panel, and behind the enemy the colour most of the battle shows.
    const Rgba background = At(57, 450);
    EXPECT_EQ(At(160, 503), background);
    const Rgba behindEnemy = MostCommon(battle);
    auto expectSharpPanel = [&] {
        EXPECT_EQ(Count(panelRect, white), 200 * 100);
        EXPECT_EQ(At(57, 450), background);
        EXPECT_EQ(At(160, 503), background);
    };
    expectSharpPanel();
    const int sharpBackground = Count(battle, behindEnemy);
    EXPECT_GT(sharpBackground, static_cast<int>(battle.width * battle.height / 4));

    zuGame::GamePause::QuickPauseGame(true);
    Step();
    ReadFrame();
    expectSharpPanel();
    EXPECT_LT(Count(battle, behindEnemy), sharpBackground / 2)
        << "the enemy's lines are smeared over the battle";

    zuGame::GamePause::ResumeGame();
    Step(10);
    ReadFrame();
    expectSharpPanel();
    EXPECT_EQ(Count(battle, behindEnemy), sharpBackground) << "the blur is gone after the resume";
}

}  // namespace
