// A settings sheet against ladders solved in the test: on a narrow loop and a broad dipole every
// point of a sheet row's run is within the limit with that row's setting, the rows serve
// stretches within their runs that do not overlap and together serve every matched point, and
// the sheet has no more rows than the fewest runs of the points' own settings that cover them,
// found here by trying every choice; on a loop, the sheet is as efficient as the best sheet of
// as few settings a plain search over every stretch of every candidate finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <utility>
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

// The efficiency of the ladder of `values` into the load of `point`.
double ladder_efficiency(const PlanSettings& s, const PlanPoint& point, const PartValues& values) {
    return ladder_network(s, point, values).efficiency_pct;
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
    std::size_t next = 0;  // where the next row's stretch may begin
    for (const SheetSetting& row : sheet.settings) {
        for (std::size_t p = row.run.first; p <= row.run.last; ++p) {
            EXPECT_LE(ladder_swr(settings, points[p], row.values), settings.max_swr * (1 + 1e-9));
        }
        // What it serves: within its run, after the row before, its figures the ladder's.
        EXPECT_LE(next, row.served.first);
        EXPECT_LE(row.run.first, row.served.first);
        EXPECT_LE(row.served.first, row.served.last);
        EXPECT_LE(row.served.last, row.run.last);
        next = row.served.last + 1;
        double worst_swr = 1;
        double lowest_efficiency = 100;
        for (std::size_t p = row.served.first; p <= row.served.last; ++p) {
            worst_swr = std::max(worst_swr, ladder_swr(settings, points[p], row.values));
            lowest_efficiency =
                std::min(lowest_efficiency, ladder_efficiency(settings, points[p], row.values));
            covered[p] = true;
        }
        EXPECT_NEAR(row.served.worst_swr, worst_swr, 1e-9 * worst_swr);
        EXPECT_NEAR(row.served.lowest_efficiency_pct, lowest_efficiency, 1e-9 * lowest_efficiency);
        EXPECT_EQ(row.served.from_mhz, points[row.served.first].freq_mhz);
        EXPECT_EQ(row.served.to_mhz, points[row.served.last].freq_mhz);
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
        EXPECT_TRUE(covered[t]) << "matched point " << t << " served by no row";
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

// The count and the highest lowest efficiency of the best sheet over the matched points of
// `rows`, by a plain search: for each position, the best sheet of the points below it, from
// every stretch of every candidate's run (walked with ladders) that ends just below it.
std::pair<std::size_t, double> best_sheet(const PlanSettings& settings,
                                          const std::vector<PlanPoint>& points,
                                          const std::vector<PlanRow>& rows) {
    const auto target = [&](std::size_t p) {
        return rows[p].tuner() && !rows[p].status.not_matched;
    };
    // Ordered so that the least is best: the count, then the efficiency negated.
    std::vector<std::pair<std::size_t, double>> best(points.size() + 1, {points.size() + 1, 0});
    best[0] = {0, -100};
    std::vector<std::vector<std::pair<PartValues, Run>>> ending(points.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (target(i)) {
            for (const PartValues& v : candidate_settings(settings, rows[i])) {
                const Run run = ladder_run(settings, points, i, v);
                for (std::size_t end = run.first; end <= run.last; ++end) {
                    ending[end].push_back({v, run});
                }
            }
        }
    }
    for (std::size_t end = 0; end < points.size(); ++end) {
        best[end + 1] = target(end) ? best[end + 1] : best[end];
        for (const auto& [v, run] : ending[end]) {
            double lowest = 100;
            for (std::size_t first = end + 1; first-- > run.first;) {
                lowest = std::min(lowest, ladder_efficiency(settings, points[first], v));
                const auto below = best[first];
                best[end + 1] =
                    std::min(best[end + 1], {below.first + 1, std::max(below.second, -lowest)});
            }
        }
    }
    return {best.back().first, -best.back().second};
}

TEST(SettingsSheet, ALoopSheetIsAsEfficientAsTheBestOfAsFewSettings) {
    const PlanSettings settings{.tuner = kTuner};
    const auto points =
        measured_sweep("loop.s1p", 18.098, 18.138, 41, [](double f) { return loop_load(f); });
    const std::vector<PlanRow> rows = design_all(settings, points);
    const SettingsSheet sheet = settings_sheet(settings, rows);
    const auto [count, efficiency] = best_sheet(settings, points, rows);
    ASSERT_EQ(sheet.settings.size(), count);
    double lowest = 100;
    for (const SheetSetting& row : sheet.settings) {
        lowest = std::min(lowest, row.served.lowest_efficiency_pct);
    }
    EXPECT_NEAR(lowest, efficiency, 1e-9 * efficiency);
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
            const BuiltNetwork built = ladder_network(settings, points[p], row.values);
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
