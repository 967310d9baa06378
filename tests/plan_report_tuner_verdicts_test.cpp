// What tuner mode tells of each point, against the network of its setting built in the test
// into the load as it is: matched within the SWR limit (always where an exact match exists),
// not matched only beyond it, the closest SWR on exactly the rows without an exact match, the
// ends of the ranges each setting sits at, and the summary's figures over every matched setting.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "plan/design/design_all.hpp"
#include "plan/design/design_point.hpp"
#include "plan/design/tuner_search.hpp"
#include "plan/points/bands.hpp"
#include "plan/points/loads.hpp"
#include "plan/report/band_tally.hpp"
#include "plan/report/csv_writer.hpp"
#include "tests/built_network.hpp"
#include "tests/csv_fields.hpp"
#include "tests/lowest_swr_search.hpp"

namespace {

using Complex = std::complex<double>;

const TunerRanges kSurveyTuner{{25, 250}, {25, 250}, {0.5, 28}};

// The network of C1 and C2 (pF) and L (uH) built into `load`, solved by the tests' own ladder.
BuiltNetwork built_into(const PlanSettings& s, double freq_mhz, double c1, double c2, double l,
                        Complex load) {
    const double omega = 2 * std::numbers::pi * freq_mhz;  // Mrad/s
    DesignState d{.RG = s.rg, .RIN = load.real(), .XIN = load.imag(), .QL = s.ql, .QC = s.qc};
    d.WATTS = s.power;
    d.X1 = -1e6 / (omega * c1);
    d.XL = omega * l;
    d.X2 = -1e6 / (omega * c2);
    return solve_built_network(d);
}

// The setting of a row built into the row's own load (or its line's input).
BuiltNetwork built_setting(const PlanSettings& s, const PlanRow& row) {
    const Complex load = row.line ? row.line->input_impedance : row.point.load;
    return built_into(s, row.point.freq_mhz, row.network()->c1_pf, row.network()->c2_pf,
                      row.network()->l_uh, load);
}

double swr_against_rg(Complex z, double rg) {
    const double g = std::abs((z - rg) / (z + rg));
    return (1 + g) / (1 - g);
}

// The lowest SWR a tuner reaches at a point, by brute force.
double brute_force_lowest_swr(const PlanSettings& s, const PlanPoint& point, const TunerRanges& r) {
    return brute_force_lowest_swr(r, [&](double c1, double c2, double l) {
        return swr_against_rg(built_into(s, point.freq_mhz, c1, c2, l, point.load).input, s.rg);
    });
}

// The ends of `r` that each of the three parts lies on, to 1e-6 of the end, looked for one by
// one in the order of the CSV column.
std::string ends_of(const TunerRanges& r, double c1, double c2, double l) {
    const struct {
        const char* name;
        double value;
        double end;
    } ends[] = {{"c1_min", c1, r.c1.min}, {"c1_max", c1, r.c1.max}, {"c2_min", c2, r.c2.min},
                {"c2_max", c2, r.c2.max}, {"l_min", l, r.l.min},    {"l_max", l, r.l.max}};
    std::string text;
    for (const auto& e : ends) {
        if (std::fabs(e.value - e.end) <= 1e-6 * e.end) {
            if (!text.empty()) {
                text += ';';
            }
            text += e.name;
        }
    }
    return text;
}

// 10m and 160m at three frequencies each, twelve loads on the 3:1 circle at each.
std::vector<PlanRow> survey(const PlanSettings& settings) {
    std::vector<FrequencySet> bands;
    for (const char* name : {"10m", "160m"}) {
        const BandSpan band = named_bands(name)->front();
        bands.push_back({band.label, sample_band(band, 3), band.mhz});
    }
    return design_all(settings, PlanPoints(bands, swr_circle(3, 12, settings.rg)));
}

// What the summary must show of a band, worked out here from the built networks.
struct Expected {
    std::size_t matched = 0, not_exact = 0, not_matched = 0;
    double v_c1 = 0, i_coil = 0, worst_swr = 0;
    double worst_closest = 0, best_closest = INFINITY;
};

TEST(TunerVerdicts, ASurveyIsMatchedWithinTheLimitAndNotMatchedBeyondIt) {
    for (const double limit : {1.5, 1.2}) {
        SCOPED_TRACE(limit);
        const PlanSettings settings{.max_swr = limit, .tuner = kSurveyTuner};
        const std::vector<PlanRow> rows = survey(settings);
        ASSERT_EQ(rows.size(), 72U);
        std::map<std::string, Expected> expected;
        std::map<std::string, BandTally> tallies;
        std::size_t exact = 0;
        for (const PlanRow& row : rows) {
            SCOPED_TRACE(std::string(row.point.band) + " " + std::to_string(row.point.freq_mhz) +
                         " " + std::to_string(row.point.load.real()) +
                         std::to_string(row.point.load.imag()));
            ASSERT_TRUE(row.tuner());
            const BuiltNetwork built = built_setting(settings, row);
            const double swr = swr_against_rg(built.input, settings.rg);
            EXPECT_NEAR(row.check()->design.swr, swr, 1e-9 * swr);
            EXPECT_EQ(row.status.not_matched, swr > limit);
            EXPECT_FALSE(row.status.mismatched);
            if (row.tuner()->exact) {
                ++exact;
                EXPECT_LT(swr, 1.0001);
            } else {
                // No exact match anywhere in range, and no setting in range lower.
                const double lowest = brute_force_lowest_swr(settings, row.point, kSurveyTuner);
                EXPECT_GT(lowest, 1.0001);
                EXPECT_LE(swr, lowest * (1 + 1e-6));
            }
            EXPECT_EQ(matched_not_exact(row), !row.tuner()->exact && swr <= limit);
            for (const std::string& band : {std::string(row.point.band), std::string("all")}) {
                Expected& e = expected[band];
                tallies.try_emplace(band, band).first->second.add(row);
                if (swr > limit) {
                    ++e.not_matched;
                    e.worst_closest = std::max(e.worst_closest, swr);
                    e.best_closest = std::min(e.best_closest, swr);
                    continue;
                }
                ++e.matched;
                e.not_exact += !row.tuner()->exact;
                e.v_c1 = std::max(e.v_c1, built.v_c1_pk);
                e.i_coil = std::max(e.i_coil, built.i_coil);
                e.worst_swr = std::max(e.worst_swr, swr);
            }
        }
        // The survey holds points matched exactly and not exactly, and some of the latter
        // above 1.2.
        EXPECT_GT(exact, 0U);
        EXPECT_GT(expected["all"].not_exact, 0U);
        EXPECT_EQ(expected["all"].not_matched > 0, limit < 1.5);
        for (const auto& [band, e] : expected) {
            SCOPED_TRACE(band);
            const BandTally& t = tallies.at(band);
            EXPECT_EQ(t.designs, e.matched);
            EXPECT_EQ(t.not_exact, e.not_exact);
            EXPECT_EQ(t.not_matched, e.not_matched);
            EXPECT_NEAR(t.v_c1.high, e.v_c1, 1e-9 * e.v_c1);
            EXPECT_NEAR(t.i_coil.high, e.i_coil, 1e-9 * e.i_coil);
            EXPECT_NEAR(t.worst_swr, e.worst_swr, 1e-9);
            if (e.not_matched > 0) {
                EXPECT_NEAR(t.worst_closest_swr, e.worst_closest, 1e-9 * e.worst_closest);
                EXPECT_NEAR(t.best_closest_swr, e.best_closest, 1e-9 * e.best_closest);
            }
        }
    }
}

// The CSV's closest_swr on exactly the rows without an exact match, and at_limits naming the
// ends each setting sits at, on the survey and on a grid of loads at two frequencies.
TEST(TunerVerdicts, TheCsvSaysTheClosestSwrAndTheEndsEachSettingSitsAt) {
    const PlanSettings settings{.tuner = kSurveyTuner};
    std::vector<PlanRow> rows = survey(settings);
    const std::vector<PlanRow> grid = design_all(
        settings,
        PlanPoints({{"", {3.6}}, {"", {21.2}}}, load_grid({{2, 800}, 6, {-600, 600}, 5})));
    rows.insert(rows.end(), grid.begin(), grid.end());
    const auto fields = csv_rows(plan_csv(rows, settings));
    ASSERT_EQ(fields.size(), rows.size());
    std::map<std::string, int> ends_seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& f = fields[i];
        const double c1 = std::stod(f.at("c1_pf"));
        const double c2 = std::stod(f.at("c2_pf"));
        const double l = std::stod(f.at("l_uh"));
        const std::string ends = ends_of(kSurveyTuner, c1, c2, l);
        EXPECT_EQ(f.at("at_limits"), ends);
        ++ends_seen[ends];
        const BuiltNetwork built =
            built_into(settings, rows[i].point.freq_mhz, c1, c2, l, rows[i].point.load);
        const double swr = swr_against_rg(built.input, settings.rg);
        if (swr < 1.0001) {
            EXPECT_EQ(f.at("closest_swr"), "");
        } else {
            EXPECT_NEAR(std::stod(f.at("closest_swr")), swr, 1e-9 * swr);
        }
    }
    // The closest settings of 10m stop where C1 and the coil are at their least.
    EXPECT_GT(ends_seen["c1_min;l_min"], 0);
    EXPECT_GT(ends_seen[""], 0);
    EXPECT_GT(ends_seen.size(), 3U);
}

