// The planner: one design with its exact check (the unit of every plan), the same over the
// points of the HF survey of a 3:1 SWR circle, that survey and a grid of a million loads from
// their command lines to their CSV, the tuner-mode search (one point matched, one not, and the
// survey, and the survey with rated parts), the survey's summary, the picture of a million loads,
// and the sizing of a tuner for the HF bands at 3:1 (one point's least coil, and the whole sizing).

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>

#include "plan/command/plan_options.hpp"
#include "plan/design/design_all.hpp"
#include "plan/design/design_point.hpp"
#include "plan/design/tuner_search.hpp"
#include "plan/design/tuner_sizing.hpp"
#include "plan/picture/plan_picture.hpp"
#include "plan/report/csv_writer.hpp"
#include "plan/report/summary.hpp"

namespace {

const char* const kSurvey[] = {"volkra-plan", "--band", "hf", "--swr", "3:72", "--csv", "-"};
const char* const kMillion[] = {
    "volkra-plan", "--grid", "1:1000:1000,-1000:1000:1000", "--freq", "7", "--csv", "-"};

template <std::size_t N>
PlanRequest request_of(const char* const (&words)[N]) {
    return std::get<PlanRequest>(parse_plan_options(static_cast<int>(N), words));
}

PlanRequest survey_request() {
    return request_of(kSurvey);
}

// The CSV's text made as volkra-plan makes it, on the designing threads, and counted.
class CountedCsv : public TextSink {
  public:
    explicit CountedCsv(const PlanSettings& settings) : layout_(settings) {}
    void format(std::span<const PlanRow> rows, std::string& text) const override {
        layout_.append_rows(rows, text);
    }
    void write(std::string_view text) override { bytes += text.size(); }

    std::size_t bytes = 0;

  private:
    CsvLayout layout_;
};

// The command line read, every point designed and checked over the processors, the CSV text
// made in order (writing it out is left to the process timing).
void plan_to_csv(benchmark::State& state, const PlanRequest& request) {
    const PlanPoints points(request.frequencies, request.loads);
    for (auto _ : state) {
        CountedCsv csv(request.settings);
        design_all(request.settings, points, {.texts = {&csv}});
        benchmark::DoNotOptimize(csv.bytes);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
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
    const PlanPoints points(request.frequencies, request.loads);
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            benchmark::DoNotOptimize(design_point(request.settings, points.at(i)));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_Plan_DesignWithCheck_Survey)->Unit(benchmark::kMicrosecond);

// --band hf --swr 3:72 --csv -.
void BM_Plan_SurveyToCsv(benchmark::State& state) {
    plan_to_csv(state, survey_request());
}
BENCHMARK(BM_Plan_SurveyToCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

// --grid 1:1000:1000,-1000:1000:1000 --freq 7 --csv -: a million designs.
void BM_Plan_MillionToCsv(benchmark::State& state) {
    plan_to_csv(state, request_of(kMillion));
}
BENCHMARK(BM_Plan_MillionToCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    const PlanPoints points(request.frequencies, request.loads);
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            benchmark::DoNotOptimize(search_tuner(request.settings, points.at(i)));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_Plan_TunerSearch_Survey)->Unit(benchmark::kMillisecond);

// The same survey at 1500 W with parts rated 2500 V, 2500 V, 11 A and 120 W, which many of its
// most efficient matches break: the curve of matches searched within the ratings, and again
// for the match that stands the most where none keeps within them.
void BM_Plan_TunerSearch_RatedSurvey(benchmark::State& state) {
    PlanRequest request = survey_request();
    request.settings.tuner = TunerRanges{{15, 250}, {15, 250}, {0.3, 12}};
    request.settings.power = 1500;
    request.settings.rating = PartRatings{2500, 2500, 11, 120};
    const PlanPoints points(request.frequencies, request.loads);
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            benchmark::DoNotOptimize(search_tuner(request.settings, points.at(i)));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_Plan_TunerSearch_RatedSurvey)->Unit(benchmark::kMillisecond);

// One point's exact match of least coil at 90 %, sought from 0.3 to 1000 uH with capacitors of
// 15-250 pF: the search a sizing makes of each point for each size.
void BM_Plan_LeastCoil(benchmark::State& state) {
    PlanSettings settings{.min_efficiency_pct = 90,
                          .tuner = TunerRanges{{15, 250}, {15, 250}, {0.3, kSizingCoilCeilingUh}}};
    settings.least_coil = true;
    const PlanPoint point{"80m", 3.5, {150, 0}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(search_tuner(settings, point));
    }
}
BENCHMARK(BM_Plan_LeastCoil)->Unit(benchmark::kMicrosecond);

// The sizing of a tuner for 3:1 on the ten HF bands (--band hf --swr 3, 1,080 points) at 90 %,
// over the processors: nine sizes, each the least coils of every point and then the tuner-mode
// run of the sizes that serve.
void BM_Plan_SizingHf(benchmark::State& state) {
    const char* const words[] = {"volkra-plan", "--band",           "hf", "--swr",
                                 "3",           "--min-efficiency", "90", "--size-tuner"};
    const PlanRequest request = request_of(words);
    const PlanPoints points(request.frequencies, request.loads);
    for (auto _ : state) {
        benchmark::DoNotOptimize(size_tuners(request.settings, points, *request.sizing));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_Plan_SizingHf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The summary of the survey's 2,160 rows: their tally, eleven bands of a fixed size whatever
// the number of rows, and its text.
void BM_Plan_Summary(benchmark::State& state) {
    const PlanRequest request = survey_request();
    const auto rows = design_all(request.settings, PlanPoints(request.frequencies, request.loads));
    for (auto _ : state) {
        SummaryTally tally(request.settings);
        tally.take(rows);
        benchmark::DoNotOptimize(tally.text());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}
BENCHMARK(BM_Plan_Summary)->Unit(benchmark::kMicrosecond);

// The picture gathering a million rows in chunks of a thousand as the planner does, a part
// per chunk in the memory of the last one and merged, and drawing them: copies of one design
// placed as --grid 1:1000:1000,-1000:1000:1000 places its loads. The counter is the picture's
// size, which must not grow with the rows.
void BM_Plan_PictureOfAMillionLoads(benchmark::State& state) {
    const PlanSettings settings;
    const PlanRow model = design_point(settings, {"", 7, {50, 0}});
    std::vector<PlanRow> chunk(1000, model);
    std::size_t size = 0;
    for (auto _ : state) {
        PictureSketch sketch(settings);
        std::unique_ptr<TallySink::Part> part = sketch.part();
        for (int r = 1; r <= 1000; ++r) {
            for (int x = 0; x < 1000; ++x) {
                PlanRow& row = chunk[static_cast<std::size_t>(x)];
                row.point.load = {static_cast<double>(r), -1000 + 2.0 * x * 1000 / 999};
                MethodRow& method = std::get<MethodRow>(row.outcome);
                method.ends.load_ohm = row.point.load;
                method.check.design.efficiency_pct = 100 - 50.0 / r;
            }
            part = sketch.part_from(std::move(part));
            sketch.tally(*part, chunk);
            sketch.merge(*part);
        }
        const std::string svg = sketch.svg();
        size = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["svg_bytes"] = static_cast<double>(size);
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_Plan_PictureOfAMillionLoads)->Unit(benchmark::kMillisecond);

}  // namespace
