// Opening the hyper core screens of a game in play, drawn off-screen at the reference size: the
// work of the show call and of the frame that lays out and draws what it opened. "first" opens in a
// fresh game each time (nothing laid out, no text drawn before), "again" re-opens in the same game.
// The floor is the same drawn frame with nothing opened. Target: under 16 ms, the first time too.
#include <string>

#include "PlayingGame.h"
#include "engine/core/GameObject.h"
#include "rules/GRHyperCore.h"
#include "rules/GRInventory.h"
#include "ui/hud/UITabMain.h"
#include "ui/hud/UITabMainHyperCore.h"
#include "ui/menus/HyperCoreMenuController.h"

namespace {

using zuGame::GRHyperCore;

// Every core built, at assorted levels, with circuits and batteries to spend.
void AllCores() {
    zuGame::GRInventory::SetCircuit(1e12);
    for (int i = 0; i < GRHyperCore::kHyperCoreNum; ++i) GRHyperCore::BuildHyperCore();
    int n = 0;
    for (zuGame::HyperCoreTypeDef type : GRHyperCore::haveHyperCoreList())
        GRHyperCore::HyperCoreLevelUp(type, n++ % 7);
    zuGame::GRInventory::SetCircuit(5e4);
    zuGame::GRInventory::SetBattery(500);
}

enum What { kFloor = 0, kMenu = 1, kPage = 2 };

// The timed work: opening the screen and its first frame.
void Open(PlayingGame& game, int what) {
    if (what == kMenu) zuGame::HyperCoreMenuController::Show(GRHyperCore::haveHyperCoreList()[0]);
    if (what == kPage) {
        auto* tab = engine::FindObjectOfType<zuGame::UITabMain>();
        tab->OnSelect(tab->m_tabParts[zuGame::UITabMain::TAB_HYPER_CORE].get());
    }
    game.Step();
}

void Close(PlayingGame& game, int what) {
    if (what == kMenu) zuGame::HyperCoreMenuController::Hide();
    if (what == kPage) {
        auto* tab = engine::FindObjectOfType<zuGame::UITabMain>();
        tab->OnSelect(tab->m_tabParts[zuGame::UITabMain::TAB_HYPER_CORE].get());
    }
    game.Step(60);
}

void BM_HyperCoreOpenFirst(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto game = std::make_unique<PlayingGame>(state, AllCores, true);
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
BENCHMARK(BM_HyperCoreOpenFirst)
    ->ArgName("what")
    ->Arg(kFloor)
    ->Arg(kMenu)
    ->Arg(kPage)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_HyperCoreOpenAgain(benchmark::State& state) {
    PlayingGame game(state, AllCores, true);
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
BENCHMARK(BM_HyperCoreOpenAgain)
    ->ArgName("what")
    ->Arg(kFloor)
    ->Arg(kMenu)
    ->Arg(kPage)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
