// One frame of the stage scene in play: the stage loop with its enemy on stage and its per-frame
// rules, a hit effect at the enemy every tenth frame (about six running at a time), no HUD; headless,
// and drawn to a renderer that draws nothing (what submitting costs). The empty engine frame is
// BM_FrameLoop/0.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Renderer.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "game/GameContent.h"
#include "game/StageScene.h"
#include "rules/GRStage.h"
#include "stage/Enemy.h"
#include "stage/VfxPlayManager.h"

namespace {

class NullRenderer final : public engine::Renderer {
public:
    void Render(const engine::DrawList& list, const engine::RenderView&) override {
        benchmark::DoNotOptimize(&list);
    }
};

void BM_StageFrame(benchmark::State& state) {
    engine::ResetStaticState();
    engine::Resources::Clear();
    {
        engine::Engine world;
        if (state.range(0)) world.SetRenderer(std::make_unique<NullRenderer>());
        if (!zuGame::RegisterGameContent(HALVORA_SOURCE_DIR "/assets")) {
            state.SkipWithError("the game's assets do not load");
            return;
        }
        // A new game's stage, as the save would set it.
        zuGame::GRStage::stageNo(1);
        engine::SceneManager::RegisterScene(
            "StageBench", [](engine::Scene&) { zuGame::BuildStageScene(zuGame::StageEnemyTemplates()); });
        engine::SceneManager::LoadScene("StageBench");
        auto frame = [&, n = 0]() mutable {
            if (++n % 10 == 0)
                if (engine::GameObject* fx = zuGame::VfxPlayManager::InstantiateVFX("vfx_hit001"))
                    fx->transform()->SetPosition({0, 1, 0});
            world.Step(1.0f / 60);
        };
        for (int i = 0; i < 120; ++i) frame();  // the enemy spawned, the effects at their steady count
        if (engine::FindObjectsOfType<zuGame::Enemy>().size() != 1) {
            state.SkipWithError("no enemy on stage");
            return;
        }
        for (auto _ : state) frame();
    }
    engine::Resources::Clear();
    engine::ResetStaticState();
}
BENCHMARK(BM_StageFrame)->ArgName("drawn")->Arg(0)->Arg(1);

}  // namespace
