// Opening the module equipment menu in a game in play with every module kind owned and the holding
// limit filled with head modules, against the 16 ms of one frame at 60 fps: the work of the show and
// of the frame that lays it out. again:0 makes the menu from its template every time (its first
// opening in a game); again:1 shows the kept menu for a category it did not show last, so it redraws
// every button; "once in a new game" is the very first opening of a freshly started game, alone.
#include "PlayingGame.h"
#include "data/CaptainModuleNameDef.h"
#include "data/EnumMembers.h"
#include "data/GDCaptainModule.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "engine/core/Engine.h"
#include "rules/GRCaptainModule.h"
#include "ui/menus/EquipMenuController.h"

namespace {

using zuGame::CaptainModuleCategoryDef;
using zuGame::EquipMenuController;

void OwnEveryModule() {
    const zuGame::GDCaptainModule* table = zuGame::GamedataManager::GDCaptainModule();
    for (const auto& [member, value] : zuGame::EnumMembers<zuGame::CaptainModuleNameDef>::list) {
        const zuGame::GDCaptainModule::Data* row = table ? table->GetData(value) : nullptr;
        // The basic modules are owned from the start.
        if (!row || row->baseValue == 0) continue;
        zuGame::GRCaptainModule::AddModule(row->category, value, 50);
    }
    const zuGame::GDCommon* common = zuGame::GamedataManager::GDCommon();
    const int limit = common ? common->captainModuleMaxNum() : 0;
    while (zuGame::GRCaptainModule::GetAllModuleNum() < limit)
        zuGame::GRCaptainModule::AddModuleHead(zuGame::CaptainModuleNameDef::Head_001, 50);
}

// mode: 0 first, 1 again.
void BM_OpenModuleMenu(benchmark::State& state) {
    PlayingGame game(state, OwnEveryModule, false);
    if (!game.ready()) return;
    const bool first = state.range(0) == 0;
    // The category with the most kinds.
    const CaptainModuleCategoryDef shown = CaptainModuleCategoryDef::Head;
    for (auto _ : state) {
        state.PauseTiming();
        if (EquipMenuController* menu = EquipMenuController::instance()) {
            menu->OnCloseButton();
            if (first) {
                engine::Destroy(menu->gameObject());
            } else {
                // Another category in between, so the next show draws every button afresh.
                EquipMenuController::Show(CaptainModuleCategoryDef::Bullet);
                menu->OnCloseButton();
            }
        }
        game.Step();
        state.ResumeTiming();
        EquipMenuController::Show(shown);
        game.Step();
    }
    state.counters["modules"] = zuGame::GRCaptainModule::GetModuleNum(shown);
}
BENCHMARK(BM_OpenModuleMenu)->ArgName("again")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The very first opening in a freshly started game, once: nothing of the menu is made or cached yet.
// "drawn" draws the frame off-screen as well (the first drawing of the menu's texts); that frame also
// draws the whole battle behind it.
void BM_OpenModuleMenuOnceInANewGame(benchmark::State& state) {
    PlayingGame game(state, OwnEveryModule, state.range(0) == 1);
    if (!game.ready()) return;
    for (auto _ : state) {
        EquipMenuController::Show(CaptainModuleCategoryDef::Head);
        game.Step();
    }
}
BENCHMARK(BM_OpenModuleMenuOnceInANewGame)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
