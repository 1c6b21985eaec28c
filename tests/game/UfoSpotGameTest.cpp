// UFOs and spots in the whole game, booted headless from a prepared save: a tapped UFO's video offer
// pays once for a finished video and nothing otherwise, and the warp pauses spots and UFOs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/device/DataFolder.h"
#include "engine/device/ScopedEnvironment.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuAdService.h"
#include "framework/zuGameTime.h"
#include "framework/zuSafeAreaScreen.h"
#include "game/GameContent.h"
#include "game/GameServices.h"
#include "rules/GRCaptain.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "rules/save/SaveDataManager.h"
#include "rules/services/MenuServices.h"
#include "stage/Battery.h"
#include "stage/GamePause.h"
#include "stage/Spot.h"
#include "stage/SpotManager.h"
#include "stage/StageMain.h"
#include "stage/UFO.h"
#include "stage/UFOManager.h"
#include "ui/kit/Theme.h"
#include "ui/menus/DialogMenuController.h"
#include "ui/menus/StageChangeMenuController.h"

namespace {
using zuGame::GRCaptain;
using zuGame::GRPlaylog;
using zuGame::UFO;
using zuGame::UFOManager;

constexpr float kFrame = 1.0f / 30.0f;

// The spawners' pause counters when the warp's END step raises the stage change.
int s_spotPauseInWarp = -1;
int s_ufoPauseInWarp = -1;
void OnStageChangedInWarp() {
    s_spotPauseInWarp = zuGame::SpotManager::instance()->cntPause();
    s_ufoPauseInWarp = UFOManager::instance()->cntPause();
}

// The player accepts every UFO offer; every other dialog answers as if closed. The warp runs on
// its own screen.
class AcceptingMenus final : public zuGame::MenuServices {
public:
    int offers = 0;
    void ShowUFOMineralBoostRewardDialog(DialogCallBack _cb, double) override { Accept(_cb); }
    void ShowUFOBatteryRewardDialog(DialogCallBack _cb) override { Accept(_cb); }
    void ShowUFOEnergyRewardDialog(DialogCallBack _cb) override { Accept(_cb); }
    void ShowWarp(int _stageNo, StageChangeCallBack _cb) override {
        zuGame::StageChangeMenuController::ShowWarp(_stageNo, std::move(_cb));
    }

private:
    void Accept(const DialogCallBack& _cb) {
        ++offers;
        _cb(true);
    }
};

class UfoSpotGameTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        env.Set("HALVORA_NETWORK_REACHABLE", "false");
        env.Set("HALVORA_AD_READY_DELAY", "0");
        env.Set("HALVORA_AD_VIDEO_SECONDS", "0.5");
        engine::DataFolder::SetOverride(scratch.path().string());
        ASSERT_TRUE(zuGame::RegisterGameContent(HALVORA_SOURCE_DIR "/assets"));
        zuGame::MenuServices::Install(&menus);
    }
    void Boot() {
        ASSERT_TRUE(engine::SceneManager::LoadScene(zuGame::kBootSceneName));
        Step(120, kFrame);
        ASSERT_NE(UFOManager::instance(), nullptr);
    }
    // A save past the battlefield tutorials, with little energy, minerals to spare and a battery
    // gained five minutes ago; the game is then booted from it in a fresh engine.
    void BootFromPreparedSave() {
        Boot();
        GRPlaylog::doneUFOTap(true);
        GRPlaylog::doneSpot(true);
        // Nor does any other battlefield lesson stop the play.
        GRPlaylog::doneEnemyTap(true);
        GRPlaylog::doneGuideShipCommand(true);
        GRPlaylog::doneReviewCount(-1);
        GRPlaylog::bossLeaveNum(1);
        GRPlaylog::getBatteryTime(zuSystem::zuGameTime::GameTime() - engine::TimeSpan::FromMinutes(5));
        zuGame::GRInventory::SetMineral(1e12);
        GRCaptain::energy(GRCaptain::maxEnergy() * 0.1f);
        ASSERT_TRUE(zuGame::SaveDataManager::Instance()->Save());
        TearDown();
        SetUp();
        Boot();
        ASSERT_TRUE(GRPlaylog::doneUFOTap());
        ASSERT_LT(GRCaptain::energy(), GRCaptain::maxEnergy() * 0.25f);
    }
    // Runs the game until a UFO hovers at a stop.
    UFO* HoveringUFO() {
        UFOManager* manager = UFOManager::instance();
        for (int i = 0; i < 800 && !manager->spawnUFO(); ++i) Step(1, 0.5f);
        UFO* ufo = manager->instanceUFO();
        for (int i = 0; i < 2000 && ufo && ufo->state() != UFO::State::IDLE; ++i) Step(1, kFrame);
        EXPECT_TRUE(ufo && ufo->state() == UFO::State::IDLE);
        return ufo;
    }
    // Taps the UFO where the player sees it, with the tap's rolls chosen: an offer (below 40) of
    // energy (20 or more, with the prepared weights 10, 10 and 100).
    void TapForEnergyOffer(UFO& ufo) {
        const engine::Vector3 screen =
            engine::Camera::main()->WorldToScreenPoint(ufo.transform()->position());
        for (std::uint32_t seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            const int first = engine::Random::RangeInclusive(0, 99);
            if (first < 40 && engine::Random::RangeInclusive(0, 99) >= 20) {
                engine::Random::InitState(seed);
                break;
            }
        }
        engine->pointerInput().Tap({screen.x, screen.y});
        Step(1, kFrame);
    }

    ScopedEnvironment env;
    ScratchDir scratch;
    AcceptingMenus menus;
};

