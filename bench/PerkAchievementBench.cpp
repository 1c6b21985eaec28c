// The perk countdowns and the achievement re-check as they run every frame (six effects running,
// no reward waiting so the table scan runs once a second), beside an empty engine frame
// (BM_EmptyFrame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "SampleWorld.h"
#include "data/GamedataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "framework/zuGameTime.h"
#include "rules/GRAchievement.h"
#include "rules/GRPerk.h"
#include "rules/save/SDAchievement.h"
#include "rules/save/SDPerk.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_PerkAndAchievementFrame(benchmark::State& state) {
    benchworld::SampleWorld sample;
    engine::Engine* world = &sample.engine();

    zuGame::SDPerk perks;
    for (int slot = 1; slot < zuGame::GRPerk::kPerkEffectNum; ++slot) {
        // Long enough that no effect ends while the benchmark runs.
        (*perks.m_perkEffectDatas)[slot] = {zuSystem::zuGameTime::GameTime().AddDays(3650),
                                            static_cast<zuGame::PerkEffectNameDef>(slot + 1),
                                            static_cast<zuGame::PerkEffectDef>(slot + 1)};
    }
    perks.Load();
    perks.PostLoad();
    zuGame::SDAchievement achievements;
    achievements.Reset();
    world->Step(kFrame);
    for (auto _ : state) {
        world->Step(kFrame);
        zuGame::GRPerk::Update(engine::Time::unscaledDeltaTime());
        zuGame::GRAchievement::Update(engine::Time::unscaledDeltaTime());
    }
    if (zuGame::GRAchievement::hasCompleteMission()) state.SkipWithError("a reward became ready");
    benchmark::DoNotOptimize(zuGame::GRPerk::GetRemainEffectTimeText(zuGame::PerkEffectDef::DoubleDamage));
}
BENCHMARK(BM_PerkAndAchievementFrame);

}  // namespace
