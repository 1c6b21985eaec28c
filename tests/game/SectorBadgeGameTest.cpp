// The sector badge on the battle screen: the stage number, the sector's planet and the five stage
// positions; on a stage change it plays the move to the next position and rests there; a new
// sector or a warp rests at position 1 with the new planet. It lies clear of the rest of the HUD,
// the UFO's band and the spots, and an open page covers every part of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MainTabFixture.h"
#include "ScratchDir.h"
#include "ScreenPixels.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuSafeAreaScreen.h"
#include "rules/GameEvents.h"
#include "stage/SpotManager.h"
#include "ui/hud/SectorBadgePips.h"
#include "ui/hud/UISectorProgress.h"

namespace {

using zuGame::GRStage;

class SectorBadgeGameTest : public MainTabFixture {
protected:
    void StartAt(int stage) {
        Start([stage] {
            GRStage::stageNo(stage);
            zuGame::GRPlaylog::maxStageNo(stage);
        });
        badge = engine::FindObjectOfType<zuGame::UISectorProgress>();
        ASSERT_NE(badge, nullptr);
    }
    // A stage change as the stage loop raises it at the end of its transition.
    void ChangeTo(int stage) {
        GRStage::stageNo(stage);
        zuGame::GameEvents::stageChangedEvent.Invoke();
    }
    std::string Shown() const { return Find("SectorNo")->GetComponent<zuSystem::zuGlyphTextPanel>()->text(); }
    std::string Playing0() const {
        const engine::TrackEntry* entry = badge->skeletonAnimation()->state().GetCurrent(0);
        return entry && entry->animation ? entry->name() : "";
    }
    std::string Planet() const {
        const auto& sprite = Find("SectorPlanet")->GetComponent<engine::Image>()->sprite;
        return sprite ? sprite->name() : "";
    }
    int Position() const { return engine::FindObjectOfType<zuGame::SectorBadgePips>()->shownPosition(); }

    zuGame::UISectorProgress* badge = nullptr;
};

TEST_F(SectorBadgeGameTest, AStageChangeMovesTheBadgeToTheNextPositionAndANewSectorRestsAtTheFirst) {
    StartAt(7);
    EXPECT_EQ(Shown(), "007");
    EXPECT_EQ(Playing0(), "idle_stage002");
    EXPECT_EQ(Position(), 2);
    EXPECT_EQ(Planet(), GRStage::GetStageIconName(7));

    ChangeTo(8);
    RunFrames(1);
    EXPECT_EQ(Shown(), "008");
    EXPECT_EQ(Playing0(), "move_2to3");
    RunSeconds(1);
    EXPECT_EQ(Playing0(), "idle_stage003");
    EXPECT_EQ(Position(), 3);

    ChangeTo(10);
    RunSeconds(1);
    EXPECT_EQ(Playing0(), "idle_stage005");
    const std::string firstPlanet = Planet();
    // Stage 11 opens sector 3: at the first position at once, with its planet.
    ChangeTo(11);
    RunFrames(1);
    EXPECT_EQ(Playing0(), "idle_stage001");
    EXPECT_EQ(Position(), 1);
    EXPECT_EQ(Planet(), GRStage::GetStageIconName(11));
    EXPECT_EQ(badge->prevSector(), 3);
    EXPECT_NE(Planet(), firstPlanet);

    // Three digits up to 999, four from 1000.
    ChangeTo(999);
    EXPECT_EQ(Shown(), "999");
    ChangeTo(1000);
    EXPECT_EQ(Shown(), "1000");
}

TEST_F(SectorBadgeGameTest, ThePipsLightUpToThePositionAndTheNextFadesInDuringTheMove) {
    StartAt(7);
    auto* pips = engine::FindObjectOfType<zuGame::SectorBadgePips>();
    const auto colour = [this](int pip) {
        return Find("SectorPip" + std::to_string(pip))->GetComponent<engine::Image>()->color;
    };
    const auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f && std::abs(a.b - b.b) < 1e-6f &&
               std::abs(a.a - b.a) < 1e-6f;
    };
    const auto expectLitUpTo = [&](int position) {
        for (int pip = 1; pip <= 5; ++pip) {
            SCOPED_TRACE(pip);
            EXPECT_TRUE(near(colour(pip), pip <= position ? pips->m_litColor : pips->m_dimColor));
        }
    };
    RunFrames(2);
    expectLitUpTo(2);