TEST_F(UfoSpotGameTest, NoButtonOfTheScreenCoversTheUFOWhereverItStops) {
    BootFromPreparedSave();
    UFO* ufo = HoveringUFO();
    ASSERT_NE(ufo, nullptr);
    engine::Vector3 low, high;
    zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(ufo->m_viewportMoveRangeMin, low);
    zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(ufo->m_viewportMoveRangeMax, high);
    // Just inside the corners of its box, at the four corners of the band it stops in.
    const engine::Vector3 reach = ufo->GetComponent<engine::BoxCollider2D>()->bounds().extents * 0.95f;
    std::vector<engine::GameObject*> hits;
    for (const float x : {low.x - reach.x, low.x + reach.x, high.x - reach.x, high.x + reach.x})
        for (const float y : {low.y - reach.y, high.y + reach.y}) {
            const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint({x, y, 0});
            hits.clear();
            engine->pointerInput().RaycastAll({screen.x, screen.y}, hits);
            // Screen pieces take a tap before the world does; the stage's tap area is in the world.
            for (engine::GameObject* hit : hits)
                EXPECT_FALSE(hit->GetComponent<engine::RectTransform>() &&
                             !hit->GetComponent<engine::BoxCollider2D>())
                    << "'" << hit->name() << "' lies over the UFO at (" << x << ", " << y << ")";
        }
}

