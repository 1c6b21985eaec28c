// Opening the captain menu over a game in play, as a returning player with the whole crew, a learned
// skill and bonds does: the show call and the frame that lays the menu out (and, drawn, the frame
// drawn off-screen at the reference size). open: 0 reopens the kept menu, 1 makes it from its
// template every time, 2 is the first opening of a fresh game (one per run), 3 is a frame with the
// menu open, for comparison, 4 is one frame of the pop-in after the opening frame (the kept menu
// reopened whenever its pop-in ends).
#include <string>

#include "PlayingGame.h"
#include "engine/core/GameObject.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "ui/menus/CaptainMenuController.h"

namespace {

void BM_OpenCaptainMenu(benchmark::State& state) {
    PlayingGame game(
        state,
        [] {
            zuGame::GRInventory::SetMineral(1e15);
            zuGame::GRCaptain::CaptainLevelUp(200);
            for (int i = 0; i < 25; ++i) zuGame::GRCrew::BuildCrew();
            zuGame::GRInventory::SetSkillPoint(1000);
            for (int i = 0; i < 5; ++i)
                zuGame::GRCaptainSkill::LevelUp(zuGame::CaptainSkillEffectDef::CS_StarStorm);
            zuGame::GRInventory::SetMemory(100);
        },
        state.range(1) == 1);
    if (!game.ready()) return;
    const int open = static_cast<int>(state.range(0));
    if (open != 2) {
        zuGame::CaptainMenuController::Show(nullptr);
        game.Step();
        if (!zuGame::CaptainMenuController::IsShow()) {
            state.SkipWithError("the captain menu did not open");
            return;
        }
    }
    for (auto _ : state) {
        if (open == 3) {
            game.Step();
            continue;
        }
        if (open == 4) {
            if (zuGame::CaptainMenuController::instance()->aniScaleTime() == -1) {
                state.PauseTiming();
                zuGame::CaptainMenuController::Hide();
                game.Step();
                zuGame::CaptainMenuController::Show(nullptr);
                game.Step();
                state.ResumeTiming();
            }
            game.Step();
            continue;
        }
        if (open != 2) {
            state.PauseTiming();
            zuGame::CaptainMenuController::Hide();
            if (open == 1) engine::Destroy(zuGame::CaptainMenuController::instance()->gameObject());
            game.Step();
            state.ResumeTiming();
        }
        zuGame::CaptainMenuController::Show(nullptr);
        game.Step();
    }
    if (!zuGame::CaptainMenuController::IsShow()) state.SkipWithError("the captain menu did not open");
}
BENCHMARK(BM_OpenCaptainMenu)
    ->ArgNames({"open", "drawn"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({3, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);
// The very first opening, in a fresh game each run.
BENCHMARK(BM_OpenCaptainMenu)
    ->ArgNames({"open", "drawn"})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
