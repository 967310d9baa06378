// How far a tuner's setting holds, against ladders solved in the test: every point of a
// matched row's run is within the SWR limit with that row's setting, the next point out each
// way is not; runs stay within their file and band, and one sought beyond its step limit is cut.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan/design/design_all.hpp"
#include "plan/design/held_run.hpp"
#include "plan/design/tuner_search.hpp"
#include "tests/magnetic_loop.hpp"

namespace {

const TunerRanges kTuner{{10, 500}, {10, 500}, {0.3, 30}};

PartValues values_of(const PlanRow& row) {
    return {row.network()->c1_pf, row.network()->c2_pf, row.network()->l_uh};
}

// Checks each matched row's run by ladders: within it, at most the limit; its next points out,
// above it. Returns how many rows had a run.
std::size_t check_runs(const PlanSettings& settings, const std::vector<PlanPoint>& points,
                       const std::vector<PlanRow>& rows) {
    std::size_t runs = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PlanRow& row = rows[i];
        EXPECT_EQ((row.holds() != nullptr), !row.status.not_matched) << i;
        if (!row.holds()) {
            continue;
        }
        ++runs;
        const HeldRun& run = *row.holds();
        EXPECT_LE(run.first, i);
        EXPECT_GE(run.last, i);
        EXPECT_EQ(run.from_mhz, points[run.first].freq_mhz);
        EXPECT_EQ(run.to_mhz, points[run.last].freq_mhz);
        EXPECT_FALSE(run.cut_below || run.cut_above);
        const PartValues values = values_of(row);
        for (std::size_t p = run.first; p <= run.last; ++p) {
            EXPECT_LE(ladder_swr(settings, points[p], values), settings.max_swr * (1 + 1e-9))
                << "row " << i << " point " << p;
        }
        if (run.first > 0) {
            EXPECT_GT(ladder_swr(settings, points[run.first - 1], values), settings.max_swr);
        }
        if (run.last + 1 < points.size()) {
            EXPECT_GT(ladder_swr(settings, points[run.last + 1], values), settings.max_swr);
        }
    }
    return runs;
}

TEST(HeldRun, OnANarrowLoopEachRunIsWithinTheLimitAndEndsWhereTheNextPointIsNot) {
    const PlanSettings settings{.tuner = kTuner};
    const auto points =
        measured_sweep("loop.s1p", 18.058, 18.178, 121, [](double f) { return loop_load(f); });
    const std::vector<PlanRow> rows = design_all(settings, points);
    EXPECT_EQ(check_runs(settings, points, rows), rows.size());
    // The loop is narrow: no setting serves the whole sweep, but each serves some kHz.
    for (const PlanRow& row : rows) {
        EXPECT_GT(row.holds()->last - row.holds()->first, 2U);
        EXPECT_LT(row.holds()->last - row.holds()->first, 120U);
    }
}

TEST(HeldRun, OnABroadDipoleRunsAreLongAndStillEndWhereTheLimitIsPassed) {
    const PlanSettings settings{.max_swr = 2, .tuner = kTuner};
    const auto points =
        measured_sweep("dipole.s1p", 13.5, 15, 61, [](double f) { return dipole_load(f); });
    const std::vector<PlanRow> rows = design_all(settings, points);
    EXPECT_EQ(check_runs(settings, points, rows), rows.size());
    EXPECT_GT(rows[30].holds()->last - rows[30].holds()->first, 5U);
}

TEST(HeldRun, AnUnmatchedPointHasNoRunAndBreaksTheRunsOfItsNeighbours) {
    const PlanSettings settings{.tuner = kTuner};
    auto points =
        measured_sweep("dipole.s1p", 14.1, 14.3, 21, [](double f) { return dipole_load(f); });
    points[10].load = {-3, 0};  // not passive
    const std::vector<PlanRow> rows = design_all(settings, points);
    EXPECT_FALSE(rows[10].holds());
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_LT(rows[i].holds()->last, 10U) << i;
    }
    for (std::size_t i = 11; i < rows.size(); ++i) {
        EXPECT_GT(rows[i].holds()->first, 10U) << i;
    }
}

// A flat 50 ohm load every setting that matches one point matches everywhere: the runs end
// only where a file, or a band of it, does.
TEST(HeldRun, RunsStayWithinTheirFileAndBand) {
    const PlanSettings settings{.tuner = kTuner};
    const auto flat = [](double) { return std::complex<double>(50, 0); };
    auto points = measured_sweep("a.s1p", 7, 7.3, 7, flat);
    const auto other = measured_sweep("b.s1p", 7.3, 7.6, 4, flat);
    points.insert(points.end(), other.begin(), other.end());
    // The first file cut by two bands: its first four points in one, its last three in another.
    for (std::size_t i = 0; i < 7; ++i) {
        points[i].edges = i < 4 ? Range{7, 7.15} : Range{7.2, 7.3};
    }
    const std::vector<PlanRow> rows = design_all(settings, points);
    const struct {
        std::size_t row, first, last;
    } cases[] = {{0, 0, 3}, {3, 0, 3}, {4, 4, 6}, {6, 4, 6}, {7, 7, 10}, {10, 7, 10}};
    for (const auto& c : cases) {
        ASSERT_TRUE(rows[c.row].holds()) << c.row;
        EXPECT_EQ(rows[c.row].holds()->from_mhz, points[c.first].freq_mhz) << c.row;
        EXPECT_EQ(rows[c.row].holds()->to_mhz, points[c.last].freq_mhz) << c.row;
    }
}

TEST(HeldRun, ARunSoughtBeyondItsStepLimitIsCutThere) {
    const PlanSettings settings{.tuner = kTuner};
    const std::vector<PlanPoint> points(2 * kMostHeldSteps + 2, {"flat.s1p", 7, {50, 0}, true});
    const PartValues values = values_of(search_tuner(settings, points[0]));
    const struct {
        std::size_t start, first, last;
        bool cut_below, cut_above;
    } cases[] = {
        {kMostHeldSteps + 1, 1, 2 * kMostHeldSteps + 1, true, false},
        {kMostHeldSteps, 0, 2 * kMostHeldSteps, false, true},
        {5, 0, kMostHeldSteps + 5, false, true},
    };
    for (const auto& c : cases) {
        const HeldRun run = held_run(
            settings, points.size(), [&](std::size_t i) { return held_point(settings, points[i]); },
            c.start, values);
        EXPECT_EQ(run.first, c.first) << c.start;
        EXPECT_EQ(run.last, c.last) << c.start;
        EXPECT_EQ(run.cut_below, c.cut_below) << c.start;
        EXPECT_EQ(run.cut_above, c.cut_above) << c.start;
    }
}

}  // namespace