TEST_F(UfoSpotGameTest, TheUFOsTapAreaCoversItsDrawnBodyAndAThumbHoveringAndOnItsWay) {
    BootFromPreparedSave();
    UFO* ufo = HoveringUFO();
    ASSERT_NE(ufo, nullptr);
    const engine::SkeletonData* art = ufo->GetComponent<engine::SkeletonAnimation>()->data();
    ASSERT_NE(art, nullptr);
    ASSERT_TRUE(art->hasShapes());
    const float thumb = zuGame::kit::Theme::Default().touchTarget / engine::Canvas::kPixelsPerUnit;
    const auto covered = [&](const char* when) {
        SCOPED_TRACE(when);
        const engine::Bounds area = ufo->GetComponent<engine::BoxCollider2D>()->bounds();
        EXPECT_GE(area.size().x, thumb);
        EXPECT_GE(area.size().y, thumb);
        // Every point of the drawn body, as the UFO stands now, lies in the area.
        const engine::Vector3 at = ufo->transform()->position();
        const engine::Vector3 scale = ufo->transform()->lossyScale();
        for (const engine::ShapeRun& run : art->shapeRuns())
            for (const engine::Vector2 p : run.mesh.points()) {
                const engine::Vector3 world{at.x + p.x * scale.x, at.y + p.y * scale.y, at.z};
                EXPECT_LE(std::abs(world.x - area.center.x), area.extents.x + 0.001f) << p.x << ", " << p.y;
                EXPECT_LE(std::abs(world.y - area.center.y), area.extents.y + 0.001f) << p.x << ", " << p.y;
            }
    };
    covered("hovering");
    for (int i = 0; i < 2000 && ufo->state() != UFO::State::MOVE; ++i) Step(1, kFrame);
    ASSERT_EQ(ufo->state(), UFO::State::MOVE);
    Step(3, kFrame);
    covered("on its way");
}

TEST_F(UfoSpotGameTest, ATappedUFOsEnergyOfferPaysOnceForAFinishedVideo) {
    for (const char* outcome : {"finished", "skipped", "failed"}) {
        SCOPED_TRACE(outcome);
        env.Set("HALVORA_AD_OUTCOME", outcome);
        BootFromPreparedSave();
        UFO* ufo = HoveringUFO();
        ASSERT_NE(ufo, nullptr);
        // The HUD's regeneration refilled some while the UFO came.
        GRCaptain::energy(GRCaptain::maxEnergy() * 0.1f);
        const float before = GRCaptain::energy();
        const int presents = GRPlaylog::recieveUFOPresentNum();

        TapForEnergyOffer(*ufo);
        ASSERT_EQ(menus.offers, 1) << "the tap reached the UFO in front of the stage";
        EXPECT_TRUE(zuSystem::zuAdService::isShowing());
        Step(30, kFrame);
        EXPECT_FALSE(zuSystem::zuAdService::isShowing());

        const bool paid = std::string(outcome) == "finished";
        EXPECT_EQ(GRCaptain::energy() == GRCaptain::maxEnergy(), paid) << before;
        EXPECT_EQ(GRPlaylog::recieveUFOPresentNum(), presents + (paid ? 1 : 0));
        EXPECT_EQ(ufo->state(), UFO::State::OUT);
        zuSystem::zuAdService::HandleShowResult(zuSystem::zuAdService::ShowResult::Finished);
        EXPECT_EQ(GRPlaylog::recieveUFOPresentNum(), presents + (paid ? 1 : 0));
        menus.offers = 0;
        TearDown();
        SetUp();
    }
}

// With the game's own dialogs the offer reaches the player, marked as paid by a video, over the
// paused battle; declining it sends the UFO away unpaid.
TEST_F(UfoSpotGameTest, ATappedUFOsOfferReachesThePlayerAndDecliningItSendsTheUFOAway) {
    BootFromPreparedSave();
    zuGame::InstallGameServices();
    UFO* ufo = HoveringUFO();
    ASSERT_NE(ufo, nullptr);
    const float before = GRCaptain::energy();
    TapForEnergyOffer(*ufo);
    ASSERT_TRUE(zuGame::DialogMenuController::IsShow());
    const zuGame::DialogMenuController* dialog = zuGame::DialogMenuController::instance();
    EXPECT_TRUE(dialog->m_btnOk->m_subIcon->gameObject()->activeSelf());
    EXPECT_TRUE(zuGame::GamePause::IsPause());
    Step(60, kFrame);
    EXPECT_EQ(ufo->state(), UFO::State::IDLE) << "the UFO waits for the answer";
    engine->pointerInput().Tap({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.94f});
    // The backdrop's click comes at the end of its release.
    Step(10, kFrame);
    EXPECT_FALSE(zuGame::DialogMenuController::IsShow());
    EXPECT_FALSE(zuGame::GamePause::IsPause());
    EXPECT_EQ(ufo->state(), UFO::State::OUT);
    EXPECT_FALSE(zuSystem::zuAdService::isShowing());
    EXPECT_EQ(GRCaptain::energy(), before);
}

