// What the picture gathers and the scales it draws by: the spread of values at each frequency
// (nothing without a value counted, bands apart, a measured file broken at its cuts, a median
// that stays near the true one however many values come), the efficiency scale's least span,
// and the round frequencies marked along a measured trace; spreads and cells gathered in parts
// and joined in order, the same as gathered one by one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "plan/design/design_point.hpp"
#include "plan/picture/frequency_runs.hpp"
#include "plan/picture/frequency_tally.hpp"
#include "plan/picture/load_spread.hpp"
#include "plan/picture/measured_trace.hpp"
#include "plan/picture/reach_cells.hpp"
#include "plot/colour_scale.hpp"

namespace {

// The parts of a row designed by the method, to be set by hand.
TeeNetwork& parts_of(PlanRow& row) {
    return std::get<MethodRow>(row.outcome).design.network;
}

// Runs split where a step is more than three times the median one.
TEST(RunStarts, SplitWhereTheFrequenciesLeaveAGap) {
    const struct {
        std::vector<double> frequencies;
        std::vector<std::size_t> starts;
    } cases[] = {
        {{}, {}},
        {{7}, {0}},
        {{7, 14}, {0}},
        {{3.5, 3.6, 3.7, 7.0, 7.1, 7.2, 14.0}, {0, 3, 6}},
        {{1.8, 1.9, 2.0, 3.5, 3.75, 4.0}, {0, 3}},
        {{3.5, 7, 14, 21, 28}, {0}},  // single frequencies of their own, evenly apart
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run_starts(c.frequencies), c.starts);
    }
}

// The range and median over the loads at each frequency; a value without a number, or a
// capacitance that is an inductor, counts for nothing, and a frequency left without values
// ends the run instead of being drawn as zero.
TEST(FrequencyTally, LeavesOutWhatHasNoValue) {
    const PlanSettings settings;
    std::vector<PlanRow> rows;
    for (const double f : {7.0, 7.1, 7.2, 7.3}) {
        for (const double r : {10.0, 50.0, 150.0, 400.0}) {
            rows.push_back(design_point(settings, {"40m", f, {r, 0}}));
        }
    }
    parts_of(rows[1]).c1_pf = std::nan("");  // 7.0 MHz: three values left
    parts_of(rows[2]).c1_pf = -150;          // an inductor: left out as well
    for (std::size_t i = 4; i < 8; ++i) {
        parts_of(rows[i]).c1_pf = INFINITY;  // 7.1 MHz: none left
    }
    FrequencyTally tally(std::nullopt);
    for (const PlanRow& row : rows) {
        tally.add(row, row.point.band, false);
    }

    const auto runs = tally.runs(Quantity::C1);
    ASSERT_EQ(runs.size(), 2U);
    ASSERT_EQ(runs[0].stats.size(), 1U);
    EXPECT_EQ(runs[0].stats[0].freq_mhz, 7.0);
    const double kept[] = {rows[0].network()->c1_pf, rows[3].network()->c1_pf};
    EXPECT_EQ(runs[0].stats[0].low, std::min(kept[0], kept[1]));
    EXPECT_EQ(runs[0].stats[0].high, std::max(kept[0], kept[1]));
    EXPECT_EQ(runs[0].stats[0].median, (kept[0] + kept[1]) / 2);
    ASSERT_EQ(runs[1].stats.size(), 2U);
    EXPECT_EQ(runs[1].stats[0].freq_mhz, 7.2);
    EXPECT_EQ(runs[1].stats[1].freq_mhz, 7.3);
    std::vector<double> at_7_3{rows[12].network()->c1_pf, rows[13].network()->c1_pf,
                               rows[14].network()->c1_pf, rows[15].network()->c1_pf};
    std::sort(at_7_3.begin(), at_7_3.end());
    EXPECT_EQ(runs[1].stats[1].median, (at_7_3[1] + at_7_3[2]) / 2);
    EXPECT_EQ(runs[1].stats[1].low, at_7_3.front());

    // The volts across C1 are left out where C1 is an inductor or has no value, not where
    // only C1's value is too large to be a number.
    const auto volts = tally.runs(Quantity::VoltsC1);
    ASSERT_EQ(volts.size(), 1U);
    EXPECT_EQ(volts[0].stats.size(), 4U);
    EXPECT_EQ(volts[0].stats[0].high,
              std::max(rows[0].check()->stresses.v_c1_pk_v, rows[3].check()->stresses.v_c1_pk_v));
    // Without a line there is no line to draw.
    EXPECT_TRUE(tally.runs(Quantity::LineLoss).empty());
}

