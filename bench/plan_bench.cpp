// The planner: one design with its exact check (the unit of every plan), the same over the
// points of the HF survey of a 3:1 SWR circle, that survey from its command line to its CSV,
// and the tuner-mode search: one point matched, one not, and the survey.

#include <benchmark/benchmark.h>

#include <iterator>

#include "plan/command/plan_options.hpp"
#include "plan/design/design_all.hpp"
#include "plan/design/design_point.hpp"
#include "plan/design/tuner_search.hpp"
#include "plan/report/csv_writer.hpp"

namespace {

const char* const kSurvey[] = {"volkra-plan", "--band", "hf", "--swr", "3:72", "--csv", "-"};

PlanRequest survey_request() {
    return std::get<PlanRequest>(parse_plan_options(static_cast<int>(std::size(kSurvey)), kSurvey));
}

// 7.15 MHz, 50 ohm into 20 + j30: one results pass and the exact check of the network twice.
void BM_Plan_DesignWithCheck(benchmark::State& state) {
    const PlanSettings settings{.a = 1.5, .cmax = 1000};
    const PlanPoint point{"40m", 7.15, {20, 30}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(design_point(settings, point));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Plan_DesignWithCheck);

// The 2,160 points of the survey, one after another on one core.
void BM_Plan_DesignWithCheck_Survey(benchmark::State& state) {
    const PlanRequest request = survey_request();
    const std::vector<PlanPoint> points = make_points(request.frequencies, request.loads);
    for (auto _ : state) {
        for (const PlanPoint& point : points) {
            benchmark::DoNotOptimize(design_point(request.settings, point));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_Plan_DesignWithCheck_Survey)->Unit(benchmark::kMicrosecond);

// --band hf --swr 3:72 --csv -: the command line read, every point designed and checked, the
// CSV text made (writing it out is left to the process timing).
void BM_Plan_SurveyToCsv(benchmark::State& state) {
    for (auto _ : state) {
        const PlanRequest request = survey_request();
        const auto rows =
            design_all(request.settings, make_points(request.frequencies, request.loads));
        benchmark::DoNotOptimize(plan_csv(rows, false));
    }
}
BENCHMARK(BM_Plan_SurveyToCsv)->Unit(benchmark::kMillisecond);

// One tuner-mode point: the settings of a tuner that match it exactly solved for, the most
// efficient chosen.
void BM_Plan_TunerSearch(benchmark::State& state) {
    const PlanSettings settings{.tuner = TunerRanges{{20, 300}, {20, 300}, {0.5, 4}}};
    const PlanPoint point{"40m", 7, {20, 30}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(search_tuner(settings, point));
    }
}
BENCHMARK(BM_Plan_TunerSearch)->Unit(benchmark::kMicrosecond);

// A point the tuner cannot match (160m, 15-250 pF): no match found, then the setting of lowest
// SWR sought.
void BM_Plan_TunerSearch_NotMatched(benchmark::State& state) {
    const PlanSettings settings{.tuner = TunerRanges{{15, 250}, {15, 250}, {0.3, 12}}};
    const PlanPoint point{"160m", 2, {50, 57.74}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(search_tuner(settings, point));
    }
}
BENCHMARK(BM_Plan_TunerSearch_NotMatched)->Unit(benchmark::kMicrosecond);

// The 2,160 points of the survey in tuner mode, 15-250 pF and 0.3-12 uH, one after another on
// one core; 160m's 216 are not matched.
void BM_Plan_TunerSearch_Survey(benchmark::State& state) {
    PlanRequest request = survey_request();
    request.settings.tuner = TunerRanges{{15, 250}, {15, 250}, {0.3, 12}};
    const std::vector<PlanPoint> points = make_points(request.frequencies, request.loads);
    for (auto _ : state) {
        for (const PlanPoint& point : points) {
            benchmark::DoNotOptimize(search_tuner(request.settings, point));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_Plan_TunerSearch_Survey)->Unit(benchmark::kMillisecond);

}  // namespace
