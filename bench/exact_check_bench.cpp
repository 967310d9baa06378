// A design with its exact check, as a plan makes one for every point: one results pass, then
// the exact analysis of the network as computed and as shown, over the loads of an SWR circle.

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "engine/design_state.hpp"
#include "engine/exact_circuit.hpp"
#include "engine/method_design.hpp"

namespace {

// `count` loads of SWR `swr` around `reference` ohm, evenly spaced in reflection angle.
std::vector<std::complex<double>> swr_circle(double swr, double reference, int count) {
    std::vector<std::complex<double>> loads;
    for (int k = 0; k < count; ++k) {
        const std::complex<double> reflection =
            std::polar((swr - 1) / (swr + 1), 2 * std::numbers::pi * k / count);
        loads.push_back(reference * (1.0 + reflection) / (1.0 - reflection));
    }
    return loads;
}

// 7 MHz, 50 ohm into `load`, with the planner's default parameters.
DesignState planner_design(std::complex<double> load) {
    return {.F = 7,
            .RG = 50,
            .RIN = load.real(),
            .XIN = load.imag(),
            .AA = 1,
            .QL = 200,
            .QC = 1500,
            .CMAX = 10000,
            .WATTS = 100};
}

// The 36 loads of the 3:1 circle.
void BM_DesignWithExactCheck_Swr3Circle(benchmark::State& state) {
    const std::vector<std::complex<double>> loads = swr_circle(3, 50, 36);
    std::size_t next = 0;
    for (auto _ : state) {
        DesignState d = planner_design(loads[next]);
        d.apply_bounds();
        d.calculate();
        const ExactCheck check = check_exactly(ends_of(d), method_design(d).network);
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(check);
        next = next + 1 == loads.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DesignWithExactCheck_Swr3Circle);

// The exact check alone, on the same designs.
void BM_ExactCheck_Swr3Circle(benchmark::State& state) {
    std::vector<std::pair<TeeEnds, TeeNetwork>> designs;
    for (const std::complex<double> load : swr_circle(3, 50, 36)) {
        DesignState d = planner_design(load);
        d.apply_bounds();
        d.calculate();
        designs.emplace_back(ends_of(d), method_design(d).network);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(check_exactly(designs[next].first, designs[next].second));
        next = next + 1 == designs.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExactCheck_Swr3Circle);

}  // namespace
