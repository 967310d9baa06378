// A point designed as the results screen designs it, and the statuses of the row: from the
// design's faults and negative capacitors, and from the exact check of its built network.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

#include "plan/design/design_point.hpp"
#include "plan/design/setting_row.hpp"
#include "plan/design/tuner_search.hpp"
#include "tests/built_network.hpp"
#include "tests/example_designs.hpp"

namespace {

PlanSettings settings_of(const DesignState& d) {
    return {.rg = d.RG, .a = d.AA, .ql = d.QL, .qc = d.QC, .cmax = d.CMAX, .power = d.WATTS};
}

TEST(DesignPoint, IsOneResultsPassOfTheScreen) {
    for (const DesignState& example : {full_example, capacitor_limited, negative_c2}) {
        // The plan's budget in double, which the budget's own tests hold to the screen's.
        DesignState screen = example;
        screen.budget_arithmetic = BudgetArithmetic::DoubleWhereOrdinary;
        screen.apply_bounds();
        screen.calculate();
        const PlanRow row =
            design_point(settings_of(example), {"", example.F, {example.RIN, example.XIN}});
        ASSERT_TRUE(row.method());
        EXPECT_EQ(*row.method(), method_design(screen));
        EXPECT_EQ(row.ends()->load_ohm, std::complex(screen.RIN, screen.XIN));
    }
}

// A plan that writes no CSV leaves out of each row the method's phase and the SWR of the parts
// as shown; every other figure, status and rating is that of the full row.
TEST(DesignPoint, ARowLeavesOutOnlyTheFiguresItIsNotAskedFor) {
    const PartRatings ratings{.c1_v_pk = 3000, .c2_v_pk = 3000, .coil_a_rms = 5};
    const PlanSettings full{.ql = 120, .power = 500, .rating = ratings};
    PlanSettings lean = full;
    lean.figures = {.method_phase = false, .swr_as_shown = false};
    PlanSettings full_setting = full;
    full_setting.setting = PartValues{.c1_pf = 300, .c2_pf = 250, .l_uh = 1.2};
    PlanSettings lean_setting = full_setting;
    lean_setting.figures = lean.figures;
    for (const double mhz : {1.9, 7.1, 28.5}) {
        for (const std::complex<double> load :
             {std::complex(20.0, 30.0), std::complex(50.0, 0.0), std::complex(5.0, -200.0),
              std::complex(1000.0, 800.0)}) {
            SCOPED_TRACE(testing::Message() << mhz << " MHz, " << load);
            const PlanPoint point{"", mhz, load};
            const PlanRow rows[][2] = {{design_point(full, point), design_point(lean, point)},
                                       {fixed_setting_row(full_setting, point, {}),
                                        fixed_setting_row(lean_setting, point, {})}};
            for (const auto& [whole, part] : rows) {
                ASSERT_TRUE(whole.check() && part.check());
                EXPECT_TRUE(whole.check()->swr_shown.has_value());
                EXPECT_FALSE(part.check()->swr_shown.has_value());
                EXPECT_EQ(part.check()->design.input_impedance,
                          whole.check()->design.input_impedance);
                EXPECT_EQ(part.check()->design.efficiency_pct,
                          whole.check()->design.efficiency_pct);
                EXPECT_EQ(part.check()->stresses, whole.check()->stresses);
                EXPECT_EQ(part.status, whole.status);
                ASSERT_EQ(part.rating.has_value(), whole.rating.has_value());
                if (whole.rating) {
                    EXPECT_EQ(part.rating->max_power_w, whole.rating->max_power_w);
                }
            }
            const MethodDesign& whole_method = *rows[0][0].method();
            ASSERT_TRUE(whole_method.phase_deg.has_value());
            MethodDesign part_method = *rows[0][1].method();
            EXPECT_FALSE(part_method.phase_deg.has_value());
            part_method.phase_deg = whole_method.phase_deg;
            EXPECT_EQ(part_method, whole_method);
        }
    }
}

// A load of very high Q at 1.9 MHz with lossy parts: the method's figures promise a match and
// 40 % efficiency, and flag nothing.
constexpr DesignState high_q_load{.F = 1.9,
                                  .RG = 50,
                                  .RIN = 1,
                                  .XIN = 3000,
                                  .AA = 1,
                                  .QL = 50,
                                  .QC = 100,
                                  .CMAX = 10000,
                                  .WATTS = 100};

TEST(DesignPoint, StatusesJudgeTheBuiltNetworkAndTheDesignsFaults) {
    const struct {
        const char* name;
        DesignState design;
        RowStatus expected;
    } cases[] = {
        {"full example", full_example, {}},
        {"negative C2", negative_c2, {.negative_c = true}},
        {"low efficiency", low_efficiency, {.mismatched = true, .low_efficiency = true}},
        {"negative input resistance",
         negative_input_resistance,
         {.negative_c = true, .mismatched = true, .low_efficiency = true, .no_design = true}},
        // Without power the parts carry nothing, but the design stands.
        {"no power", with_parameter(full_example, &DesignState::WATTS, 0), {}},
        {"load of high Q", high_q_load, {.mismatched = true, .low_efficiency = true}},
    };
    for (const auto& c : cases) {
        const DesignState& d = c.design;
        const PlanRow row = design_point(settings_of(d), {"", d.F, {d.RIN, d.XIN}});
        // On a failure the statuses print as their bytes, in the order of RowStatus.
        EXPECT_EQ(row.status, c.expected) << c.name;
    }
}

// What the method says of the high-Q load, and what the network built from its parts does.
TEST(DesignPoint, AHighQLoadTheMethodPassesIsJudgedByItsBuiltNetwork) {
    const PlanRow row = design_point(settings_of(high_q_load), {"", 1.9, {1, 3000}});
    EXPECT_FALSE(row.method()->very_low_efficiency);
    EXPECT_GT(row.method()->efficiency_pct, 40);
    DesignState d = high_q_load;
    d.apply_bounds();
    d.calculate();
    const BuiltNetwork ladder = solve_built_network(d);
    const double reflection = std::abs((ladder.input - 50.0) / (ladder.input + 50.0));
    EXPECT_NEAR((1 + reflection) / (1 - reflection), 1.909, 0.001);
    EXPECT_NEAR(ladder.efficiency_pct, 3.01, 0.01);
    EXPECT_TRUE(row.status.mismatched);
    EXPECT_TRUE(row.status.low_efficiency);
}

// The limits: a figure at the limit passes, beyond it fails; a figure without a value fails,
// unless the design has none either.
TEST(DesignPoint, StatusLimitsOfSwrAndEfficiency) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const TeeNetwork network = TeeNetwork::of_parts(44, 220, 220, 1.1);
    const PlanSettings limits{.max_swr = 2, .min_efficiency_pct = 80};
    const struct {
        bool no_design;
        double swr, efficiency_pct;
        bool mismatched, low_efficiency;
    } cases[] = {
        {false, 2, 80, false, false},
        {false, std::nextafter(2.0, 3.0), std::nextafter(80.0, 0.0), true, true},
        {false, inf, 0, true, true},
        {false, nan, nan, true, true},
        {true, nan, nan, false, false},
        {true, 3, 10, true, true},
    };
    for (const auto& c : cases) {
        const ExactCheck check{{{50, 0}, c.swr, c.efficiency_pct}, c.swr, {}};
        const RowStatus status = design_status(network, c.no_design, check, limits);
        EXPECT_EQ(status.mismatched, c.mismatched) << c.swr;
        EXPECT_EQ(status.low_efficiency, c.low_efficiency) << c.efficiency_pct;
    }
}

}  // namespace

