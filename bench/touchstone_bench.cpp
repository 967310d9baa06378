// The Touchstone reader: a file of a million points in memory (real and imaginary parts of S in
// MHz, as an analyser writes them) parsed on one thread and on every one.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "plan/design/cpu_count.hpp"
#include "touchstone/touchstone.hpp"

namespace {

const std::string& million_points() {
    static const std::string text = [] {
        std::string file = "! a sweep of 1 to 30 MHz\n# MHZ S RI R 50\n";
        char line[64];
        for (int i = 0; i < 1'000'000; ++i) {
            const double angle = 0.001 * i;
            std::snprintf(line, sizeof line, "%.9f %.9f %.9f\n", 1 + 29e-6 * i,
                          0.9 * std::cos(angle), 0.9 * std::sin(angle));
            file += line;
        }
        return file;
    }();
    return text;
}

void BM_Touchstone_MillionPoints(benchmark::State& state) {
    const std::string& text = million_points();
    const auto threads = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(parse_touchstone("sweep.s1p", text, {}, threads));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Touchstone_MillionPoints)
    ->Arg(1)
    ->Arg(static_cast<int>(usable_cpu_count()))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
