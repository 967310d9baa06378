// A settings sheet against ladders solved in the test: on a narrow loop and a broad dipole every
// point of a sheet row's run is within the limit with that row's setting, every matched point
// lies in some row's run, and the sheet has no more rows than the fewest runs of the points' own
// settings that cover them, found here by trying every choice.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "plan/design/design_all.hpp"
#include "plan/design/settings_sheet.hpp"
#include "tests/magnetic_loop.hpp"

namespace {

const TunerRanges kTuner{{10, 500}, {10, 500}, {0.3, 30}};

struct Run {
    std::size_t first, last;
};

// The run of `values` around point `i`, walked with ladders.
Run ladder_run(const PlanSettings& s, const std::vector<PlanPoint>& points, std::size_t i,
               const PartValues& values) {
    const auto holds = [&](std::size_t p) { return ladder_swr(s, points[p], values) <= s.max_swr; };
    Run run{i, i};
    while (run.first > 0 && holds(run.first - 1)) {
        --run.first;
    }
    while (run.last + 1 < points.size() && holds(run.last + 1)) {
        ++run.last;
    }
    return run;
}

// The fewest of `runs` that cover every point of `targets`, by a search over every choice: from
// each state (the points up to some position covered) any run holding the next target.
std::size_t fewest_cover(const std::vector<std::size_t>& targets, const std::vector<Run>& runs) {
    std::map<long, std::size_t> steps{{-1, 0}};
    std::deque<long> queue{-1};
    while (!queue.empty()) {
        const long covered = queue.front();
        queue.pop_front();
        const auto next =
            std::ranges::find_if(targets, [&](std::size_t t) { return long(t) > covered; });
        if (next == targets.end()) {
            return steps[covered];
        }
        for (const Run& run : runs) {
            if (run.first <= *next && run.last >= *next && !steps.contains(long(run.last))) {
                steps[long(run.last)] = steps[covered] + 1;
                queue.push_back(long(run.last));
            }
        }
    }
    return 0;
}

void check_sheet(const PlanSettings& settings, const std::vector<PlanPoint>& points) {
    const std::vector<PlanRow> rows = design_all(settings, points);
    const SettingsSheet sheet = settings_sheet(settings, rows);
    ASSERT_FALSE(sheet.settings.empty());
    std::vector<std::size_t> targets;
    std::vector<Run> own_runs;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].tuner() && !rows[i].status.not_matched) {
            targets.push_back(i);
            const TeeNetwork& parts = *rows[i].network();
            own_runs.push_back(
                ladder_run(settings, points, i, {parts.c1_pf, parts.c2_pf, parts.l_uh}));
        }
    }
    EXPECT_EQ(sheet.matched, targets.size());
    EXPECT_EQ(sheet.points, points.size());
    std::vector<bool> covered(points.size(), false);
    for (const SheetSetting& row : sheet.settings) {
        for (std::size_t p = row.run.first; p <= row.run.last; ++p) {
            EXPECT_LE(ladder_swr(settings, points[p], row.values), settings.max_swr * (1 + 1e-9));
            covered[p] = true;
        }
        // The widest run of that setting: the next point out each way is beyond the limit.
        const std::size_t tuned = static_cast<std::size_t>(
            std::ranges::find(points, row.tuned_at_mhz, &PlanPoint::freq_mhz) - points.begin());
        const Run widest = ladder_run(settings, points, tuned, row.values);
        EXPECT_EQ(widest.first, row.run.first);
        EXPECT_EQ(widest.last, row.run.last);
        EXPECT_EQ(row.run.from_mhz, points[row.run.first].freq_mhz);
        EXPECT_EQ(row.run.to_mhz, points[row.run.last].freq_mhz);
        EXPECT_LE(row.run.worst_swr, settings.max_swr * (1 + 1e-9));
    }
    for (const std::size_t t : targets) {
        EXPECT_TRUE(covered[t]) << "matched point " << t << " in no run";
    }
    EXPECT_LE(sheet.settings.size(), fewest_cover(targets, own_runs));
}

