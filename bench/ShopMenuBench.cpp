// Opening the shop in a game in play: the work of the show call and of the frame that lays out what
// it opened, undrawn and drawn off-screen at the reference size (the drawn figure adds the software
// renderer's fill and text). "first" opens in a fresh game each time (the shop not yet made, nothing
// laid out, no text drawn before), "again" re-opens it in the same game. The floor is the same
// frame with nothing opened. Target: under 16 ms of work, the first time too.
#include <memory>

#include "PlayingGame.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "ui/menus/ShopMenuController.h"

namespace {

// A late player with batteries to spend.
void LatePlayer() {
    zuGame::GRPlaylog::maxStageNo(1600);
    zuGame::GRInventory::SetBattery(1500);
}

enum What { kFloor = 0, kShop = 1 };

void Open(PlayingGame& game, int what) {
    if (what == kShop) zuGame::ShopMenuController::Show();
    game.Step();
}

void Close(PlayingGame& game, int what) {
    if (what == kShop) zuGame::ShopMenuController::Hide();
    game.Step(60);
}

void BM_ShopOpenFirst(benchmark::State& state) {
    const bool drawn = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto game = std::make_unique<PlayingGame>(state, LatePlayer, drawn);
            if (!game->ready()) {
                state.ResumeTiming();
                break;
            }
            game->Step(30);
            state.ResumeTiming();
            Open(*game, static_cast<int>(state.range(0)));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopOpenFirst)
    ->ArgNames({"what", "drawn"})
    ->ArgsProduct({{kFloor, kShop}, {0, 1}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_ShopOpenAgain(benchmark::State& state) {
    PlayingGame game(state, LatePlayer, state.range(1) != 0);
    if (!game.ready()) return;
    const int what = static_cast<int>(state.range(0));
    Open(game, what);
    Close(game, what);
    for (auto _ : state) {
        Open(game, what);
        state.PauseTiming();
        Close(game, what);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShopOpenAgain)
    ->ArgNames({"what", "drawn"})
    ->ArgsProduct({{kFloor, kShop}, {0, 1}})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
