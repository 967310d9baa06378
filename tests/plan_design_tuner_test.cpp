// Tuner mode against a brute-force search of the tuner's settings written here: the most
// efficient exact match on either branch of the curve of matches, off the "A" family, at the end
// of a range and with a range of zero width; the closest setting where nothing matches; the
// chosen setting built in ngspice; and the same rows however the points are spread over threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/design_state.hpp"
#include "plan/design/design_all.hpp"
#include "plan/design/design_point.hpp"
#include "plan/design/tuner_search.hpp"
#include "tests/case_names.hpp"
#include "tests/lowest_swr_search.hpp"
#include "tests/match_curve_oracle.hpp"
#include "tests/ngspice_ac.hpp"

namespace {

using Complex = std::complex<double>;

const TunerRanges kTuner{{15, 250}, {15, 250}, {0.3, 12}};
const PlanSettings kSettings{.tuner = kTuner};

// Of the brute force's matches, the most efficient.
std::optional<Match> brute_force_match(const PlanPoint& point, const TunerRanges& r) {
    std::optional<Match> best;
    for (const Match& match : brute_force_matches(point, kSettings, r)) {
        if (!best || match.efficiency_pct > best->efficiency_pct) {
            best = match;
        }
    }
    return best;
}

// The lowest SWR the tuner of ranges `r` reaches at `point`, by brute force.
double brute_force_lowest_swr(const PlanPoint& point, const TunerRanges& r) {
    return brute_force_lowest_swr(r, [&](double c1, double c2, double l) {
        return build(point, kSettings, {c1, c2, l}).swr;
    });
}

Setting setting_of(const PlanRow& row) {
    return {row.network()->c1_pf, row.network()->c2_pf, row.network()->l_uh};
}

struct MatchCase {
    const char* name;
    PlanPoint point;
    TunerRanges ranges;
    bool larger_c2;  // the branch the brute force finds the best on
};

const MatchCase kMatchCases[] = {
    // No "A" design fits this tuner here, yet the curve of matches passes through its ranges.
    {"off the A family", {"20m", 14.2, {2000, 1000}}, kTuner, true},
    {"on the branch of smaller C2", {"40m", 7, {20, 30}}, kTuner, false},
    // The most efficient matches need less coil than the tuner has.
    {"at the coil's lowest setting", {"17m", 18.168, {21.43, 24.74}}, kTuner, false},
    {"a coil of one value", {"20m", 14.2, {2000, 1000}}, {{15, 250}, {15, 250}, {3.9, 3.9}}, true},
    {"at C2's smallest setting", {"", 4.5, {75, -693}}, {{49, 5000}, {9, 310}, {0.41, 41}}, false},
    // Wide ranges, where the best lies next to the coil at which the two branches meet.
    {"where the branches meet",
     {"", 5.514, {1552, 631.3}},
     {{27.92, 20540}, {6.817, 336.4}, {0.5177, 933.8}},
     true},
};
// A case is told by its name, in the listings of the tests too.
void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case a test of its own, for the brute force of each takes a while under the
// sanitizers: the cases run side by side.
class ExactMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ExactMatch, IsAtTheBestEfficiencyTheBruteForceFinds) {
    const MatchCase& c = GetParam();
    const std::optional<Match> expected = brute_force_match(c.point, c.ranges);
    ASSERT_TRUE(expected);
    EXPECT_EQ(expected->larger_c2, c.larger_c2)
        << expected->setting.c1 << ' ' << expected->setting.c2 << ' ' << expected->setting.l;

