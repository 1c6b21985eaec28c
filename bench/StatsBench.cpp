// The stats the crew's after-frame damage totals read every frame, with every kind of source set,
// against a plain sum of as many stored doubles.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "SampleWorld.h"
#include "data/GamedataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GameUtility.h"
#include "rules/save/SDCaptain.h"
#include "rules/save/SDCaptainModule.h"
#include "rules/save/SDHyperCore.h"

namespace {

// The sample world with every stat source set.
std::unique_ptr<benchworld::SampleWorld> MakeStatsWorld() {
    auto world = std::make_unique<benchworld::SampleWorld>();

    zuGame::SDCaptain captain;
    captain.Load();
    zuGame::SDHyperCore cores;
    for (int i = 0; i < zuGame::GRHyperCore::kHyperCoreNum; ++i) {
        (*cores.m_hyperCoreDatas)[i].m_level = 3;
        cores.m_hyperCoreList->push_back(static_cast<zuGame::HyperCoreTypeDef>(i + 1));
    }
    cores.Load();
    cores.PostLoad();
    zuGame::SDCaptainModule modules;
    modules.Reset();
    for (int skill = 1; skill <= zuGame::GRCaptainSkill::kSkillNum; ++skill) {
        zuGame::GRCaptainSkill::GetSkillData(static_cast<zuGame::CaptainSkillEffectDef>(skill))->level = 2;
    }
    for (int effect = 1; effect <= 15; ++effect) {
        zuGame::GameUtility::AddCrewSkillEffect(static_cast<zuGame::CrewSkillEffectDef>(effect), 10);
    }
    return world;
}

void BM_CrewStatsPerFrame(benchmark::State& state) {
    auto world = MakeStatsWorld();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zuGame::GameUtility::CrewMeleeAtk());
        benchmark::DoNotOptimize(zuGame::GameUtility::CrewRangedAtk());
        benchmark::DoNotOptimize(zuGame::GameUtility::CrewSpecialAtk());
        benchmark::DoNotOptimize(zuGame::GameUtility::CrewComboMeleeAtkRatio());
        benchmark::DoNotOptimize(zuGame::GameUtility::CrewComboRangedAtkRatio());
        benchmark::DoNotOptimize(zuGame::GameUtility::CrewComboSpeciaAtkRatio());
        benchmark::DoNotOptimize(zuGame::GameUtility::CaptainAtkRatio());
    }
}
BENCHMARK(BM_CrewStatsPerFrame);

// Peer: the seven stats as plain sums of the 43 terms they read, already stored.
void BM_PlainSumOfStoredTerms(benchmark::State& state) {
    std::array<double, 43> terms{};
    for (std::size_t i = 0; i < terms.size(); ++i) terms[i] = static_cast<double>(i);
    for (auto _ : state) {
        benchmark::DoNotOptimize(terms.data());
        double sum = 0;
        for (double t : terms) sum += t;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainSumOfStoredTerms);

}  // namespace
