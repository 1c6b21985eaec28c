// The debug overlay's values the game plays by, set through the overlay's controls in the whole
// game: the enemies a stage sends before its boss, fast UFOs and the present every UFO tap gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/zuDebugMenu.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuSafeAreaScreen.h"
#include "game/MainTabFixture.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "stage/UFO.h"
#include "stage/UFOManager.h"
#include "ui/menus/DialogMenuController.h"

namespace {
using zuDebug::zuDebugMenu;
using zuGame::GRStage;
using zuGame::UFO;
using zuGame::UFOManager;

class DebugPlayTest : public MainTabFixture {
protected:
    zuDebugMenu* StartWithMenu(const std::function<void()>& change = {}) {
        Start(change);
        zuDebugMenu* menu = zuDebug::InstallDebugMenu();
        RunFrames(2);
        return menu;
    }
    void Key(engine::KeyCode key) {
        engine->pointerInput().KeyDown(key);
        RunFrames(1);
    }
    // Opens the overlay's play level.
    void OpenPlay() {
        Tap(zuDebugMenu::kBootButton);
        Tap("DebugPlay");
    }
    // Moves the keyboard selection down to the named control of the level.
    void SelectControl(const std::string& name) {
        for (int i = 0; i < 20 && SelectedName() != name; ++i) Key(engine::KeyCode::DownArrow);
        ASSERT_EQ(SelectedName(), name);
    }
    static std::string SelectedName() {
        auto* events = engine::EventSystem::current();
        engine::Selectable* selected = events ? events->currentSelected() : nullptr;
        if (!selected) return "";
        // A slider's control sits on its track, inside the named control.
        engine::GameObject* go = selected->gameObject();
        return go->name() == "Track" ? go->transform()->parent()->gameObject()->name() : go->name();
    }
    // Plays on until a UFO hovers at a stop, within `seconds`.
    UFO* HoveringUFO(float seconds) {
        UFOManager* manager = UFOManager::instance();
        const int frames = static_cast<int>(seconds / options.dt);
        if (!RunUntil([&] { return manager->spawnUFO(); }, frames)) return nullptr;
        UFO* ufo = manager->instanceUFO();
        EXPECT_TRUE(RunUntil([&] { return ufo->state() == UFO::State::IDLE; }, 30 * 30));
        return ufo;
    }
    void TapUFO(const UFO& ufo) {
        const engine::Vector3 screen =
            engine::Camera::main()->WorldToScreenPoint(ufo.transform()->position());
        engine->pointerInput().Tap({screen.x, screen.y});
        RunFrames(2);
    }
};

TEST_F(DebugPlayTest, TheEnemyNumberStandsForEveryStagesOwnUntilItIsBackAtZero) {
    zuDebugMenu* menu = StartWithMenu();
    const int own = GRStage::ComputeEnemyNum(GRStage::stageNo());
    ASSERT_NE(own, 3);
    OpenPlay();
    SelectControl("DebugEnemyNum");
    for (int i = 0; i < 3; ++i) Key(engine::KeyCode::RightArrow);
    EXPECT_EQ(menu->enemyNum(), 3);
    EXPECT_EQ(GRStage::ComputeEnemyNum(GRStage::stageNo()), 3);
    EXPECT_EQ(GRStage::ComputeEnemyNum(1), 3);
    EXPECT_EQ(GRStage::IsBoss(), !GRStage::leavedBoss() && GRStage::enemyNo() > 3);
    for (int i = 0; i < 3; ++i) Key(engine::KeyCode::LeftArrow);
    EXPECT_EQ(menu->enemyNum(), 0);
    EXPECT_EQ(GRStage::ComputeEnemyNum(GRStage::stageNo()), own);
}

// The table's UFOs come two minutes apart at the least; fast ones a few seconds after the last one
// left, each tap giving the present chosen, a video present offered for its video.
TEST_F(DebugPlayTest, FastUFOsComeAtOnceAndEachTapGivesTheChosenPresent) {
    zuDebugMenu* menu = StartWithMenu([] {
        zuGame::GRPlaylog::doneUFOTap(true);
        zuGame::GRPlaylog::doneSpot(true);
    });
    EXPECT_EQ(HoveringUFO(10), nullptr) << "no UFO before the table's interval";
    OpenPlay();
    Tap("DebugFastUFO");
    EXPECT_TRUE(menu->highSpeedUFO());
    SelectControl("DebugUFOReward");
    Key(engine::KeyCode::RightArrow);
    Key(engine::KeyCode::RightArrow);
    EXPECT_EQ(menu->ufoRewardType(), UFOManager::RewardType::MotherShipAttack);
    Tap(zuDebugMenu::kBackButton);
    Tap(zuDebugMenu::kBackButton);
    ASSERT_FALSE(menu->isOpen());

    UFO* ufo = HoveringUFO(5);
    ASSERT_NE(ufo, nullptr);
    TapUFO(*ufo);
    EXPECT_EQ(UFOManager::instance()->rewardType(), UFOManager::RewardType::MotherShipAttack);
    EXPECT_TRUE(UFOManager::instance()->m_aniMotherShip->gameObject()->activeSelf()) << "the strike flies";

    menu->UFORewardTypeChanged(static_cast<float>(UFOManager::RewardType::Battery));
    ASSERT_TRUE(RunUntil([] { return !UFOManager::instance()->spawnUFO(); }, 60 * 30));
    ufo = HoveringUFO(5);
    ASSERT_NE(ufo, nullptr);
    TapUFO(*ufo);
    EXPECT_EQ(UFOManager::instance()->rewardType(), UFOManager::RewardType::Battery);
    EXPECT_TRUE(zuGame::DialogMenuController::IsShow()) << "the battery video's offer";
}

// With the clock panel and the profiler shown, nothing of the debug tools takes a tap meant for the
// UFO, wherever in its band it stops.
TEST_F(DebugPlayTest, NothingOfTheDebugToolsCoversTheUFOsBand) {
    zuDebugMenu* menu = StartWithMenu([] {
        zuGame::GRPlaylog::doneUFOTap(true);
        zuGame::GRPlaylog::doneSpot(true);
    });
    menu->OnHighSpeedUFO(true);
    menu->OnShowGameTime(true);
    menu->OnShowProfiler(true);
    UFO* ufo = HoveringUFO(5);
    ASSERT_NE(ufo, nullptr);
    engine::Vector3 low, high;
    zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(ufo->m_viewportMoveRangeMin, low);
    zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(ufo->m_viewportMoveRangeMax, high);
    const engine::Vector3 reach = ufo->GetComponent<engine::BoxCollider2D>()->bounds().extents;
    std::vector<engine::GameObject*> hits;
    for (const float x : {low.x - reach.x, low.x + reach.x, high.x - reach.x, high.x + reach.x})
        for (const float y : {low.y - reach.y, low.y, high.y, high.y + reach.y}) {
            const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint({x, y, 0});
            hits.clear();
            engine->pointerInput().RaycastAll({screen.x, screen.y}, hits);
            for (engine::GameObject* hit : hits) {
                const std::string canvas = hit->transform()->root()->gameObject()->name();
                EXPECT_TRUE(canvas != "DebugCanvas" && canvas != "DebugGameTime" && canvas != "DebugProfiler")
                    << "'" << hit->name() << "' of " << canvas << " lies over the UFO at (" << screen.x
                    << ", " << screen.y << ")";
            }
        }
}

}  // namespace
