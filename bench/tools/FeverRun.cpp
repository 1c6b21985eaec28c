// halvora_feverrun: `halvora --headless` with a combo fever forced on, for scripts/bench-game.
//   halvora_feverrun --headless --frames N [halvora options...]
// The game is set up, stepped and ended through the same calls as the program's (the options are the
// program's own). Once the stage is in play, a fever without end is started (the combo's debugging
// entry) and started again after every warp, which stops it; before each frame every bubble waiting
// for a tap takes one, as a player answering them all would, so its volleys stay in flight. The last
// line on standard output tells on how many frames the fever ran.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "characters/combo/CrewComboAttack.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/DataFolder.h"
#include "game/CommandLine.h"
#include "game/GameRun.h"
#include "rules/GRStage.h"
#include "rules/GameUtility.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr,
                 "halvora_feverrun: %s\nusage: halvora_feverrun --headless --frames N [halvora options...]\n",
                 why);
    return 2;
}

// The stage is in play: loaded, its loading screen gone and an enemy alive.
bool Playing() {
    const auto* main = engine::FindObjectOfType<zuGame::GameMain>();
    const zuGame::Enemy* enemy = zuGame::GRStage::spawnEnemy().get();
    return main && main->loaded() && !main->loadingScreen() && enemy && enemy->life() > 0;
}

// Keeps the fever on and answers its bubbles; true while it runs.
bool KeepFever() {
    zuGame::CrewComboAttack* combo = zuGame::CrewComboAttack::instance();
    if (!combo) return false;
    if (!zuGame::CrewComboAttack::IsCrewCombFever() && Playing()) combo->OnDebugCrewComboFever(true);
    if (!zuGame::CrewComboAttack::IsCrewCombFever()) return false;
    for (const auto& slot : combo->workVfxData())
        if (slot.busy && !slot.endCheck && slot.waitTap == 1) zuGame::CrewComboAttack::OnTouch(slot.idTarget);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto parsed = zuGame::CommandLine::Parse(
        std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc > 1 ? argc - 1 : 0)), error);
    if (!parsed) return Usage(error.c_str());
    const zuGame::CommandLine& options = *parsed;
    if (!options.headless || !options.frames || options.seconds || !options.script.empty())
        return Usage("the run is headless, bounded by --frames and without a script");
    if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
    // As the program does before its engine: a fixed seed also seeds the start of play.
    if (options.seed) engine::Random::InitState(*options.seed);
    zuGame::GameUtility::FixStartSeed(options.seed);

    engine::Engine engine;
    if (!zuGame::SetUpGame(engine, options, false, error)) {
        std::fprintf(stderr, "halvora_feverrun: %s\n", error.c_str());
        return 1;
    }
    std::int64_t feverFrames = 0;
    while (engine::Time::frameCount() < *options.frames && !engine.quitRequested()) {
        feverFrames += KeepFever();
        // A screenshot is of the last frame, the one rendered.
        if (engine::Time::frameCount() + 1 >= *options.frames) engine.RenderNextFrame();
        engine.Step(options.dt);
    }
    std::printf("fever frames %lld of %lld\n", static_cast<long long>(feverFrames),
                static_cast<long long>(engine::Time::frameCount()));
    return zuGame::EndGame(engine, options, true);
}