    PlanSettings settings = kSettings;
    settings.tuner = c.ranges;
    const PlanRow row = search_tuner(settings, c.point);
    ASSERT_TRUE(row.tuner());
    EXPECT_FALSE(row.status.not_matched);
    EXPECT_TRUE(row.tuner()->exact);
    const Setting chosen = setting_of(row);
    EXPECT_TRUE(within(chosen, c.ranges));
    const Built built = build(c.point, settings, chosen);
    EXPECT_LT(built.swr, 1.001);
    // Solved, not searched on a grid: nothing the brute force finds is better.
    EXPECT_GE(built.efficiency_pct, expected->efficiency_pct - 1e-6);
    // The row's figures are those of its setting.
    EXPECT_NEAR(row.check()->design.swr, built.swr, 1e-9);
    EXPECT_NEAR(row.check()->design.efficiency_pct, built.efficiency_pct, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(TunerSearch, ExactMatch, ::testing::ValuesIn(kMatchCases), CaseName());

TEST(TunerSearch, TheCaseOffTheAFamilyIsMatchedAtWhatTheTunerCanDo) {
    const PlanPoint point{"20m", 14.2, {2000, 1000}};
    for (int k = 0;; ++k) {
        const double a = 1.000001 * std::pow(1.001, k);
        if (a > 20) {
            break;
        }
        const DesignState d = results_pass(kSettings, point.freq_mhz, point.load, a, INFINITY);
        ASSERT_FALSE(within({d.C1, d.C2, d.L}, kTuner)) << "A " << a;
    }
    const PlanRow row = search_tuner(kSettings, point);
    EXPECT_FALSE(row.status.not_matched);
    EXPECT_GE(row.check()->design.efficiency_pct, 96.5);
    EXPECT_LT(row.check()->design.swr, 1.001);
    EXPECT_TRUE(within(setting_of(row), kTuner));
}

TEST(TunerSearch, TheBestOfTheCoilsLowestSettingHasItExactly) {
    const PlanRow row = search_tuner(kSettings, {"17m", 18.168, {21.43, 24.74}});
    EXPECT_EQ(row.network()->l_uh, kTuner.l.min);
}

struct ClosestCase {
    const char* name;
    PlanPoint point;
    TunerRanges ranges;
};

const ClosestCase kClosestCases[] = {
    // Both capacitors too small for 160 m: everything at its largest.
    {"every part at its end", {"160m", 1.8, {150, 0}}, kTuner},
    {"C2 within its range", {"160m", 2, {50, 57.74}}, kTuner},
    {"C1 within its range", {"160m", 2, {30, 40}}, kTuner},
    {"capacitors of one value", {"40m", 7, {20, 30}}, {{100, 100}, {150, 150}, {0.3, 12}}},
    // The least reflections of these lie where a part is at an end of its range and the other
    // two are free, or on the fold where C2's series resonance with the load turns the settings
    // over.
    {"C2 at its smallest", {"", 9.4, {506, -447}}, {{5.6, 17}, {45, 150}, {0.77, 12.5}}},
    {"C2 at its largest", {"", 12.3, {3.75, 7.5}}, {{75, 1340}, {30, 92}, {0.27, 1.86}}},
    {"the coil at its smallest", {"", 6.8, {4.25, -21.7}}, {{70, 1330}, {50, 1700}, {1.96, 10.9}}},
    {"on the fold", {"", 15.4, {670, 708}}, {{80, 300}, {5, 22}, {0.85, 6.5}}},
    // Where the coil comes into parallel resonance with the output branch as C2 turns.
    {"at the coil's resonance", {"", 11.1, {3.9, 249}}, {{46.5, 740}, {8.4, 190}, {1.18, 20.6}}},
};
// A case is told by its name, in the listings of the tests too.
void PrintTo(const ClosestCase& c, std::ostream* out) {
    *out << c.name;
}

// Not matched exactly where the lowest SWR is above the limit: matched, but not exactly, within
// it.
class NothingMatches : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(NothingMatches, GetsTheSettingOfLowestSwr) {
    const ClosestCase& c = GetParam();
    ASSERT_FALSE(brute_force_match(c.point, c.ranges));
    PlanSettings settings = kSettings;
    settings.tuner = c.ranges;
    const PlanRow row = search_tuner(settings, c.point);
    ASSERT_TRUE(row.tuner());
    EXPECT_FALSE(row.tuner()->exact);
    const double lowest = brute_force_lowest_swr(c.point, c.ranges);
    EXPECT_EQ(row.status.not_matched, lowest > settings.max_swr) << lowest;
    EXPECT_EQ(matched_not_exact(row), lowest <= settings.max_swr) << lowest;
    EXPECT_FALSE(row.status.mismatched);
    const Setting chosen = setting_of(row);
    EXPECT_TRUE(within(chosen, c.ranges));
    const Built built = build(c.point, settings, chosen);
    EXPECT_LE(built.swr, lowest * (1 + 1e-6));
    EXPECT_NEAR(row.check()->design.swr, built.swr, 1e-9 * built.swr);
    EXPECT_NEAR(row.check()->design.efficiency_pct, built.efficiency_pct, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(TunerSearch, NothingMatches, ::testing::ValuesIn(kClosestCases),
                         CaseName());

// The method's own figures belong to no setting; the row's part values and stresses are the
// setting's, the status as any design's.
TEST(TunerSearch, ARowHoldsTheSettingAndNoneOfTheMethodsFigures) {
    const PlanRow row = search_tuner(kSettings, {"40m", 7, {20, 30}});
    EXPECT_FALSE(row.method());
    const TeeNetwork& n = *row.network();
    const double omega = 2 * std::numbers::pi * 7;
    EXPECT_NEAR(n.x1_ohm, -1e6 / (omega * n.c1_pf), 1e-9 * std::fabs(n.x1_ohm));
    EXPECT_NEAR(n.xl_ohm, omega * n.l_uh, 1e-9 * n.xl_ohm);
    EXPECT_NEAR(n.x2_ohm, -1e6 / (omega * n.c2_pf), 1e-9 * std::fabs(n.x2_ohm));
    // 100 W in: what the parts lose and what reaches the load add up to it.
    const PowerBudget& s = row.check()->stresses;
    const double load_power = kSettings.power * row.check()->design.efficiency_pct / 100;
    EXPECT_NEAR(s.loss_c1_w + s.loss_c2_w + s.loss_coil_w + load_power, kSettings.power, 1e-9);
    EXPECT_FALSE(row.status.negative_c || row.status.low_efficiency || row.status.no_design);

    // Without power the setting stands, its parts carrying nothing.
    PlanSettings no_power = kSettings;
    no_power.power = 0;
    const PlanRow unpowered = search_tuner(no_power, {"40m", 7, {20, 30}});
    EXPECT_FALSE(unpowered.status.no_design);
    EXPECT_TRUE(std::isnan(unpowered.check()->stresses.loss_coil_w));
}

// The chosen setting as ngspice builds it from its capacitances and inductance at 400 W: the
// input impedance RG, the efficiency, and the parts' currents, voltages and losses.
TEST(TunerSearch, TheChosenSettingBuiltInNgspice) {
    REQUIRE_NGSPICE();
    PlanSettings settings = kSettings;
    settings.power = 400;
    const PlanPoint point{"20m", 14.2, {2000, 1000}};
    const PlanRow row = search_tuner(settings, point);
    const TeeNetwork& n = *row.network();
    const PowerBudget& s = row.check()->stresses;
    const double qc = settings.qc;
    const double ql = settings.ql;
    const double omega = 2 * std::numbers::pi * point.freq_mhz * 1e6;
    const double r1 = 1 / (omega * n.c1_pf * 1e-12) / qc;
    const double r2 = 1 / (omega * n.c2_pf * 1e-12) / qc;
    const double rl = omega * n.l_uh * 1e-6 / ql;
    const double load_reactance_h = point.load.imag() / omega;
    const std::vector<std::string> netlist{
        "Ifeed 0 in AC 1",
        "R1 in c1 " + spice_number(r1),
        "C1 c1 junction " + spice_number(n.c1_pf * 1e-12),
        "Rcoil junction coil " + spice_number(rl),
        "Lcoil coil 0 " + spice_number(n.l_uh * 1e-6),
        "R2 junction c2 " + spice_number(r2),
        "C2 c2 out " + spice_number(n.c2_pf * 1e-12),
        "Rload out load " + spice_number(point.load.real()),
        "Lload load 0 " + spice_number(load_reactance_h),
    };
    const NgspiceResult spice =
        ngspice_ac(netlist, point.freq_mhz * 1e6, {"in", "c1", "junction", "coil", "c2", "out"});
    const auto v = [&](const char* node) { return spice.voltages.at(node); };
    // 1 A in gives Re V(in) watts; the circuit is linear, so every figure scales by the root.
    const double scale = std::sqrt(settings.power / v("in").real());
    const double output_current = scale * std::abs(v("junction") - v("c2")) / r2;
    const double coil_current = scale * std::abs(v("junction") - v("coil")) / rl;
    const double load_power = output_current * output_current * point.load.real();
    const struct {
        const char* name;
        double ours;
        double spice;
    } figures[] = {
        {"efficiency", row.check()->design.efficiency_pct, 100 * load_power / settings.power},
        {"IIN", s.i_in_rms_a, scale},
        {"ICOIL", s.i_coil_rms_a, coil_current},
        {"IOUT", s.i_out_rms_a, output_current},
        {"VIN", s.v_in_rms_v, scale * std::abs(v("in"))},
        {"VCOIL", s.v_coil_rms_v, scale * std::abs(v("junction"))},
        {"VOUT", s.v_out_rms_v, scale * std::abs(v("out"))},
        {"V1", s.v_c1_pk_v, std::sqrt(2.0) * scale * std::abs(v("in") - v("junction"))},
        {"V2", s.v_c2_pk_v, std::sqrt(2.0) * scale * std::abs(v("junction") - v("out"))},
        {"WC1", s.loss_c1_w, scale * scale * r1},
        {"WC2", s.loss_c2_w, output_current * output_current * r2},
        {"WL", s.loss_coil_w, coil_current * coil_current * rl},
    };
    for (const auto& f : figures) {
        EXPECT_NEAR(f.ours, f.spice, 1e-6 * f.spice) << f.name;
    }
    const Complex input = v("in");
    EXPECT_LT(std::abs((input - settings.rg) / (input + settings.rg)), 0.0005) << input;
}

TEST(TunerSearch, RowsAreTheSameSpreadOverThreads) {
    std::vector<PlanPoint> points;
    for (int i = 0; i < 40; ++i) {
        points.push_back({"", 1.8 + i * 0.7, {10.0 + 7 * i, 60.0 - 5 * i}});
    }
    const auto rows = design_all(kSettings, points);
    ASSERT_EQ(rows.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PlanRow alone = search_tuner(kSettings, points[i]);
        EXPECT_EQ(rows[i].point.freq_mhz, points[i].freq_mhz);
        EXPECT_EQ(rows[i].status.not_matched, alone.status.not_matched) << i;
        EXPECT_EQ(rows[i].network()->c1_pf, alone.network()->c1_pf) << i;
        EXPECT_EQ(rows[i].network()->l_uh, alone.network()->l_uh) << i;
    }
}

}  // namespace