// Each band of the plan's loads is a curve of its own, so that no line bridges two bands;
// frequencies given alone make one curve; a measured file breaks where a band cut its sweep.
TEST(FrequencyTally, KeepsBandsApartAndBreaksAMeasuredFileAtItsCuts) {
    const PlanSettings settings;
    FrequencyTally tally(std::nullopt);
    const auto add = [&](const char* band, double f, std::complex<double> load, bool measured) {
        tally.add(design_point(settings, {band, f, load}), band, measured);
    };
    for (const double f : {7.0, 7.15, 7.3}) {
        add("40m", f, {30, 10}, false);
    }
    add("20m", 14.1, {30, 10}, false);
    add("", 3.6, {30, 10}, false);
    add("", 21.2, {30, 10}, false);
    for (const double f : {3.5, 3.6, 3.7, 7.0, 7.1, 7.2}) {
        add("v.s1p", f, {80, -40}, true);
    }
    std::vector<std::pair<std::string, std::size_t>> runs;
    for (const CurveRun& run : tally.runs(Quantity::L)) {
        runs.emplace_back(tally.curves()[run.curve].label, run.stats.size());
    }
    EXPECT_EQ(runs, (std::vector<std::pair<std::string, std::size_t>>{
                        {"40m", 3}, {"20m", 1}, {"", 2}, {"v.s1p", 3}, {"v.s1p", 3}}));
}

// Up to the sample's size the median is exact; beyond, the median of a sample stays within a
// few hundredths of the values' range of the true one, and the ends stay exact.
TEST(ValueSpread, MedianOfManyValuesStaysNearTheTrueOne) {
    ValueSpread few;
    for (const double v : {5.0, 1.0, 4.0, 2.0}) {
        few.add(v);
    }
    EXPECT_EQ(few.median(), 3);
    EXPECT_EQ(few.low(), 1);
    EXPECT_EQ(few.high(), 5);

    // 0 .. 99999 in a scrambled order, and then a second time in rising order, whose first
    // values a biased sample would keep.
    ValueSpread many;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        many.add(static_cast<double>((static_cast<long long>(i) * 7919) % n));
    }
    for (int i = 0; i < n; ++i) {
        many.add(i);
    }
    EXPECT_EQ(many.low(), 0);
    EXPECT_EQ(many.high(), n - 1);
    EXPECT_NEAR(many.median(), (n - 1) / 2.0, 0.03 * n);
}

// The scale is at least a point of efficiency wide, holds the values, ends on round ticks,
// and is not pushed beyond 100 % by the widening.
TEST(EfficiencyAxis, SpansAtLeastAPointWithRoundEnds) {
    const struct {
        double low;
        double high;
    } cases[] = {{98.60, 98.95}, {99.7, 99.9}, {96.3, 96.3}, {40, 97}, {99.95, 100}};
    for (const auto& c : cases) {
        const PlotAxis axis = efficiency_axis(c.low, c.high);
        EXPECT_LE(axis.low(), c.low) << c.low;
        EXPECT_GE(axis.high(), c.high) << c.low;
        EXPECT_GE(axis.high() - axis.low(), 1 - 1e-9) << c.low;
        EXPECT_LE(axis.high(), 100 + 1e-9) << c.low;
        ASSERT_GE(axis.ticks().size(), 3U) << c.low;
        EXPECT_NEAR(axis.ticks().front().value, axis.low(), 1e-9) << c.low;
        EXPECT_NEAR(axis.ticks().back().value, axis.high(), 1e-9) << c.low;
    }
    EXPECT_EQ(efficiency_axis(INFINITY, -INFINITY).low(), 0);  // none: the whole scale
}

TEST(RoundFrequencies, AtMostTwoBetweenTheEndsAndClearOfThem) {
    const struct {
        double first;
        double last;
        std::vector<double> marks;
    } cases[] = {{6.8, 7.5, {7}},
                 {6.8, 7.6, {7, 7.5}},
                 {3.5, 4.0, {3.6, 3.8}},
                 {14.0, 14.35, {14.2}},
                 {1, 30, {10, 20}},
                 {7.0, 7.3, {7.1, 7.2}},
                 {7.1, 7.1, {}},
                 // Where 0.1 MHz no longer moves a double, and where a step is 2^53 of them.
                 {1e15, 1e15, {}},
                 {1e300, 1e300, {}},
                 {0x1p53, 0x1p53, {}}};
    for (const auto& c : cases) {
        const std::vector<double> marks = round_frequencies(c.first, c.last);
        ASSERT_EQ(marks.size(), c.marks.size()) << c.first << " to " << c.last;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_NEAR(marks[i], c.marks[i], 1e-9) << c.first << " to " << c.last;
        }
    }
}

