// Opening the missions menu from the mission button over a game in play: the show and the layout
// of the menu's canvas, the first time (the menu made from its template, its twenty rows with it)
// and again; with drawn:1 the frame that first draws it is counted as well. The budget is a 16 ms
// frame.
#include "PlayingGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "rules/GRAchievement.h"
#include "rules/GRPlaylog.h"
#include "ui/menus/MissionMenuController.h"

namespace {

using zuGame::MissionMenuController;

// Some missions claimable, one finished.
void Prepare() {
    zuGame::GRPlaylog::enemyDeadNum(2000000);
    for (int i = 0; i < 5; ++i) zuGame::GRAchievement::LevelUp(zuGame::AchievementTypeDef::EnemyKill);
    zuGame::GRPlaylog::bossDeadNum(150);
    zuGame::GRPlaylog::criticalHitNum(420);
}

void BM_OpenMissionMenu(benchmark::State& state) {
    const bool first = state.range(0) != 0;
    const bool drawn = state.range(1) != 0;
    PlayingGame game(state, Prepare, drawn);
    if (!game.ready()) return;
    MissionMenuController::Show();
    if (!MissionMenuController::IsShow()) {
        state.SkipWithError("the menu did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        MissionMenuController* menu = MissionMenuController::instance();
        if (first && menu)
            engine::Destroy(menu->gameObject());
        else
            MissionMenuController::Hide();
        game.Step();
        state.ResumeTiming();
        MissionMenuController::Show();
        if (drawn) {
            game.Step();
        } else if (MissionMenuController* shown = MissionMenuController::instance()) {
            if (auto* canvas = shown->gameObject()->GetComponentInParent<engine::Canvas>()) canvas->Layout();
        }
    }
}
BENCHMARK(BM_OpenMissionMenu)
    ->ArgNames({"first", "drawn"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The same drawn frame with the menu closed: what the drawn cases above cost without the menu.
void BM_DrawnFrameWithoutMissionMenu(benchmark::State& state) {
    PlayingGame game(state, Prepare, true);
    if (!game.ready()) return;
    for (auto _ : state) game.Step();
}
BENCHMARK(BM_DrawnFrameWithoutMissionMenu)->Unit(benchmark::kMillisecond);

// A drawn frame with the menu open and at rest.
void BM_DrawnFrameWithMissionMenuOpen(benchmark::State& state) {
    PlayingGame game(state, Prepare, true);
    if (!game.ready()) return;
    MissionMenuController::Show();
    for (int i = 0; i < 30; ++i) game.Step();
    for (auto _ : state) game.Step();
}
BENCHMARK(BM_DrawnFrameWithMissionMenuOpen)->Unit(benchmark::kMillisecond);

}  // namespace