TEST(SettingsSheet, ANarrowLoopNeedsFewSettingsEachHeldWithinTheLimit) {
    const PlanSettings settings{.tuner = kTuner};
    const auto points =
        measured_sweep("loop.s1p", 18.058, 18.178, 121, [](double f) { return loop_load(f); });
    check_sheet(settings, points);
    const SettingsSheet sheet = settings_sheet(settings, design_all(settings, points));
    EXPECT_LT(sheet.settings.size(), 20U);
}

TEST(SettingsSheet, ABroadDipoleAtTwoToOne) {
    const PlanSettings settings{.max_swr = 2, .tuner = kTuner};
    check_sheet(settings, measured_sweep("dipole.s1p", 13.5, 15, 61,
                                         [](double f) { return dipole_load(f); }));
}

TEST(SettingsSheet, PointsNoSettingMatchesAreLeftOutAndTheRestCovered) {
    const PlanSettings settings{.tuner = kTuner};
    auto points =
        measured_sweep("dipole.s1p", 14.1, 14.3, 21, [](double f) { return dipole_load(f); });
    points[10].load = {-3, 0};
    points[11].load = {0.01, 4000};  // beyond the tuner's reach
    const std::vector<PlanRow> rows = design_all(settings, points);
    ASSERT_TRUE(rows[11].status.not_matched);
    check_sheet(settings, points);
    EXPECT_EQ(settings_sheet(settings, rows).matched, 19U);
}

// With ratings no setting is used where its parts carry more than they are rated for at the
// power: every point of every run is within them by the ladder's own volts and amperes.
TEST(SettingsSheet, WithRatingsNoRunGoesWhereItsPartsAreOverThem) {
    const PartRatings ratings{3000, 3000, 6};
    const PlanSettings settings{.power = 400, .tuner = kTuner, .rating = ratings};
    const auto points =
        measured_sweep("loop.s1p", 18.068, 18.168, 101, [](double f) { return loop_load(f); });
    const SettingsSheet sheet = settings_sheet(settings, design_all(settings, points));
    ASSERT_FALSE(sheet.settings.empty());
    EXPECT_GT(sheet.over_rating, 0U) << "the ratings are tight enough to leave points out";
    std::size_t covered = 0;
    for (const SheetSetting& row : sheet.settings) {
        covered += row.run.last - row.run.first + 1;
        for (std::size_t p = row.run.first; p <= row.run.last; ++p) {
            const double omega = 2 * std::numbers::pi * points[p].freq_mhz * 1e6;
            DesignState d{.RG = 50,
                          .RIN = points[p].load.real(),
                          .XIN = points[p].load.imag(),
                          .QL = 200,
                          .QC = 1500,
                          .WATTS = 400};
            d.X1 = -1 / (omega * row.values.c1_pf * 1e-12);
            d.X2 = -1 / (omega * row.values.c2_pf * 1e-12);
            d.XL = omega * row.values.l_uh * 1e-6;
            const BuiltNetwork built = solve_built_network(d);
            EXPECT_LE(built.v_c1_pk, ratings.c1_v_pk * (1 + 1e-9)) << p;
            EXPECT_LE(built.v_c2_pk, ratings.c2_v_pk * (1 + 1e-9)) << p;
            EXPECT_LE(built.i_coil, ratings.coil_a_rms * (1 + 1e-9)) << p;
            EXPECT_LE(ladder_swr(settings, points[p], row.values), 1.5 * (1 + 1e-9)) << p;
        }
    }
    // Runs that overlap count twice here, so the points covered are at least those left.
    EXPECT_GE(covered + sheet.over_rating, sheet.matched);
}

TEST(SettingsSheet, TheSpreadMatchesAreExactMatchesWithinTheRanges) {
    const PlanSettings settings{.tuner = kTuner};
    const PlanPoint point{"loop.s1p", 18.1, loop_load(18.1), true};
    const PlanRow row = design_all(settings, std::vector<PlanPoint>{point}).front();
    const std::vector<PartValues> candidates = candidate_settings(settings, row);
    EXPECT_GT(candidates.size(), std::size_t(kSpreadMatches));
    for (const PartValues& v : candidates) {
        EXPECT_LT(ladder_swr(settings, point, v), 1.001);
        EXPECT_TRUE(kTuner.c1.contains(v.c1_pf) && kTuner.c2.contains(v.c2_pf) &&
                    kTuner.l.contains(v.l_uh));
    }
}

}  // namespace