namespace {

// Without power (0 W, or below) the parts carry nothing, but the network, its SWR and its
// efficiency do not depend on the power: each row is as at 100 W but for its stresses, which
// have no value, and its rating; a design, a tuner's setting or a fixed setting is no
// no_design for it.
TEST(DesignPoint, WithoutPowerTheDesignStandsAndOnlyWhatItCarriesHasNoValue) {
    PlanSettings powered{.cmax = 1000, .power = 100};
    powered.rating = PartRatings{3000, 3000, 10, 100};
    PlanSettings tuner = powered;
    tuner.tuner = TunerRanges{{10, 500}, {10, 500}, {0.3, 30}};
    PlanSettings setting = powered;
    setting.setting = PartValues{300, 250, 1.2};
    using Design = PlanRow (*)(const PlanSettings&, const PlanPoint&);
    const struct {
        const char* mode;
        const PlanSettings* settings;
        Design design;
    } modes[] = {
        {"design", &powered,
         [](const PlanSettings& s, const PlanPoint& p) { return design_point(s, p); }},
        {"tuner", &tuner,
         [](const PlanSettings& s, const PlanPoint& p) { return search_tuner(s, p); }},
        {"setting", &setting,
         [](const PlanSettings& s, const PlanPoint& p) { return fixed_setting_row(s, p, {}); }},
    };
    const PlanPoint point{"40m", 7, {20, 30}};
    for (const auto& m : modes) {
        const PlanRow at_100_w = m.design(*m.settings, point);
        ASSERT_FALSE(at_100_w.status.no_design) << m.mode;
        for (const double power : {0.0, -5.0}) {
            PlanSettings none = *m.settings;
            none.power = power;
            const PlanRow row = m.design(none, point);
            EXPECT_FALSE(row.status.no_design) << m.mode << power;
            EXPECT_EQ(row.status.mismatched, at_100_w.status.mismatched) << m.mode << power;
            EXPECT_EQ(row.status.low_efficiency, at_100_w.status.low_efficiency) << m.mode;
            EXPECT_EQ(row.network()->c1_pf, at_100_w.network()->c1_pf) << m.mode << power;
            EXPECT_EQ(row.network()->l_uh, at_100_w.network()->l_uh) << m.mode << power;
            EXPECT_EQ(row.check()->design.swr, at_100_w.check()->design.swr) << m.mode << power;
            EXPECT_EQ(row.check()->design.efficiency_pct, at_100_w.check()->design.efficiency_pct)
                << m.mode << power;
            const PowerBudget& s = row.check()->stresses;
            for (const double figure : {s.i_in_rms_a, s.i_coil_rms_a, s.v_c1_pk_v, s.v_c2_pk_v,
                                        s.v_coil_rms_v, s.loss_coil_w}) {
                EXPECT_TRUE(std::isnan(figure)) << m.mode << power << " " << figure;
            }
            EXPECT_FALSE(row.rating) << m.mode << power;
            EXPECT_FALSE(row.status.over_rating) << m.mode << power;
        }
    }
}

}  // namespace
