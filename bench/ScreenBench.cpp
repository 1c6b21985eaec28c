// A drawn frame of the whole game in play, on the software renderer into an off-screen surface of
// the reference size (750 x 1334), as a returning player sees it: the stage alone, with the captain
// tab open, and with the captain tab and a dialog over it. The drawn frame of the empty engine is
// BM_DrawFrame/0.
#include <string>

#include "PlayingGame.h"
#include "rules/GRInventory.h"
#include "rules/GRStage.h"
#include "ui/kit/Taps.h"
#include "ui/menus/DialogMenuController.h"

namespace {

// screens: 0 the stage, 1 with the captain tab open, 2 with a dialog over the tab as well.
void BM_DrawnGameFrame(benchmark::State& state) {
    // A returning player's save, with minerals to spend.
    PlayingGame game(
        state,
        [] {
            zuGame::GRInventory::SetMineral(1e6);
            zuGame::GRStage::stageNo(12);
        },
        true);
    if (!game.ready()) return;
    std::string error;
    if (state.range(0) >= 1 && !zuGame::kit::Taps::TapAndStep(game.world(), "FooterCaptain", 1.0f, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (state.range(0) >= 2) {
        auto dialog = zuGame::DialogMenuController::ShowDefaultDialog(
            nullptr, zuGame::DialogMenuController::PasuType::None, false);
        if (!dialog.tlMain) {
            state.SkipWithError("no dialog");
            return;
        }
        dialog.tlMain->SetLabel("TL_SYSTEM_ERROR_001");
    }
    game.Step(60);
    for (auto _ : state) game.Step();
}
BENCHMARK(BM_DrawnGameFrame)->ArgName("screens")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