    ChangeTo(8);
    RunFrames(10);
    ASSERT_EQ(Playing0(), "move_2to3");
    const engine::Color fading = colour(3);
    EXPECT_FALSE(near(fading, pips->m_litColor) || near(fading, pips->m_dimColor)) << "on its way in";
    RunFrames(2);
    EXPECT_FALSE(near(colour(3), fading)) << "and still growing";
    RunSeconds(1);
    expectLitUpTo(3);

    // At rest too, a change of colour reaches the pips at the next frame.
    pips->m_litColor = {1, 0, 0, 1};
    pips->m_dimColor = {0, 0, 1, 1};
    RunFrames(1);
    expectLitUpTo(3);
}

// The planet rides the badge's bone: over the bone as the camera sees it, hopping from one stage
// position to the next during the move and resting on the position after it.
TEST_F(SectorBadgeGameTest, ThePlanetTravelsAlongTheBadgesBone) {
    StartAt(7);
    auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(renderer, nullptr);
    const engine::SdlRenderer* offscreen = renderer.get();
    engine->SetRenderer(std::move(renderer));
    RunFrames(2);
    auto centre = [](const char* name) {
        const engine::Rect r = Find(name)->GetComponent<engine::RectTransform>()->screenRect();
        return engine::Vector2{r.x + r.width / 2, r.y + r.height / 2};
    };
    auto bone = [this] {
        engine::Vector3 world;
        EXPECT_TRUE(
            badge->skeletonAnimation()->GetBoneWorldPosition(zuGame::UISectorProgress::kPlanetBone, world));
        return engine::Camera::main()->WorldToScreenPoint(world).xy();
    };
    auto near = [](engine::Vector2 a, engine::Vector2 b) {
        return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1;
    };
    EXPECT_TRUE(near(centre("SectorPlanet"), centre("SectorPip2")));
    EXPECT_TRUE(near(centre("SectorPlanet"), bone()));

    ChangeTo(8);
    RunSeconds(0.25f);
    ASSERT_EQ(Playing0(), "move_2to3");
    const engine::Vector2 mid = centre("SectorPlanet");
    EXPECT_TRUE(near(mid, bone()));
    EXPECT_GT(mid.x, centre("SectorPip2").x + 5);
    EXPECT_LT(mid.x, centre("SectorPip3").x - 5);
    EXPECT_GT(mid.y, centre("SectorPip2").y + 5) << "the planet hops over the track";
    ScratchDir scratch;
    EXPECT_TRUE(offscreen->SavePng((PictureFolder(scratch.path()) / "sector-badge-move.png").string()));

    RunSeconds(0.5f);
    EXPECT_EQ(Playing0(), "idle_stage003");
    EXPECT_TRUE(near(centre("SectorPlanet"), centre("SectorPip3")));
    EXPECT_TRUE(near(centre("SectorPlanet"), bone()));
}

TEST_F(SectorBadgeGameTest, AWarpToStage51RestsAtTheFirstPositionOfSector11) {
    StartAt(47);
    GRStage::stageNo(51);
    // The warp's end raises both events in a row.
    zuGame::GameEvents::stageChangedEvent.Invoke();
    zuGame::GameEvents::beginWarpEvent.Invoke();
    RunFrames(1);
    EXPECT_EQ(Shown(), "051");
    EXPECT_EQ(Playing0(), "idle_stage001");
    EXPECT_EQ(badge->prevSector(), 11);
    EXPECT_EQ(Planet(), GRStage::GetStageIconName(51));
}

