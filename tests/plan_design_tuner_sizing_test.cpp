// The sizing of a tuner against the brute-force curve of matches of the tests: each point's exact
// match of least coil at an efficiency floor, and the sizes a plan needs, given back to tuner
// mode (every point matched at the floor, and not all of them with 1 % less coil).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <ostream>
#include <vector>

#include "plan/design/design_all.hpp"
#include "plan/design/tuner_search.hpp"
#include "plan/design/tuner_sizing.hpp"
#include "plan/points/loads.hpp"
#include "tests/case_names.hpp"
#include "tests/match_curve_oracle.hpp"

namespace {

const PlanSettings kSettings{};

// The first coil of a fine grid in proportion from `lmin` to `lmax` with an exact match at
// `floor_pct` or better, both capacitors within [cmin, cmax], and the coil of the grid before
// it; none when no coil of the grid has one.
struct Bracket {
    double below, at;
};
std::optional<Bracket> brute_force_least_coil(const PlanPoint& point, double cmin, double cmax,
                                              double lmin, double lmax, double floor_pct) {
    constexpr int kCoils = 3000;
    const TunerRanges ranges{{cmin, cmax}, {cmin, cmax}, {lmin, lmax}};
    std::optional<double> least;
    for (const Match& match : brute_force_matches(point, kSettings, ranges, kCoils)) {
        if (match.efficiency_pct >= floor_pct && (!least || match.setting.l < *least)) {
            least = match.setting.l;
        }
    }
    if (!least) {
        return std::nullopt;
    }
    const double step = std::pow(lmax / lmin, 1.0 / kCoils);
    return Bracket{std::max(lmin, *least / step), *least};
}

PlanSettings least_coil_settings(double cmin, double cmax, double lmin, double floor_pct) {
    PlanSettings settings = kSettings;
    settings.tuner = TunerRanges{{cmin, cmax}, {cmin, cmax}, {lmin, kSizingCoilCeilingUh}};
    settings.least_coil = true;
    settings.min_efficiency_pct = floor_pct;
    return settings;
}

struct LeastCoilCase {
    const char* name;
    PlanPoint point;
    double cmax_pf;
    double floor_pct;
    bool matched;
};

const LeastCoilCase kLeastCoilCases[] = {
    // Where the curve of matches enters the capacitors' range at their largest setting.
    {"C2 at its largest", {"80m", 3.5, {16.67, 0}}, 250, 90, true},
    {"C1 at its largest", {"80m", 3.5, {150, 0}}, 250, 90, true},
    // Where it starts, at the coil's least setting.
    {"the coil's least", {"10m", 29, {16.67, 0}}, 100, 90, true},
    {"a small loop", {"40m", 7.1, {1.5, 300}}, 500, 50, true},
    // Where the curve begins, its two branches meeting, both capacitors within their range.
    {"the branches meet", {"80m", 3.5, {150, 0}}, 1000, 97.5, true},
    // Where the efficiency along the curve rises through the floor.
    {"the floor on 80m", {"80m", 3.5, {150, 0}}, 1000, 98.9, true},
    {"the floor on 20m", {"20m", 14.2, {40, 60}}, 1000, 99.2, true},
    // Where the floor is just below the most the curve reaches between its range's ends: a
    // short stretch of coils, found only where the curve is sampled densely enough.
    {"a short stretch above the floor", {"20m", 14.2, {200, 200}}, 250, 99.087, true},
    {"none at the floor", {"40m", 7.1, {30, -40}}, 150, 95, false},
};
// A case is told by its name, in the listings of the tests too.
void PrintTo(const LeastCoilCase& c, std::ostream* out) {
    *out << c.name;
}

// One test of each case: the brute-force scan of each takes a while under the sanitizers, and
// as tests of their own the cases run side by side.
class LeastCoil : public ::testing::TestWithParam<LeastCoilCase> {};

TEST_P(LeastCoil, IsTheFirstTheBruteForceScanMatchesAtTheFloor) {
    constexpr double kCmin = 15, kLmin = 0.3;
    const LeastCoilCase& c = GetParam();
    const std::optional<Bracket> expected =
        brute_force_least_coil(c.point, kCmin, c.cmax_pf, kLmin, 300, c.floor_pct);
    const PlanRow row =
        search_tuner(least_coil_settings(kCmin, c.cmax_pf, kLmin, c.floor_pct), c.point);
    ASSERT_TRUE(row.network());
    ASSERT_EQ(expected.has_value(), c.matched);
    ASSERT_TRUE(row.tuner());
    EXPECT_EQ(row.tuner()->exact, c.matched);
    if (!c.matched) {
        return;
    }
    const Setting found{row.network()->c1_pf, row.network()->c2_pf, row.network()->l_uh};
    // Between the scan's first coil that matches and the one before it.
    EXPECT_GE(found.l, expected->below * (1 - 1e-9));
    EXPECT_LE(found.l, expected->at * (1 + 1e-9));
    // An exact match at the floor, both capacitors in range.
    const Built built = build(c.point, kSettings, found);
    EXPECT_LT(built.swr, 1.000001);
    EXPECT_GE(built.efficiency_pct, c.floor_pct);
    EXPECT_GE(row.check()->design.efficiency_pct, c.floor_pct);
    for (const double capacitor : {found.c1, found.c2}) {
        EXPECT_GE(capacitor, kCmin * (1 - 1e-7));
        EXPECT_LE(capacitor, c.cmax_pf * (1 + 1e-7));
    }
}

INSTANTIATE_TEST_SUITE_P(TunerSizing, LeastCoil, ::testing::ValuesIn(kLeastCoilCases), CaseName());

// The rows of tuner mode over `points` with the size's ranges, its coil maximum scaled.
std::vector<PlanRow> tuner_rows(const PlanPoints& points, const SizingRequest& request,
                                double floor_pct, const TunerSize& size, double coil_scale) {
    PlanSettings settings = kSettings;
    settings.min_efficiency_pct = floor_pct;
    const Range capacitor{request.cmin_pf, size.cmax_pf};
    settings.tuner =
        TunerRanges{capacitor, capacitor, {request.lmin_uh, *size.lmax_uh * coil_scale}};
    return design_all(settings, points);
}

bool matched_at_floor(const PlanRow& row) {
    return row.tuner()->exact && !row.status.low_efficiency && row.check()->design.swr < 1.0001;
}

TEST(TunerSizing, EachSizeIsTheLeastCoilWithWhichTunerModeMatchesEveryPoint) {
    constexpr double kFloor = 85;
    std::vector<FrequencySet> bands;
    for (const char* band : {"80m", "40m", "20m", "15m", "10m"}) {
        bands.push_back({band, {}});
    }
    bands[0].mhz = {3.5, 3.8};
    bands[1].mhz = {7.0, 7.2};
    bands[2].mhz = {14.0, 14.35};
    bands[3].mhz = {21.0, 21.45};
    bands[4].mhz = {28.0, 29.7};
    const PlanPoints points(bands, swr_circle(3, 12, 50));
    PlanSettings settings = kSettings;
    settings.min_efficiency_pct = kFloor;
    const SizingRequest request;
    const std::vector<TunerSize> sizes = size_tuners(settings, points, request);
    ASSERT_EQ(sizes.size(), request.series_pf.size());

    std::size_t serving = 0;
    std::optional<double> previous_lmax;
    for (const TunerSize& size : sizes) {
        SCOPED_TRACE(size.cmax_pf);
        if (!size.lmax_uh) {
            EXPECT_GT(size.unserved, 0u);
            EXPECT_EQ(size.first_unserved.size(), std::min(size.unserved, kNamedUnserved));
            EXPECT_FALSE(size.ratings);
            continue;
        }
        ++serving;
        EXPECT_EQ(size.unserved, 0u);
        ASSERT_TRUE(size.ratings && size.binding);
        // More capacitance never needs more coil.
        if (previous_lmax) {
            EXPECT_LE(*size.lmax_uh, *previous_lmax * (1 + 1e-9));
        }
        previous_lmax = size.lmax_uh;

        const std::vector<PlanRow> rows = tuner_rows(points, request, kFloor, size, 1);
        EXPECT_TRUE(std::ranges::all_of(rows, matched_at_floor));
        double v_c1 = 0, v_c2 = 0, i_coil = 0, worst = 100;
        for (const PlanRow& row : rows) {
            v_c1 = std::max(v_c1, row.check()->stresses.v_c1_pk_v);
            v_c2 = std::max(v_c2, row.check()->stresses.v_c2_pk_v);
            i_coil = std::max(i_coil, row.check()->stresses.i_coil_rms_a);
            worst = std::min(worst, row.check()->design.efficiency_pct);
        }
        EXPECT_NEAR(size.ratings->v_c1_pk, v_c1, 1e-9 * v_c1);
        EXPECT_NEAR(size.ratings->v_c2_pk, v_c2, 1e-9 * v_c2);
        EXPECT_NEAR(size.ratings->i_coil_rms, i_coil, 1e-9 * i_coil);
        EXPECT_NEAR(size.ratings->worst_efficiency_pct, worst, 1e-9);
        EXPECT_GE(worst, kFloor);

        // The least: with 1 % less coil the point that binds is not matched at the floor.
        const std::vector<PlanRow> short_rows = tuner_rows(points, request, kFloor, size, 0.99);
        const auto binding = std::ranges::find_if(short_rows, [&](const PlanRow& row) {
            return row.point.freq_mhz == size.binding->freq_mhz &&
                   row.point.load == size.binding->load;
        });
        ASSERT_NE(binding, short_rows.end());
        EXPECT_FALSE(matched_at_floor(*binding));
    }
    EXPECT_GE(serving, 3u);
}

}  // namespace
