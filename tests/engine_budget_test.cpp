// The power, current and voltage budget of the final design.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/design_state.hpp"
#include "tests/engine_test_support.hpp"
#include "tests/example_designs.hpp"

namespace {

struct BudgetCase {
    const char* name;
    DesignState design;
    std::vector<Printed> expected;
};

TEST(PowerBudget, ReproducesTheWorkedDesigns) {
    const BudgetCase cases[] = {
        {"resistive load, 100 W",
         resistive_load,
         {{"RS3", "49.93227"},
          {"ZC", "140.7684"},
          {"IIN", "1.415172"},
          {"WC1", "0.175700"},
          {"VCOIL", "199.2115"},
          {"ICOIL", "2.628373"},
          {"WL", "2.618011"},
          {"IOUT", "1.389426"},
          {"WC2", "0.172384"},
          {"EFF", "97.0339"},
          {"V1", "263.370"},
          {"V2", "263.186"},
          {"VIN", "70.6628"},
          {"VOUT", "69.4713"}}},
        {"resistive load, 1 W",
         with_parameter(resistive_load, &DesignState::WATTS, 1),
         {{"IIN", "0.1415172"}, {"WC1", "0.00175700"}, {"V1", "26.3370"}, {"EFF", "97.0339"}}},
        // A positive X2 dissipates negatively, which the efficiency counts as a gain.
        {"negative C2",
         negative_c2,
         {{"X2", "28.92358"}, {"WC2", "-0.0933911"}, {"V2", "-90.0192"}, {"EFF", "97.1905"}}},
        {"very low efficiency",
         low_efficiency,
         {{"WC1", "64.1019"}, {"WL", "33.9920"}, {"WC2", "1.29360"}, {"EFF", "0.612595"}}},
        {"very high Q",
         very_high_q(resistive_load),
         {{"EFF", "99.99990"}, {"WC1", "0.0000261804"}}},
        // Extreme but accepted: more power is lost than fed in.
        {"efficiency below zero", negative_efficiency, {{"EFF", "-0.15"}}},
    };
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState d = c.design;
        d.calculate();
        expect_printed(d, c.expected);
    }
}

// The budget's currents and voltages, which scale with the root of the power, and its
// dissipations, which scale with the power.
constexpr RealField kAmplitudes[] = {&DesignState::IIN, &DesignState::ICOIL, &DesignState::IOUT,
                                     &DesignState::VIN, &DesignState::VCOIL, &DesignState::VOUT,
                                     &DesignState::V1,  &DesignState::V2};
constexpr RealField kDissipations[] = {&DesignState::WC1, &DesignState::WC2, &DesignState::WL};

TEST(PowerBudget, CurrentsScaleWithTheRootOfThePowerAndEfficiencyNotAtAll) {
    DesignState full = full_example;
    DesignState quarter = full;
    quarter.WATTS = 25;
    full.calculate();
    quarter.calculate();
    for (RealField amplitude : kAmplitudes) {
        EXPECT_DOUBLE_EQ(full.*amplitude, 2 * (quarter.*amplitude));
    }
    for (RealField dissipation : kDissipations) {
        EXPECT_DOUBLE_EQ(full.*dissipation, 4 * (quarter.*dissipation));
    }
    EXPECT_DOUBLE_EQ(full.EFF, quarter.EFF);
}

// At a power near the largest number the currents and voltages are some 1e153 and the
// dissipations some 1e306, all in range, though ICOIL^2 XL and the lost power times 100 are not.
TEST(PowerBudget, ScalesUpToTheLargestPower) {
    DesignState hundred_watts = full_example;
    DesignState largest = hundred_watts;
    largest.WATTS = 1e308;
    hundred_watts.calculate();
    largest.calculate();
    for (RealField amplitude : kAmplitudes) {
        EXPECT_NEAR(largest.*amplitude / 1e153, hundred_watts.*amplitude,
                    1e-12 * std::fabs(hundred_watts.*amplitude));
    }
    for (RealField dissipation : kDissipations) {
        EXPECT_NEAR(largest.*dissipation / 1e306, hundred_watts.*dissipation,
                    1e-12 * hundred_watts.*dissipation);
    }
    EXPECT_TRUE(rounds_to(largest.EFF, "96.76435"));
}

// Worked out in double where the inputs are of ordinary size (within 1e-30 and 1e30), powers
// on both sides of those sizes give the same figures as 100 W in extended precision, scaled by
// the root of the power or by the power itself: the two precisions meet without a step, and a
// tiny power's squared currents keep their digits.
TEST(PowerBudget, ScalesAlikeOnEitherSideOfTheOrdinaryPowers) {
    DesignState hundred_watts = full_example;
    hundred_watts.calculate();
    for (const double watts : {1e-300, 1e-31, 1e-29, 100.0, 1e29, 1e31}) {
        DesignState d = full_example;
        d.budget_arithmetic = BudgetArithmetic::DoubleWhereOrdinary;
        d.WATTS = watts;
        d.calculate();
        const double scale = watts / 100;
        for (RealField amplitude : kAmplitudes) {
            EXPECT_NEAR(d.*amplitude / std::sqrt(scale), hundred_watts.*amplitude,
                        1e-14 * std::fabs(hundred_watts.*amplitude))
                << watts;
        }
        for (RealField dissipation : kDissipations) {
            EXPECT_NEAR(d.*dissipation / scale, hundred_watts.*dissipation,
                        1e-14 * hundred_watts.*dissipation)
                << watts;
        }
        EXPECT_NEAR(d.EFF, hundred_watts.EFF, 1e-13 * hundred_watts.EFF) << watts;
    }
}

// Where the losses take nearly all the power, the efficiency keeps only the digits the
// dissipations have beyond their sum: a few roundings of them in double would move it in its
// tenth digit or sooner. The budget in double gives such designs the figures of extended
// precision still, from a plain design to one of a few hundred-millionths of a percent.
TEST(PowerBudget, DoubleKeepsTheDigitsOfAnEfficiencyTheLossesNearlyCancel) {
    const struct {
        double rin, xin, watts;
    } cases[] = {{20, 30, 100}, {1e30, -1e30, 100}, {1e30, -1e5, 1e-30}};
    for (const auto& c : cases) {
        DesignState extended = full_example;
        extended.RIN = c.rin;
        extended.XIN = c.xin;
        extended.WATTS = c.watts;
        extended.AA = 1.000001;
        extended.CMAX = 10000;
        DesignState in_double = extended;
        in_double.budget_arithmetic = BudgetArithmetic::DoubleWhereOrdinary;
        extended.calculate();
        in_double.calculate();
        EXPECT_NEAR(in_double.EFF, extended.EFF, 1e-13 * std::fabs(extended.EFF)) << c.xin;
        EXPECT_NEAR(in_double.WL, extended.WL, 1e-14 * std::fabs(extended.WL)) << c.xin;
    }
}

}  // namespace
