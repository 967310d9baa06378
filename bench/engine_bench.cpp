// One results pass of the engine (bounds and the whole calculation), for a design that needs
// no capacitor-limit scan, one that scans a few hundred passes, a slow one among typed
// parameters, and the slowest of all, where both scans end at their bound.

#include <benchmark/benchmark.h>

#include "engine/design_state.hpp"
#include "engine/parameters.hpp"
#include "tests/example_designs.hpp"

namespace {

void run_results_pass(benchmark::State& state, const DesignState& design) {
    for (auto _ : state) {
        DesignState d = design;
        d.apply_bounds();
        d.calculate();
        benchmark::DoNotOptimize(d);
    }
}

// 7 MHz, 50 ohm into 20 + j30: one pass in each scan.
void BM_ResultsPass_ReactiveLoad(benchmark::State& state) {
    run_results_pass(state, full_example);
}
BENCHMARK(BM_ResultsPass_ReactiveLoad);

// 7 MHz, 50 ohm into 50 ohm with a 100 pF limit: 465 lossless and 455 lossy passes.
void BM_ResultsPass_CapacitorLimited(benchmark::State& state) {
    run_results_pass(state, capacitor_limited);
}
BENCHMARK(BM_ResultsPass_CapacitorLimited);

// The lowest frequency, "A" and capacitor limit with small terminations and a load reactance
// that keeps the lossy C2 above the limit for long: some 12,300 lossless and 17,600 lossy
// passes, a slow design among parameters that a user might type.
void BM_ResultsPass_SlowestAccepted(benchmark::State& state) {
    run_results_pass(state, {.F = 0.001,
                             .RG = 30,
                             .RIN = 2,
                             .XIN = -6.298e6,
                             .AA = parameter_spec(Parameter::AA).prompt.lower,
                             .QL = 9999999,
                             .QC = 100,
                             .CMAX = 20,
                             .WATTS = 100});
}
BENCHMARK(BM_ResultsPass_SlowestAccepted)->Unit(benchmark::kMicrosecond);

// A frequency of 1e-100 MHz, some 23,000 presses of [ below 7 MHz: no "A" within the bound
// brings the capacitors below the limit, and each scan gives up after its full count of passes.
// The longest any key can keep the program from the next one.
void BM_ResultsPass_ScanBound(benchmark::State& state) {
    run_results_pass(state, with_parameter(full_example, &DesignState::F, 1e-100));
}
BENCHMARK(BM_ResultsPass_ScanBound)->Unit(benchmark::kMicrosecond);

}  // namespace
