// The lossless and the lossy T-match with their capacitor-limit scans.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "engine/design_state.hpp"
#include "tests/engine_test_support.hpp"
#include "tests/example_designs.hpp"

namespace {

// Runs the lossless and the lossy T-match on fixed designs and compares them with printed digits,
// exact values of A and, for the lossless one, an independent impedance calculation. TMATCH1()
// starts at AA and raises A by 0.1 percent per pass until both capacitances are below CMAX, or
// ends where that cannot help. calculate() takes RQ and RP from its result, then TMATCH2() scans
// again from AA. The final A thus tells how many passes ran, so the tables carry a pass count
// beside the digits.
struct MatchCase {
    const char* name;
    DesignState design;
    int passes;
    std::vector<Printed> expected;
};

// CMAX bounds the capacitances from above only, so a negative C2 of -1505.47 passes a limit of
// 1000 at once. With a limit of 100 the same load needs 1973 passes: X2 turns capacitive on the
// way, and C2 then has to come down from large positive values to 99.9649, long after C1 fits. The
// scan may carry A well past 20, as the 175.6366 below shows.
TEST(LosslessMatch, ReproducesTheWorkedDesigns) {
    // The first row by hand: XL = A * sqrt(RG * RIN) = 1.5 * 50 = 75, QQ = sqrt(1.5 * 1.5 - 1) =
    // 1.118034, X1 = -(XL + RG * QQ) = -(75 + 55.9017) = -130.9017, and C1 = 1e6 / (43.98230 *
    // 130.9017) = 173.691.
    const MatchCase cases[] = {
        {"no limit active",
         resistive_load,
         1,
         {{"A", "1.5"},
          {"OMEGA", "43.98230"},
          {"XL", "75.00000"},
          {"QQ", "1.118034"},
          {"X1", "-130.9017"},
          {"X2", "-130.9017"},
          {"C1", "173.691"},
          {"C2", "173.691"},
          {"L", "1.70523"}}},
        {"limit active",
         capacitor_limited,
         465,
         {{"A", "2.385081"},
          {"XL", "119.2541"},
          {"X1", "-227.5201"},
          {"X2", "-227.5201"},
          {"C1", "99.9315"},
          {"C2", "99.9315"},
          {"L", "2.71141"}}},
        // The pass before the one that ends the scan above: C1 still above the limit.
        {"one pass short of the limit",
         with_parameter(resistive_load, &DesignState::AA, working_a_on_pass(1.5, 464)),
         1,
         {{"C1", "100.0416"}, {"C2", "100.0416"}}},
        {"negative capacitor accepted",
         negative_c2,
         1,
         {{"C1", "440.049"}, {"X2", "30.2052"}, {"C2", "-1505.47"}, {"L", "2.15697"}}},
        {"C1 governs while C2 is negative",
         with_parameter(negative_c2, &DesignState::CMAX, 300),
         299,
         {{"A", "2.020442"}, {"C1", "299.809"}, {"X2", "0.99571"}, {"C2", "-45668.6"}}},
        {"X2 changes sign during the scan",
         with_parameter(negative_c2, &DesignState::CMAX, 100),
         1973,
         {{"A", "10.76693"}, {"C1", "51.8800"}, {"C2", "99.9649"}, {"L", "15.4826"}}},
        {"lowest accepted A",
         with_parameter(resistive_load, &DesignState::AA, 1.000001),
         1,
         {{"QQ", "0.00141421"},
          {"XL", "50.00005"},
          {"C1", "454.086"},
          {"C2", "454.086"},
          {"L", "1.13682"}}},
        {"smallest capacitor limit",
         {.F = 7, .RG = 30, .RIN = 1, .XIN = 0, .AA = 1.000001, .CMAX = 20},
         5172,
         {{"A", "175.6366"}, {"C1", "3.64891"}, {"C2", "19.9857"}, {"L", "21.8725"}}},
        {"negative frequency",
         with_parameter(resistive_load, &DesignState::F, -7),
         1,
         {{"C1", "-173.691"}, {"C2", "-173.691"}, {"L", "-1.70523"}}},
        {"high-resistance load", low_efficiency, 1, {{"X1", "-45720.11"}}},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState d = c.design;
        d.TMATCH1();
        // Exact equality pins the pass count: one pass more or less changes A by 0.1 percent.
        EXPECT_EQ(d.A, working_a_on_pass(d.AA, c.passes));
        expect_printed(d, c.expected);
    }
}

// The input impedance of the lossless T closed by the load, in complex arithmetic:
// C1 in series with (coil in parallel with (C2 in series with the load)).
std::complex<double> lossless_input_impedance(const DesignState& d) {
    using Z = std::complex<double>;
    const Z load_branch = Z{d.RIN, d.XIN} + Z{0, d.X2};
    const Z coil{0, d.XL};
    // For 50 ohms into 50 ohms with A = 1.5 the parallel part comes to 50 + j130.9, and X1 =
    // -130.9 cancels the reactance.
    return Z{0, d.X1} + coil * load_branch / (coil + load_branch);
}

TEST(LosslessMatch, PresentsExactlyRGAtTheInputForEveryA) {
    const DesignState designs[] = {
        full_example,
        negative_c2,                                           // C2 negative
        with_parameter(negative_c2, &DesignState::CMAX, 100),  // limit active
        {.F = 7, .RG = 30, .RIN = 1, .XIN = 0, .AA = 1.000001, .CMAX = 20},
        {.F = 14, .RG = 75, .RIN = 600, .XIN = 250, .AA = 20, .CMAX = 50},
    };
    for (DesignState d : designs) {
        d.TMATCH1();
        const std::complex<double> z = lossless_input_impedance(d);
        // Both tolerances scale with RG, because the expected reactance of 0 offers no scale of
        // its own.
        EXPECT_NEAR(z.real(), d.RG, 1e-9 * d.RG) << "RIN " << d.RIN << " XIN " << d.XIN;
        EXPECT_NEAR(z.imag(), 0, 1e-9 * d.RG) << "RIN " << d.RIN << " XIN " << d.XIN;
    }
}

TEST(LosslessMatch, ACapacitanceEqualToTheLimitDoesNotMeetIt) {
    DesignState d = full_example;
    d.TMATCH1();
    // C2 (about 227.8) must be the larger one here; otherwise C1 (about 220.0) would decide when
    // the scan ends, and the equality set up below would test nothing.
    ASSERT_GT(d.C2, d.C1);
    d.CMAX = d.C2;  // the first pass's C2, exactly
    d.TMATCH1();
    EXPECT_EQ(d.A, working_a_on_pass(d.AA, 2));
}

TEST(LosslessMatch, ZeroFrequencyEndsTheScanAtOnce) {
    DesignState d = with_parameter(resistive_load, &DesignState::F, 0);
    d.TMATCH1();
    // Dividing by an OMEGA of 0 makes the capacitances infinite whatever A is, so more passes
    // could not bring them below the limit.
    EXPECT_EQ(d.A, d.AA);
    EXPECT_EQ(d.C1, INFINITY);
    EXPECT_TRUE(std::isinf(d.C2));
    EXPECT_TRUE(std::isinf(d.L));
    EXPECT_TRUE(rounds_to(d.X1, "-130.9017"));  // the reactances do not depend on F
}

// With A = 1.25 (QQ = 0.75) the lossless C2 arm of 50 ohms into 50 - j100 has a reactance of
// exactly 0 on the first pass, so C2 is infinite there; the next passes have a capacitance
// again and the scan goes on to the design that fits.
TEST(LosslessMatch, AnArmOfZeroReactanceOnOnePassDoesNotEndTheScan) {
    // By hand: XL = 1.25 * 50 = 62.5 and RIN * QQ = 37.5, so X2 = -(62.5 + 37.5 - 100) = 0. X1 is
    // -100, which makes C1 about 227.4, above the limit of 200.
    constexpr DesignState zero_arm_on_first_pass{.F = 7,
                                                 .RG = 50,
                                                 .RIN = 50,
                                                 .XIN = -100,
                                                 .AA = 1.25,
                                                 .QL = 200,
                                                 .QC = 1500,
                                                 .CMAX = 200,
                                                 .WATTS = 100};
    // The wide limit stops the scan on its first pass, so that the values there can be checked
    // before the real limit is applied.
    DesignState first_pass = with_parameter(zero_arm_on_first_pass, &DesignState::CMAX, 1e6);
    first_pass.TMATCH1();
    ASSERT_EQ(first_pass.X2, 0);
    ASSERT_TRUE(std::isinf(first_pass.C2));
    ASSERT_GE(first_pass.C1, 200);

    DesignState d = zero_arm_on_first_pass;
    d.TMATCH1();
    EXPECT_GT(d.A, d.AA);
    EXPECT_LT(d.C1, d.CMAX);
    EXPECT_TRUE(std::isfinite(d.C2) && d.C2 < d.CMAX) << d.C2;
    d.calculate();
    EXPECT_TRUE(d.faults.empty());
}

TEST(LosslessMatch, ScanThatCannotMeetTheLimitEnds) {
    const DesignState designs[] = {
        // A would have to reach some 1e60: far beyond any accepted frequency.
        with_parameter(resistive_load, &DesignState::F, 1e-60),
        // No capacitance is below a limit that is not a number.
        with_parameter(resistive_load, &DesignState::CMAX, NAN),
    };
    for (DesignState d : designs) {
        d.TMATCH1();
        // Written as a negation because a comparison with NaN is false: asking for C1 >= CMAX
        // instead would fail for the NaN limit.
        EXPECT_FALSE(d.C1 < d.CMAX && d.C2 < d.CMAX) << "F " << d.F << " CMAX " << d.CMAX;
        EXPECT_TRUE(std::isfinite(d.A) && d.A > d.AA) << "F " << d.F << " CMAX " << d.CMAX;
    }
}

TEST(LossyMatch, ReproducesTheWorkedDesigns) {
    // RQ is RG less the C1 loss of the lossless design, |X1| / QC: 50 - 130.9017 / 1500 =
    // 49.91273, and with the 100 pF limit 50 - 227.5201 / 1500 = 49.84832. That limited design
    // also shows the scan restarting at AA, since its A of 2.361361 is below the lossless
    // 2.385081. At very high Q, RP tends to RIN and XP to -XIN.
    const MatchCase cases[] = {
        {"one pass",
         resistive_load,
         1,
         {{"OMEGA", "43.98230"},
          {"RQ", "49.91273"},
          {"RP", "51.15181"},
          {"XP", "-0.959649"},
          {"XL", "75.79271"},
          {"QQ", "1.118034"},
          {"X1", "-131.5968"},
          {"C1", "172.773"},
          {"X2", "-133.9418"},
          {"C2", "169.748"},
          {"L", "1.72325"}}},
        {"fresh scan from AA",
         capacitor_limited,
         455,
         {{"RQ", "49.84832"},
          {"RP", "52.45585"},
          {"XP", "-1.078159"},
          {"A", "2.361361"},
          {"C1", "99.9917"},
          {"C2", "97.1479"},
          {"L", "2.74541"}}},
        {"very high Q",
         very_high_q(resistive_load),
         1,
         {{"C1", "173.6908"}, {"C2", "173.6907"}, {"L", "1.70523"}}},
        {"very high Q, reactive load",
         very_high_q(full_example),
         1,
         {{"RQ", "49.99999"}, {"RP", "20.00003"}, {"XP", "-30.00001"}}},
        {"negative RQ",
         low_efficiency,
         1,
         {{"RQ", "-407.201"},
          {"RP", "1008407"},
          {"XL", "405277.5"},
          {"C1", "0.0572499"},
          {"C2", "0.00106990"},
          {"L", "9214.56"}}},
        {"negative RP", negative_input_resistance, 1, {{"RP", "-3.11349"}, {"C2", "-57.8279"}}},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState d = c.design;
        // The whole calculation runs here because TMATCH2() needs the OMEGA, RQ and RP that
        // earlier steps leave behind.
        d.calculate();
        EXPECT_EQ(d.A, working_a_on_pass(d.AA, c.passes));
        expect_printed(d, c.expected);
    }
}

// The boundary belongs to 'B': a product of exactly 2 gets it in either order of the factors,
// while 1.9999999, zero and negative products get 'A'.
TEST(LossyMatch, FlagsAProductOfTerminationsBelowTwo) {
    const struct {
        double RQ, RP;
        char FLAG;
    } cases[] = {
        {49.91273, 51.15181, 'B'}, {1, 2, 'B'},  {2, 1, 'B'},
        {1, 1.9999999, 'A'},       {0, 50, 'A'}, {-407.201, 1008407, 'A'},
        {50, -3.11349, 'A'},
    };
    for (const auto& c : cases) {
        DesignState d{.AA = 1.5, .CMAX = 1000};
        // Setting the inputs of TMATCH2() directly allows products right at the boundary, which
        // would be hard to reach through a real design.
        d.OMEGA = 43.98230;
        d.RQ = c.RQ;
        d.RP = c.RP;
        d.TMATCH2();
        EXPECT_EQ(d.FLAG, c.FLAG) << "RQ " << c.RQ << " RP " << c.RP;
    }
}

TEST(LossyMatch, FlagFollowsTheProductOfTheModifiedTerminations) {
    const struct {
        DesignState design;
        const char* product;
        char FLAG;
    } cases[] = {
        {resistive_load, "2553.126", 'B'},
        {negative_input_resistance, "-71.3364", 'A'},
    };
    for (const auto& c : cases) {
        DesignState d = c.design;
        d.calculate();
        // Checking the product first ties the flag to its cause: 49.91273 * 51.15181 = 2553.126 is
        // far above 2, and a negative RP takes the other design below it.
        EXPECT_TRUE(rounds_to(d.RQ * d.RP, c.product));
        EXPECT_EQ(d.FLAG, c.FLAG) << "product " << c.product;
    }
}

}  // namespace
