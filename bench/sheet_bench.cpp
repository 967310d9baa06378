// Settings sheets: the choice of a sheet among candidates' runs alone (the dynamic programme
// over runs of given figures, for many points and long runs), and the whole sheet of a sharp
// loop measured at 2,000 points, its candidates' runs walked and their figures found twice.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "plan/design/design_all.hpp"
#include "plan/design/settings_sheet.hpp"
#include "plan/design/sheet_cover.hpp"
#include "tests/magnetic_loop.hpp"

namespace {

// Runs of `length` points from every point of `points`, `per_point` of them, with figures that
// vary smoothly along each run.
void BM_Sheet_Cover(benchmark::State& state) {
    const auto points = static_cast<std::size_t>(state.range(0));
    const std::size_t length = 200;
    const std::size_t per_point = 8;
    std::vector<CoverRun> runs;
    for (std::size_t p = 0; p < points; ++p) {
        for (std::size_t k = 0; k < per_point; ++k) {
            const std::size_t first = p >= length / 2 ? p - length / 2 : 0;
            runs.push_back({first, std::min(points - 1, first + length - 1 - 7 * k)});
        }
    }
    const RunFigures figures = [&runs](std::size_t c) {
        std::vector<RunPoint> along;
        for (std::size_t p = runs[c].first; p <= runs[c].last; ++p) {
            const double x = static_cast<double>(p) * 0.01 + static_cast<double>(c % 8);
            along.push_back({80 + 15 * std::sin(x), 1.2 + 0.2 * std::cos(x)});
        }
        return along;
    };
    const std::vector<bool> required(points, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(best_cover(required, runs, figures));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(runs.size()));
}
BENCHMARK(BM_Sheet_Cover)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sheet_Loop(benchmark::State& state) {
    const PlanSettings settings{.tuner = TunerRanges{{10, 500}, {10, 500}, {0.3, 30}}};
    const auto points =
        measured_sweep("loop.s1p", 18.068, 18.168, 2000, [](double f) { return loop_load(f); });
    const std::vector<PlanRow> rows = design_all(settings, points);
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings_sheet(settings, rows));
    }
}
BENCHMARK(BM_Sheet_Loop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
