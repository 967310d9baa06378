// The design method's values as the planner takes them, against the design state the screens
// show: every figure the same double, for designs that compute cleanly and for each fault.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/design_state.hpp"
#include "engine/method_design.hpp"
#include "engine/tee_network.hpp"
#include "tests/example_designs.hpp"

namespace {

// The same double, or both not a number.
testing::AssertionResult same(double a, double b) {
    if (a == b || (std::isnan(a) && std::isnan(b))) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << a << " against " << b;
}

const struct {
    const char* name;
    DesignState design;
} kDesigns[] = {
    {"standard example", full_example},
    {"C2 an inductor", negative_c2},
    {"capacitor limit", capacitor_limited},
    {"lossy", low_efficiency},
    {"negative input resistance", negative_input_resistance},
    {"negative efficiency", negative_efficiency},
    {"zero frequency", with_parameter(full_example, &DesignState::F, 0)},
    {"no power", with_parameter(full_example, &DesignState::WATTS, -5)},
};

}  // namespace

TEST(MethodDesign, HoldsEveryFigureOfTheDesignState) {
    for (const auto& [name, parameters] : kDesigns) {
        DesignState d = parameters;
        d.apply_bounds();
        d.calculate();
        const MethodDesign m = method_design(d);
        const TeeNetwork& n = m.network;
        const struct {
            const char* field;
            double ours, screens;
        } figures[] = {
            {"RIN", m.designed_load_ohm.real(), d.RIN},
            {"XIN", m.designed_load_ohm.imag(), d.XIN},
            {"A", m.a, d.A},
            {"OMEGA", n.omega_mrad_s, d.OMEGA},
            {"X1", n.x1_ohm, d.X1},
            {"XL", n.xl_ohm, d.XL},
            {"X2", n.x2_ohm, d.X2},
            {"C1", n.c1_pf, d.C1},
            {"C2", n.c2_pf, d.C2},
            {"L", n.l_uh, d.L},
            {"RS3", m.input_image_ohm.real(), d.RS3},
            {"XS3", m.input_image_ohm.imag(), d.XS3},
            {"RS4", m.output_image_ohm.real(), d.RS4},
            {"XS4", m.output_image_ohm.imag(), d.XS4},
            {"EFF", m.efficiency_pct, d.EFF},
            {"AN", m.phase_deg.value(), d.AN},
        };
        for (const auto& f : figures) {
            EXPECT_TRUE(same(f.ours, f.screens)) << name << ": " << f.field;
        }
        EXPECT_EQ(m.very_low_efficiency, d.FLAG == 'A') << name;
        EXPECT_EQ(m.faults, d.faults) << name;

        // The budget means nothing without a real input current.
        ASSERT_EQ(m.budget.has_value(), d.RS3 > 0) << name;
        if (!m.budget) {
            continue;
        }
        const PowerBudget& b = *m.budget;
        const struct {
            const char* field;
            double ours, screens;
        } budget[] = {
            {"IIN", b.i_in_rms_a, d.IIN},       {"ICOIL", b.i_coil_rms_a, d.ICOIL},
            {"IOUT", b.i_out_rms_a, d.IOUT},    {"VIN", b.v_in_rms_v, d.VIN},
            {"VCOIL", b.v_coil_rms_v, d.VCOIL}, {"VOUT", b.v_out_rms_v, d.VOUT},
            {"V1", b.v_c1_pk_v, d.V1},          {"V2", b.v_c2_pk_v, d.V2},
            {"WC1", b.loss_c1_w, d.WC1},        {"WC2", b.loss_c2_w, d.WC2},
            {"WL", b.loss_coil_w, d.WL},
        };
        for (const auto& f : budget) {
            EXPECT_TRUE(same(f.ours, f.screens)) << name << ": " << f.field;
        }
    }
}

// Parts set to a capacitance and an inductance at 2 pi 7 Mrad/s: a capacitor's reactance is
// -1 / (omega C), a coil's omega L.
TEST(TeeNetwork, PartsGiveTheirReactancesAtTheirAngularFrequency) {
    const double omega_mrad_s = 2 * 3.141592653589793 * 7;
    const TeeNetwork n = TeeNetwork::of_parts(omega_mrad_s, 220, -150, 1.1);
    EXPECT_NEAR(n.x1_ohm, -1 / (omega_mrad_s * 1e6 * 220e-12), 1e-12);
    EXPECT_NEAR(n.xl_ohm, omega_mrad_s * 1e6 * 1.1e-6, 1e-12);
    EXPECT_GT(n.x2_ohm, 0);  // a negative capacitance is an inductor
    const TeeNetwork back = TeeNetwork::of_reactances(omega_mrad_s, n.x1_ohm, n.xl_ohm, n.x2_ohm);
    EXPECT_NEAR(back.c1_pf, 220, 1e-12);
    EXPECT_NEAR(back.l_uh, 1.1, 1e-14);
    EXPECT_NEAR(back.c2_pf, -150, 1e-12);
}
