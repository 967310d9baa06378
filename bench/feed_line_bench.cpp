// The feed line: one load through 30 m of coax (its constants at the frequency, the near-end
// impedance and the loss), and the fit of a named line's loss law to its table.

#include <benchmark/benchmark.h>

#include "engine/feed_line.hpp"
#include "plan/points/cables.hpp"

namespace {

// 1.9 MHz into 5 - j300 ohm through 30 m of 50 ohm coax, 2.2 dB per 100 m at 10 MHz.
void BM_FeedLine_Transform(benchmark::State& state) {
    const FeedLine line{50, 30, 0.66, 2.2, 10};
    for (auto _ : state) {
        benchmark::DoNotOptimize(transform_through_line(line, 1.9, {5, -300}));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FeedLine_Transform);

// --line rg213,30: the least squares over RG-213's five figures.
void BM_FeedLine_NamedCable(benchmark::State& state) {
    const NamedCable& cable = *find_cable("rg213");
    for (auto _ : state) {
        benchmark::DoNotOptimize(cable_line(cable, 30));
    }
}
BENCHMARK(BM_FeedLine_NamedCable);

}  // namespace