TEST_F(UfoSpotGameTest, TheWarpEndsTheSpotsSendsTheUFOAwayAndLetsThemGoAfterwards) {
    BootFromPreparedSave();
    UFO* ufo = HoveringUFO();
    ASSERT_NE(ufo, nullptr);
    zuGame::SpotManager* spots = zuGame::SpotManager::instance();
    ASSERT_NE(spots, nullptr);
    // Spots may have come by themselves while the UFO flew in: take the one the force brings.
    std::vector<const zuGame::Spot*> idle;
    for (const auto& s : spots->m_spotObjects)
        if (s.get() && !s->gameObject()->activeSelf()) idle.push_back(s.get());
    ASSERT_FALSE(idle.empty());
    spots->ForceSpawnSpot();
    const zuGame::Spot* spot = nullptr;
    for (const zuGame::Spot* s : idle)
        if (s->gameObject()->activeSelf()) spot = s;
    ASSERT_NE(spot, nullptr);
    ASSERT_GT(spot->effectTime(), 0);

    const auto heard = zuGame::GameEvents::StageChangedEvent::Callback::Of<&OnStageChangedInWarp>();
    zuGame::GameEvents::stageChangedEvent.AddListener(heard, zuSystem::EventTime::Immediate);
    zuGame::GameEvents::requestWarpEvent.Invoke(zuGame::GRStage::stageNo(), 0);
    // Paused from the warp's start, before its screen is covered: the UFO leaves at once.
    EXPECT_EQ(spots->cntPause(), 1);
    EXPECT_EQ(UFOManager::instance()->cntPause(), 1);
    EXPECT_EQ(ufo->state(), UFO::State::OUT);
    for (int i = 0; i < 900 && zuGame::StageMain::isWarp(); ++i) Step(1, kFrame);
    ASSERT_FALSE(zuGame::StageMain::isWarp());
    zuGame::GameEvents::stageChangedEvent.RemoveListener(heard, zuSystem::EventTime::Immediate);
    EXPECT_EQ(s_spotPauseInWarp, 1);
    EXPECT_EQ(s_ufoPauseInWarp, 1);
    EXPECT_EQ(spot->effectTime(), zuGame::Spot::s_inactiveTime);
    EXPECT_EQ(spots->cntPause(), 1);
    // They go again once the screen has uncovered.
    for (int i = 0; i < 900 && zuGame::StageChangeMenuController::IsShow(); ++i) Step(1, kFrame);
    ASSERT_FALSE(zuGame::StageChangeMenuController::IsShow());
    EXPECT_EQ(spots->cntPause(), 0);
    EXPECT_EQ(UFOManager::instance()->cntPause(), 0);
    Step(30, kFrame);
    EXPECT_FALSE(spot->gameObject()->activeSelf());
    EXPECT_FALSE(UFOManager::instance()->spawnUFO());
}

TEST_F(UfoSpotGameTest, ABatteryPresentReachesTheItemManagerAsFlyingBatteries) {
    Boot();
    UFOManager::instance()->RecieveReward(UFOManager::RewardType::Battery);
    int objects = 0, batteries = 0;
    for (const zuGame::Battery* battery : engine::FindObjectsOfType<zuGame::Battery>()) {
        if (battery->state() == zuGame::Battery::State::Invalid) continue;
        ++objects;
        batteries += battery->battery();
    }
    const int present = zuGame::GamedataManager::GDCommon()->ufoDropBatteryNum();
    EXPECT_EQ(batteries, present);
    EXPECT_EQ(objects, std::min(10, present));
    EXPECT_EQ(GRPlaylog::recieveUFOPresentNum(), 1);
}

}  // namespace
