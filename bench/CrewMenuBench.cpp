// Opening the crew menu of a member with all fifteen unlock steps, and the captain command menu,
// over a game in play with the crew page open: the show and the layout of the menu's canvas, the
// first time (the menu made from its template, its fifteen rows with it) and again; with
// drawn:1 the frame that first draws it is counted as well. The budget is a 16 ms frame.
#include <string>

#include "PlayingGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "ui/hud/UITabMainCrew.h"
#include "ui/kit/Taps.h"
#include "ui/menus/CaptainCommandMenuController.h"
#include "ui/menus/CrewMenuController.h"

namespace {

using zuGame::CaptainCommandMenuController;
using zuGame::CrewMenuController;

void Prepare() {
    zuGame::GRInventory::SetMineral(1e30);
    const zuGame::CrewNameDef first = zuGame::GRCrew::BuildCrew();
    zuGame::GRCrew::BuildCrew();
    zuGame::CrewDataAccessor* record = zuGame::GRCrew::GetCrewData(first);
    record->level = 9500;
    record->unlockSkillIndex = zuGame::GRCrew::skillUnlockNum() - 1;
    zuGame::GRInventory::SetMineral(1e6);
}

// Runs `show` once per iteration; before each (untimed) the menu is closed, or destroyed when the
// first showing is measured.
template <class Menu, class Show>
void MeasureOpening(benchmark::State& state, const char* footer, Show show) {
    const bool first = state.range(0) != 0;
    const bool drawn = state.range(1) != 0;
    PlayingGame game(state, Prepare, drawn);
    if (!game.ready()) return;
    std::string error;
    if (!zuGame::kit::Taps::TapAndStep(game.world(), footer, 1.0f, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    show();
    if (!Menu::IsShow()) {
        state.SkipWithError("the menu did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Menu* menu = Menu::instance();
        if (first && menu)
            engine::Destroy(menu->gameObject());
        else
            Menu::Hide();
        game.Step();
        state.ResumeTiming();
        show();
        if (drawn) {
            game.Step();
        } else if (Menu* shown = Menu::instance()) {
            if (auto* canvas = shown->gameObject()->template GetComponentInParent<engine::Canvas>())
                canvas->Layout();
        }
    }
}

void BM_OpenCrewMenu(benchmark::State& state) {
    zuGame::UITabMainCrew* page = nullptr;
    MeasureOpening<CrewMenuController>(state, "FooterCrew", [&page] {
        if (!page) page = engine::FindObjectOfType<zuGame::UITabMainCrew>();
        CrewMenuController::Show(zuGame::GRCrew::joinedCrewList().front(), page);
    });
}
BENCHMARK(BM_OpenCrewMenu)
    ->ArgNames({"first", "drawn"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_OpenCaptainCommandMenu(benchmark::State& state) {
    MeasureOpening<CaptainCommandMenuController>(state, "FooterCaptain", [] {
        CaptainCommandMenuController::Show(zuGame::CaptainCommandDef::CaptainCmd_MotherShipAttack);
    });
}
BENCHMARK(BM_OpenCaptainCommandMenu)
    ->ArgNames({"first", "drawn"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
