// Rated parts against networks solved here: every row's most power within the ratings and the
// figure that sets it, from its parts' stresses in a ladder of the test's own, in a design
// survey and a tuner survey; the tuner's choice within the ratings against a brute-force search
// of its curve of matches; the coil's watts held against their rating at the duty; and a coil Q
// that grows as the square root of the frequency.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/design/design_all.hpp"
#include "plan/design/design_point.hpp"
#include "plan/design/tuner_search.hpp"
#include "plan/points/bands.hpp"
#include "plan/points/loads.hpp"
#include "tests/built_network.hpp"
#include "tests/magnetic_loop.hpp"
#include "tests/match_curve_oracle.hpp"

namespace {

using Complex = std::complex<double>;

const PartRatings kRatings{2500, 2500, 11, 120};
const TunerRanges kTuner{{10, 500}, {10, 500}, {0.5, 30}};

// The most power a network stands within `r`, and the figure that sets it, from the stresses
// of the network solved with `watts` fed in.
struct Allowed {
    double watts;
    std::string by;
};

Allowed allowed(const BuiltNetwork& n, double watts, const PartRatings& r, double duty = 1) {
    const struct {
        double share;
        const char* name;
    } shares[] = {
        {std::pow(r.c1_v_pk / n.v_c1_pk, 2), "c1_v"},
        {std::pow(r.c2_v_pk / n.v_c2_pk, 2), "c2_v"},
        {std::pow(r.coil_a_rms / n.i_coil, 2), "coil_a"},
        {r.coil_w ? *r.coil_w / (duty * n.w_coil) : INFINITY, "coil_w"},
    };
    const auto least = std::ranges::min_element(shares, {}, [](const auto& s) { return s.share; });
    return {watts * least->share, least->name};
}

// The network of a row's parts, as the test solves it.
BuiltNetwork network_of(const PlanRow& row) {
    return solve_built_network(*row.ends(), *row.network());
}

// The network of a setting in pF, pF and uH at `point`, solved with `settings`' Qs and power.
BuiltNetwork network_of(const PlanPoint& point, const PlanSettings& settings, const Setting& s) {
    return ladder_network(settings, point, {s.c1, s.c2, s.l});
}

// 160 m and 40 m at three frequencies each, loads on the circles of SWR 1.5 and 3.
PlanPoints survey() {
    std::vector<FrequencySet> frequencies;
    for (const char* name : {"160m", "40m"}) {
        const BandSpan band = named_bands(name)->front();
        frequencies.push_back({band.label, sample_band(band, 3), band.mhz});
    }
    std::vector<Complex> loads = swr_circle(1.5, 6, 50);
    const std::vector<Complex> wider = swr_circle(3, 6, 50);
    loads.insert(loads.end(), wider.begin(), wider.end());
    return {frequencies, loads};
}

TEST(Ratings, EveryRowStandsWhatItsPartsStressesGive) {
    for (const bool tuner : {false, true}) {
        SCOPED_TRACE(tuner ? "tuner survey" : "design survey");
        // An "A" of 2 stresses the parts enough for some designs to break the ratings.
        PlanSettings settings{.a = 2, .power = 1500, .rating = kRatings};
        if (tuner) {
            settings.tuner = kTuner;
        }
        std::size_t over = 0;
        std::vector<std::string> figures;
        const std::vector<PlanRow> rows = design_all(settings, survey());
        for (const PlanRow& row : rows) {
            ASSERT_TRUE(row.network() && row.rating) << row.point.freq_mhz;
            const Allowed expected = allowed(network_of(row), settings.power, kRatings);
            EXPECT_NEAR(row.rating->max_power_w, expected.watts, 1e-6 * expected.watts);
            EXPECT_EQ(rated_figure_name(row.rating->limited_by), expected.by);
            EXPECT_EQ(row.status.over_rating, expected.watts < settings.power);
            over += row.status.over_rating;
            figures.push_back(expected.by);
        }
        // The survey holds both kinds of row, and more than one figure sets the power.
        EXPECT_GT(over, 0u);
        EXPECT_LT(over, rows.size());
        std::ranges::sort(figures);
        EXPECT_GT(std::unique(figures.begin(), figures.end()) - figures.begin(), 1);
    }
}

TEST(Ratings, WithoutRatingsOrPowerNoRowIsRated) {
    const PlanPoint point{"40m", 7, {20, 30}};
    PlanSettings settings;
    EXPECT_FALSE(design_point(settings, point).rating);
    settings.rating = kRatings;
    settings.power = 0;
    for (const PlanRow& row : {design_point(settings, point), search_tuner(settings, point)}) {
        EXPECT_FALSE(row.rating);
        EXPECT_FALSE(row.status.over_rating);
    }
}

// The coil heats with the duty's share of the power: a watt rating that binds at duty 1 allows
// 1 / duty times the power, until another figure binds first.
TEST(Ratings, TheDutyScalesTheCoilsWattsAlone) {
    const PlanPoint point{"160m", 1.8, {25, 0}};
    PlanSettings settings{.power = 1500, .rating = PartRatings{1e6, 1e6, 1e6, 100}};
    const PlanRow full = design_point(settings, point);
    ASSERT_EQ(full.rating->limited_by, RatedFigure::coil_w);
    for (const double duty : {0.5, 0.3, 0.0}) {
        settings.duty = duty;
        const PlanRow row = design_point(settings, point);
        const Allowed expected = allowed(network_of(row), 1500, *settings.rating, duty);
        EXPECT_NEAR(row.rating->max_power_w, expected.watts, 1e-9 * expected.watts) << duty;
        EXPECT_EQ(rated_figure_name(row.rating->limited_by), expected.by) << duty;
        // Volts and amperes stay those of the peak power.
        EXPECT_EQ(row.method()->budget->loss_coil_w, full.method()->budget->loss_coil_w);
    }
    settings.duty = 0.5;
    EXPECT_NEAR(design_point(settings, point).rating->max_power_w, 2 * full.rating->max_power_w,
                1e-9 * full.rating->max_power_w);
}

// Each part's share of the power `watts` at a match, from the test's own ladder.
double stands(const PlanPoint& point, const PlanSettings& settings, const Setting& setting) {
    return allowed(network_of(point, settings, setting), settings.power, *settings.rating).watts;
}

// The most efficient match carries the least volts across C1 and C2 and loses the least in
// the coil, in these tuners as in most: another match can carry fewer of the coil's amperes.
// So the coil's amperes are rated at `share` of what they are at the most efficient match, the
// other figures far above.
struct RatedCase {
    const char* name;
    PlanPoint point;
    TunerRanges ranges;
    double qc;
    double share;
};

const RatedCase kRatedCases[] = {
    {"160 m", {"160m", 1.8, {16.7, 0}}, kTuner, 1500, 0.97},
    {"80 m", {"80m", 3.5, {16.7, 0}}, kTuner, 1500, 0.95},
    {"wide ranges, lossy capacitors",
     {"160m", 1.8, {16.7, 0}},
     {{10, 2000}, {10, 2000}, {0.5, 60}},
     300,
     0.95},
};

// Where the most efficient match breaks a rating and others keep within it, the chosen setting
// keeps within it at an efficiency within 0.05 point of the best the brute force finds.
TEST(Ratings, TheTunerKeepsWithinTheRatingsAtTheBestEfficiencyThere) {
    for (const RatedCase& c : kRatedCases) {
        SCOPED_TRACE(c.name);
        PlanSettings settings{.qc = c.qc, .power = 1500, .tuner = c.ranges};
        const PlanRow unrated = search_tuner(settings, c.point);
        ASSERT_FALSE(unrated.status.not_matched);
        settings.rating = PartRatings{1e9, 1e9, c.share * network_of(unrated).i_coil, 1e9};

        std::optional<Match> best;
        // Coils finely spaced, for the best within the rating lies where it just holds.
        for (const Match& m : brute_force_matches(c.point, settings, c.ranges, 8000, 1000)) {
            if (stands(c.point, settings, m.setting) >= settings.power &&
                (!best || m.efficiency_pct > best->efficiency_pct)) {
                best = m;
            }
        }
        ASSERT_TRUE(best);
        ASSERT_LT(best->efficiency_pct, unrated.check()->design.efficiency_pct - 0.01);

        const PlanRow row = search_tuner(settings, c.point);
        ASSERT_TRUE(row.rating);
        const Setting chosen{row.network()->c1_pf, row.network()->c2_pf, row.network()->l_uh};
        EXPECT_TRUE(within(chosen, c.ranges));
        const Built built = build(c.point, settings, chosen);
        EXPECT_LT(built.swr, 1.001);
        EXPECT_GE(stands(c.point, settings, chosen), settings.power * (1 - 1e-9));
        EXPECT_FALSE(row.status.over_rating || row.status.not_matched);
        EXPECT_NEAR(built.efficiency_pct, best->efficiency_pct, 0.05);
    }
}

// Where no match keeps within the ratings, the match that stands the most, over_rating.
TEST(Ratings, WhereNoMatchKeepsWithinTheTunerTakesTheOneThatStandsTheMost) {
    const PlanPoint point{"160m", 1.8, {25, 0}};
    const PlanSettings settings{.power = 1500, .tuner = kTuner, .rating = PartRatings{800, 800, 5}};
    double most = 0;
    for (const Match& m : brute_force_matches(point, settings, kTuner)) {
        most = std::max(most, stands(point, settings, m.setting));
    }
    ASSERT_GT(most, 0);
    ASSERT_LT(most, settings.power);
    const PlanRow row = search_tuner(settings, point);
    EXPECT_TRUE(row.status.over_rating);
    EXPECT_FALSE(row.status.not_matched);
    const Setting chosen{row.network()->c1_pf, row.network()->c2_pf, row.network()->l_uh};
    EXPECT_LT(build(point, settings, chosen).swr, 1.001);
    EXPECT_GE(stands(point, settings, chosen), most * (1 - 1e-3));
    EXPECT_NEAR(row.rating->max_power_w, stands(point, settings, chosen), 1e-6 * most);
}

// A coil Q of 200 at 14 MHz is 100 at 3.5 MHz, a quarter of the frequency: the design there
// is that of a constant Q of 100, its network as efficient as the test's ladder with Q 100.
// Beyond the limits the Q is moved onto them at each frequency.
TEST(Ratings, ACoilQGrowsAsTheSquareRootOfTheFrequency) {
    const PlanPoint point{"80m", 3.5, {20, 30}};
    const PlanSettings growing{.ql = 200, .ql_at_mhz = 14};
    const PlanRow row = design_point(growing, point);
    EXPECT_EQ(row.ends()->coil_q, 100);
    TeeEnds q100 = *row.ends();
    q100.coil_q = 100;
    EXPECT_NEAR(row.check()->design.efficiency_pct,
                solve_built_network(q100, *row.network()).efficiency_pct, 1e-9);
    const PlanRow constant = design_point(PlanSettings{.ql = 100}, point);
    EXPECT_EQ(row.network()->c1_pf, constant.network()->c1_pf);
    EXPECT_EQ(row.check()->design.efficiency_pct, constant.check()->design.efficiency_pct);

    const struct {
        double q, at_mhz, mhz, expected;
    } limits[] = {{60, 14, 1.8, 50}, {99999999, 1.8, 28, 99999999}, {400, 1.8, 7.2, 800}};
    for (const auto& l : limits) {
        const PlanSettings s{.ql = l.q, .qc = l.q, .ql_at_mhz = l.at_mhz, .qc_at_mhz = l.at_mhz};
        const PlanRow r = design_point(s, {"", l.mhz, {20, 30}});
        EXPECT_NEAR(r.ends()->coil_q, l.expected, 1e-9 * l.expected) << l.q << "@" << l.at_mhz;
        EXPECT_NEAR(r.ends()->capacitor_q, std::max(l.expected, 100.0), 1e-9 * l.expected);
    }
}

}  // namespace
