// A late-game frame of the whole game in play: 25 crew joined, the combo skill at its last level,
// without and with a combo fever forced on whose bubbles are all answered at once, so its volleys
// of beams, missiles and drones stay in flight; headless, and drawn off-screen with the full HUD.
// The peer of each is the same frame without the fever (fever/0); the difference is the fever's own cost.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "PlayingGame.h"
#include "characters/combo/CrewComboAttack.h"
#include "characters/projectiles/BulletBeam.h"
#include "characters/projectiles/BulletFunnel.h"
#include "characters/projectiles/BulletMissile.h"
#include "data/CaptainSkillEffectDef.h"
#include "engine/core/Engine.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"

namespace {

// Every waiting bubble takes its tap.
void AnswerBubbles() {
    const zuGame::CrewComboAttack* combo = zuGame::CrewComboAttack::instance();
    for (const auto& slot : combo->workVfxData())
        if (slot.busy && !slot.endCheck && slot.waitTap == 1) zuGame::CrewComboAttack::OnTouch(slot.idTarget);
}

template <class T>
int InFlight() {
    int n = 0;
    for (const T* t : engine::FindObjectsOfType<T>()) n += t->gameObject()->activeInHierarchy();
    return n;
}

void BM_ComboFeverFrame(benchmark::State& state) {
    PlayingGame game(
        state,
        [] {
            zuGame::GRInventory::SetMineral(1e300);
            for (int i = 0; i < 25; ++i) zuGame::GRCrew::BuildCrew();
            zuGame::GRCaptainSkill::GetSkillData(zuGame::CaptainSkillEffectDef::CS_StarStorm)->level = 5;
            zuGame::GRStage::stageNo(1500);
            zuGame::GRPlaylog::maxStageNo(1500);
        },
        state.range(1) == 1);
    if (!game.ready()) return;
    // Past the members' first 3 s.
    game.Step(240);
    zuGame::CrewComboAttack* combo = zuGame::CrewComboAttack::instance();
    const bool fever = state.range(0) == 1;
    if (fever) combo->OnDebugCrewComboFever(true);
    for (int i = 0; i < 180; ++i) {
        if (fever) AnswerBubbles();
        game.Step();
    }
    // Projectiles in flight, sampled every 64th frame.
    double projectiles = 0;
    int samples = 0;
    std::int64_t frame = 0;
    for (auto _ : state) {
        if (fever) AnswerBubbles();
        game.Step();
        if ((++frame & 63) == 0) {
            state.PauseTiming();
            projectiles += InFlight<zuGame::BulletBeam>() + InFlight<zuGame::BulletMissile>() +
                           InFlight<zuGame::BulletFunnel>();
            ++samples;
            state.ResumeTiming();
        }
    }
    state.counters["projectiles"] = samples > 0 ? projectiles / samples : 0;
}
BENCHMARK(BM_ComboFeverFrame)
    ->ArgNames({"fever", "drawn"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
