// The boost indicators and the capsule page in the whole game in play, headless: a frame with no
// boost running beside one with five running (three capsules and two commands, so the perk rules
// rewrite the page's times and the indicators show), and the first opening of the capsule page, from
// the footer's tap to the end of its slide.
#include <memory>
#include <string>

#include "PlayingGame.h"
#include "data/CaptainCommandDef.h"
#include "data/PerkEffectNameDef.h"
#include "rules/GRCaptain.h"
#include "rules/GRInventory.h"
#include "rules/GRPerk.h"
#include "rules/GRStage.h"
#include "ui/kit/Taps.h"

namespace {

using zuGame::CaptainCommandDef;
using zuGame::GRCaptain;
using zuGame::GRPerk;
using zuGame::PerkEffectNameDef;

// A returning player with batteries, every perk held; with `boosts`, five boosts running.
void Prepare(bool _boosts) {
    zuGame::GRInventory::SetMineral(1e6);
    zuGame::GRInventory::SetBattery(500);
    zuGame::GRStage::stageNo(12);
    for (int perk = 1; perk <= GRPerk::kPerkNum; ++perk)
        GRPerk::AddPerk(static_cast<PerkEffectNameDef>(perk), 2);
    if (!_boosts) return;
    for (const PerkEffectNameDef perk :
         {PerkEffectNameDef::Perk_DoubleDamage_60, PerkEffectNameDef::Perk_AttackSpeed_60,
          PerkEffectNameDef::Perk_MineralDrop_60})
        GRPerk::UsePerk(perk);
    for (const CaptainCommandDef command :
         {CaptainCommandDef::CaptainCmd_Inspiration, CaptainCommandDef::CaptainCmd_BusterCall}) {
        GRCaptain::CaptainCommandLevellUp(command, 1);
        GRCaptain::ExecuteCaptainCommand(command);
    }
}

// boosts: 0 none running, 1 five running.
void BM_GameFrameWithBoosts(benchmark::State& state) {
    const bool boosts = state.range(0) != 0;
    PlayingGame game(
        state, [boosts] { Prepare(boosts); }, false);
    if (!game.ready()) return;
    game.Step(60);
    if (boosts && !GRPerk::IsUsingPerkEffectType(zuGame::PerkEffectDef::DoubleDamage)) {
        state.SkipWithError("the boosts did not survive the load");
        return;
    }
    for (auto _ : state) game.Step();
}
BENCHMARK(BM_GameFrameWithBoosts)->ArgName("boosts")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The first opening of the capsule page in a fresh game: the footer's tap and the frames of the
// slide (the bars themselves are made when the stage scene starts).
void BM_CapsulePageFirstOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<PlayingGame>(
            state, [] { Prepare(true); }, false);
        if (!game->ready()) return;
        std::string error;
        state.ResumeTiming();
        const bool tapped = zuGame::kit::Taps::TapAndStep(game->world(), "FooterCapsule", 0.6f, &error);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
        if (!tapped) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_CapsulePageFirstOpen)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
