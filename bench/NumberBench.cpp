/*
 * Times writing a double as "F2" text and reading that text back, with snprintf as the yardstick.
 * Each benchmark's argument is an index into one shared table of values, and its label shows the
 * resulting text.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "data/gValue.h"

namespace {

constexpr std::array<double, 7> kValues = {0.5, 999, 1500, 123456, 1.23e9, 2.5e15, 1e100};

double ValueOf(const benchmark::State& state) {
    return kValues[static_cast<std::size_t>(state.range(0))];
}

// Both ends of the range are included, so seven values give arguments 0 to 6.
void ValueArguments(benchmark::internal::Benchmark* bench) {
    bench->DenseRange(0, static_cast<int>(kValues.size()) - 1);
}

void BM_gValueParseF2(benchmark::State& state) {
    const double value = ValueOf(state);
    const std::string format = "F2";
    for (auto _ : state) benchmark::DoNotOptimize(zuGame::gValue::Parse(value, format));
    state.SetLabel(zuGame::gValue::Parse(value, format));
}
BENCHMARK(BM_gValueParseF2)->Apply(ValueArguments);

// The same values as a plain fixed text, for scale.
void BM_SnprintfF2(benchmark::State& state) {
    const double value = ValueOf(state);
    // The longest text, 1e100, takes 101 digits, a point, two decimals and the terminator: 105 of
    // the 128 bytes.
    std::array<char, 128> buffer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer.data(), buffer.size(), "%.2f", value));
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(buffer.data()).substr(0, 24));
}
BENCHMARK(BM_SnprintfF2)->Apply(ValueArguments);

void BM_gValueToDouble(benchmark::State& state) {
    // Made once outside the loop, so only the reading back is timed.
    const std::string text = zuGame::gValue::Parse(ValueOf(state), "F2");
    for (auto _ : state) benchmark::DoNotOptimize(zuGame::gValue::ToDouble(text));
    state.SetLabel(text);
}
BENCHMARK(BM_gValueToDouble)->Apply(ValueArguments);

}  // namespace