TEST_F(SectorBadgeGameTest, TheBadgeLiesClearOfTheHudTheUfoBandAndTheSpots) {
    StartAt(7);
    RunSeconds(0.5f);
    const engine::Rect own = Find("SectorBadge")->GetComponent<engine::RectTransform>()->screenRect();
    auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (const char* name :
         {"EnergyInfo", "MineralCounter", "BatteryCounter", "DpsInfo", "MissionButton", "ColorChangeButton",
          "ComboFeverInfo", "Buffs", "EnemyProgress", "CaptainCommand", "Footer"}) {
        engine::GameObject* other = Find(name);
        ASSERT_NE(other, nullptr) << name;
        EXPECT_FALSE(overlaps(own, other->GetComponent<engine::RectTransform>()->screenRect()))
            << "the badge lies over '" << name << "'";
    }
    // The boxes the UFO and the spots can take, in screen pixels.
    engine::Camera* camera = engine::Camera::main();
    auto box = [camera](engine::Vector3 low, engine::Vector3 high, engine::Vector2 reach) {
        const engine::Vector3 a = camera->WorldToScreenPoint({low.x - reach.x, low.y - reach.y, 0});
        const engine::Vector3 b = camera->WorldToScreenPoint({high.x + reach.x, high.y + reach.y, 0});
        return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    };
    engine::Vector3 low, high;
    zuSystem::zuSafeAreaScreen::ViewportToWorldPoint({0.1f, 0.6f, 0}, low);
    zuSystem::zuSafeAreaScreen::ViewportToWorldPoint({0.9f, 0.72f, 0}, high);
    EXPECT_FALSE(overlaps(own, box(low, high, {0.8f, 0.4f}))) << "the badge lies in the UFO's band";
    for (const auto& area : zuGame::SpotManager::instance()->m_spawnViewPortRange) {
        zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(area.min, low);
        zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(area.max, high);
        EXPECT_FALSE(overlaps(own, box(low, high, {0.7f, 0.25f}))) << "the badge lies in a spot's area";
    }
}

// Every page this save has unlocked drawn open over the badge: where the planet and the stage positions
// stand, the frame is the same with the badge there and with it switched off.
TEST_F(SectorBadgeGameTest, AnOpenPageCoversThePlanetAndTheStagePositions) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(renderer, nullptr);
    const engine::SdlRenderer* offscreen = renderer.get();
    StartAt(7);
    engine->SetRenderer(std::move(renderer));
    engine::Canvas* canvas = Find("CanvasSector")->GetComponent<engine::Canvas>();
    std::vector<engine::Rect> parts = {
        Find("SectorPlanet")->GetComponent<engine::RectTransform>()->screenRect()};
    for (int k = 1; k <= 5; ++k)
        parts.push_back(
            Find("SectorPip" + std::to_string(k))->GetComponent<engine::RectTransform>()->screenRect());
    const auto drawn = [&] {
        RunFrames(1);
        std::vector<engine::Color> all;
        for (const engine::Rect& r : parts) {
            const auto inside = screen_pixels::Inside(*offscreen, r);
            all.insert(all.end(), inside.begin(), inside.end());
        }
        return all;
    };
    for (const char* footer : {"FooterCaptain", "FooterModule", "FooterHyperCore", "FooterCapsule"}) {
        SCOPED_TRACE(footer);
        Open(footer);
        // The guide's mask may fade: both pictures in one moment of it.
        options.dt = 1e-4f;
        const auto shown = drawn();
        canvas->SetEnabled(false);
        const auto hidden = drawn();
        canvas->SetEnabled(true);
        options.dt = 1.0f / 30.0f;
        EXPECT_LT(screen_pixels::Distance(shown, hidden), 0.005f);
        Open(footer);
    }
}

}  // namespace