// A plan of one frequency is gathered against the load's SWR, S = (1 + |G|) / (1 - |G|): pure
// resistances of k x RG lie at S = k, each within its bin of a tenth of a decade; loads of one
// SWR (a circle) are gathered against the angle of G instead, in degrees.
TEST(LoadSpread, GathersAgainstTheSwrOrTheAngle) {
    const PlanSettings settings;
    LoadSpread by_swr(settings.rg, std::nullopt);
    for (const double k : {1.5, 2.0, 4.0, 9.0, 30.0}) {
        by_swr.add(design_point(settings, {"", 7, {50 * k, 0}}), "", false);
    }
    ASSERT_TRUE(by_swr.by_swr());
    const FrequencyCurve& curve = by_swr.tally().curves().at(0);
    ASSERT_EQ(curve.at.size(), 5U);
    auto bin = curve.at.begin();
    for (const double k : {1.5, 2.0, 4.0, 9.0, 30.0}) {
        EXPECT_NEAR(std::log10(bin->first), std::log10(k), 0.05 + 1e-12) << k;
        ++bin;
    }
    EXPECT_EQ(by_swr.axis_title(), "SWR of the load against RG");

    LoadSpread by_angle(settings.rg, std::nullopt);
    for (const double degrees : {-150.0, -60.0, 30.0, 120.0}) {
        const std::complex<double> g = std::polar(0.5, degrees * std::acos(-1.0) / 180);
        by_angle.add(design_point(settings, {"", 7, 50.0 * (1.0 + g) / (1.0 - g)}), "", false);
    }
    ASSERT_FALSE(by_angle.by_swr());
    std::vector<double> angles;
    for (const auto& [angle, spreads] : by_angle.tally().curves().at(0).at) {
        angles.push_back(angle);
    }
    EXPECT_EQ(angles, (std::vector<double>{-150, -60, 30, 120}));
    EXPECT_LE(by_angle.axis().low(), -150);
    EXPECT_GE(by_angle.axis().high(), 120);
}

// Spreads of a few values each, joined in order, keep the ends and the sample of one spread
// that took every value itself, past the sample's size as before it.
TEST(ValueSpread, JoinedInOrderIsTheSpreadOfAllTheValues) {
    std::vector<double> values;
    const std::size_t n = 3 * ValueSpread::kSample + 5;
    for (std::size_t i = 0; i < n; ++i) {
        values.push_back(static_cast<double>((i * 7919) % n) - 0.5 * static_cast<double>(n));
    }
    ValueSpread one;
    for (const double value : values) {
        one.add(value);
    }
    for (const std::size_t size : {std::size_t{1}, std::size_t{17}, ValueSpread::kSample}) {
        ValueSpread joined;
        SampleSchedule schedule;
        for (std::size_t at = 0; at < n; at += size) {
            ValueSpread part;
            for (const double value : std::span(values).subspan(at, std::min(size, n - at))) {
                part.add(value);
            }
            joined.add(part, schedule);
        }
        EXPECT_EQ(joined.low(), one.low()) << size;
        EXPECT_EQ(joined.high(), one.high()) << size;
        EXPECT_EQ(joined.median(), one.median()) << size;
    }
}

// A cell keeps the worst of its loads: the lowest colour of those matched, the highest SWR of
// those not. A load without a value there gives way to the next whatever it is, so that the
// order counts; cells taken in two parts and joined are the same as taken one by one, wherever
// the loads are split.
TEST(ReachCells, JoinedInOrderAreTheCellsOfAllTheLoads) {
    const double nan = std::nan("");
    const ReflectionGrid grid{3, 0.5};
    // Every load at the middle cell's centre, where the reflection is 0.
    const auto load = [nan](LoadMark mark, double colour_pct, double swr) {
        return ChartLoad{7, {50, 0}, {50, 0}, false, mark, colour_pct, colour_pct, swr, nan};
    };
    const std::vector<std::vector<ChartLoad>> cases{
        {load(LoadMark::Designed, 90, 1), load(LoadMark::Designed, nan, 1),
         load(LoadMark::Designed, 95, 1)},
        {load(LoadMark::Designed, nan, 1), load(LoadMark::Designed, 95, 1),
         load(LoadMark::NeedsInductor, 90, 1)},
        {load(LoadMark::Designed, 90, 1), load(LoadMark::NotExact, 80, 1),
         load(LoadMark::Designed, nan, 1)},
        {load(LoadMark::NotMatched, nan, 3), load(LoadMark::Designed, 70, 1),
         load(LoadMark::NotMatched, nan, nan), load(LoadMark::Mismatched, 60, 2)},
        {load(LoadMark::Mismatched, 60, 4), load(LoadMark::NotMatched, nan, 2),
         load(LoadMark::NoDesign, nan, nan)},
    };
    const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const std::vector<ChartLoad>& loads = cases[c];
        ReachCells one(grid);
        for (const ChartLoad& each : loads) {
            ASSERT_TRUE(one.take(each, 50));
        }
        ASSERT_EQ(one.cells().size(), 1U);
        const ReachCells::Cell expected = one.cells()[0];
        for (std::size_t split = 0; split <= loads.size(); ++split) {
            ReachCells joined(grid);
            ReachCells later(grid);
            for (std::size_t i = 0; i < loads.size(); ++i) {
                (i < split ? joined : later).take(loads[i], 50);
            }
            joined.add(later);
            ASSERT_EQ(joined.cells().size(), 1U);
            const ReachCells::Cell cell = joined.cells()[0];
            EXPECT_EQ(cell.mark, expected.mark) << c << " split at " << split;
            EXPECT_TRUE(same(cell.colour_pct, expected.colour_pct)) << c << " split at " << split;
            EXPECT_TRUE(same(cell.swr, expected.swr)) << c << " split at " << split;
        }
    }
}

}  // namespace