// An end counts within 1e-6 of it, whichever side; a range of one value has both its ends.
TEST(TunerVerdicts, APartSitsAtAnEndWithinAMillionthOfIt) {
    const TunerRanges r{{10, 200}, {20, 20}, {1, 8}};
    const struct {
        double c1, c2, l;
        const char* ends;
    } cases[] = {
        {10 * (1 + 0.9e-6), 20, 4, "c1_min;c2_min;c2_max"},
        {10 * (1 + 1.1e-6), 20, 4, "c2_min;c2_max"},
        {200 * (1 - 0.9e-6), 20, 8 * (1 + 0.9e-6), "c1_max;c2_min;c2_max;l_max"},
        {50, 20 * (1 - 1.1e-6), 1 * (1 - 1.1e-6), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(range_ends_text(range_ends(r, c.c1, c.c2, c.l)), c.ends);
    }
}

// A load below 1 ohm, 0.2 + j30 ohm at 51.77 MHz: the method's own design is for 1 ohm, but its
// network is checked into the real load, where it is far off; the tuner is set for the real
// load, which its coil's least setting leaves just short of an exact match, and one a little
// smaller matches exactly.
TEST(TunerVerdicts, ALoadBelowOneOhmIsAnalysedAsItIs) {
    const PlanSettings settings{.rg = 75, .ql = 64, .qc = 480};
    const PlanPoint point{"", 51.77, {0.2, 30}};

    const PlanRow designed = design_point(settings, point);
    EXPECT_EQ(designed.method()->designed_load_ohm.real(), 1);
    DesignState into_load =
        results_pass(settings, point.freq_mhz, point.load, settings.a, settings.cmax);
    into_load.RIN = 0.2;
    const BuiltNetwork method = solve_built_network(into_load);
    const double method_swr = swr_against_rg(method.input, settings.rg);
    EXPECT_GT(method_swr, 1.5);
    EXPECT_NEAR(designed.check()->design.swr, method_swr, 1e-9 * method_swr);
    EXPECT_NEAR(designed.check()->design.efficiency_pct, method.efficiency_pct, 1e-9);
    EXPECT_NEAR(designed.check()->stresses.i_coil_rms_a, method.i_coil, 1e-9 * method.i_coil);
    EXPECT_TRUE(designed.status.mismatched);

    const struct {
        TunerRanges ranges;
        bool exact;
    } tuners[] = {{{{10, 150}, {10, 150}, {0.1, 8}}, false},
                  {{{10, 150}, {10, 150}, {0.05, 8}}, true}};
    for (const auto& t : tuners) {
        PlanSettings tuner = settings;
        tuner.tuner = t.ranges;
        const PlanRow row = search_tuner(tuner, point);
        ASSERT_TRUE(row.tuner());
        EXPECT_EQ(row.tuner()->exact, t.exact);
        const BuiltNetwork built = built_setting(tuner, row);
        const double swr = swr_against_rg(built.input, tuner.rg);
        EXPECT_NEAR(row.check()->design.swr, swr, 1e-9 * swr);
        EXPECT_NEAR(row.check()->design.efficiency_pct, built.efficiency_pct, 1e-9);
        EXPECT_NEAR(row.check()->stresses.i_out_rms_a, built.i_out, 1e-9 * built.i_out);
        if (t.exact) {
            EXPECT_LT(swr, 1.0001);
        } else {
            const double lowest = brute_force_lowest_swr(tuner, point, t.ranges);
            EXPECT_GT(lowest, 1.0001);
            EXPECT_LE(swr, lowest * (1 + 1e-6));
        }
        // Matched, though most of the power is lost.
        EXPECT_FALSE(row.status.not_matched);
        EXPECT_TRUE(row.status.low_efficiency);
    }
}

// An exact match is matched even at the strictest limit, and a load without positive
// resistance, given or measured, is not designed.
TEST(TunerVerdicts, AnExactMatchStandsAtAnyLimitAndNoLoadBelowZeroIsDesigned) {
    const PlanSettings strict{.max_swr = 1, .tuner = kSurveyTuner};
    const PlanRow row = search_tuner(strict, {"40m", 7, {20, 30}});
    EXPECT_TRUE(row.tuner()->exact);
    EXPECT_EQ(row.status, RowStatus{});

    for (const bool tuner : {false, true}) {
        PlanSettings settings;
        if (tuner) {
            settings.tuner = kSurveyTuner;
        }
        const std::vector<PlanRow> rows =
            design_all(settings, {{"", 7, {0, 30}}, {"", 7, {-2, 5}}, {"", 7, {0.01, 5}}});
        EXPECT_TRUE(rows[0].status.not_passive && !rows[0].network());
        EXPECT_TRUE(rows[1].status.not_passive && !rows[1].network());
        EXPECT_FALSE(rows[2].status.not_passive);
    }
}

// Through a line, the band's worst line loss is that of its matched points, as its other
// figures are.
TEST(TunerVerdicts, TheLineLossIsOverTheMatchedPoints) {
    const PlanSettings settings{.tuner = TunerRanges{{15, 250}, {15, 250}, {0.3, 12}}};
    const PlanRow matched = search_tuner(settings, {"", 7, {900, 900}}, LineTransform{{20, 30}, 1});
    const PlanRow beyond =
        search_tuner(settings, {"", 1.8, {900, 900}}, LineTransform{{150, 0}, 3});
    ASSERT_FALSE(matched.status.not_matched);
    ASSERT_TRUE(beyond.status.not_matched);
    BandTally tally("all");
    tally.add(matched);
    tally.add(beyond);
    EXPECT_EQ(tally.line_loss.high, 1);
}

}  // namespace
