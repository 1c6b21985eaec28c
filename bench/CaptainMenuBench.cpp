// Opening the captain menu over a game in play, as a returning player with crew, learned skills and
// bonds does: the show call and the frame that lays the menu out. "first" makes the menu from its
// template every time (as the first opening of a run does), "again" reopens the kept one.
#include <string>

#include "PlayingGame.h"
#include "engine/core/GameObject.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "ui/menus/CaptainMenuController.h"

namespace {

// fresh: 1 makes the menu anew for every opening, 0 reopens the kept one.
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
        false);
    if (!game.ready()) return;
    const bool fresh = state.range(0) == 1;
    zuGame::CaptainMenuController::Show(nullptr);
    game.Step();
    if (!zuGame::CaptainMenuController::IsShow()) {
        state.SkipWithError("the captain menu did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        zuGame::CaptainMenuController::Hide();
        if (fresh) engine::Destroy(zuGame::CaptainMenuController::instance()->gameObject());
        game.Step();
        state.ResumeTiming();
        zuGame::CaptainMenuController::Show(nullptr);
        game.Step();
    }
}
BENCHMARK(BM_OpenCaptainMenu)->ArgName("fresh")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
