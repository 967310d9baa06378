// The exact analysis of the built network against ngspice's AC analysis of the same circuit,
// with what each part carries at the design's power, the standard example's true figures, the SWR
// of the parts as shown, and the SWR rule itself.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include "engine/design_state.hpp"
#include "engine/exact_circuit.hpp"
#include "engine/method_design.hpp"
#include "engine/tee_network.hpp"
#include "tests/example_designs.hpp"
#include "tests/ngspice_ac.hpp"

namespace {

using Complex = std::complex<double>;

DesignState computed(DesignState design) {
    design.apply_bounds();
    design.calculate();
    return design;
}

// The three reactances of a network, ohm, signed (inductive positive).
struct Arms {
    double X1;
    double XL;
    double X2;
};

// The network of those reactances; its parts do not enter the analysis.
TeeNetwork network_of(const Arms& arms) {
    return TeeNetwork::of_reactances(1, arms.X1, arms.XL, arms.X2);
}

// The exact check of a computed design's network.
ExactCheck check_of(const DesignState& d) {
    return check_exactly(ends_of(d), method_design(d).network);
}

// The netlist of one reactance between two nodes at angular frequency `omega` (rad/s), as the
// part it stands for: a capacitor for a negative reactance, an inductor for a positive one, in
// series with its loss resistance (none when `loss` is zero).
void add_part(std::vector<std::string>& netlist, const std::string& name, const std::string& from,
              const std::string& to, double reactance, double loss, double omega) {
    std::string reactive_from = from;
    if (loss != 0) {
        reactive_from = name + "_loss";
        netlist.push_back("R" + name + ' ' + from + ' ' + reactive_from + ' ' + spice_number(loss));
    }
    if (reactance < 0) {
        netlist.push_back("C" + name + ' ' + reactive_from + ' ' + to + ' ' +
                          spice_number(-1 / (omega * reactance)));
    } else {
        netlist.push_back("L" + name + ' ' + reactive_from + ' ' + to + ' ' +
                          spice_number(reactance / omega));
    }
}

// A series arm or the shunt coil, realised with the loss its part has at the design's Q.
void add_arm(std::vector<std::string>& netlist, const std::string& name, const std::string& from,
             const std::string& to, double reactance, const DesignState& d) {
    const double loss = std::fabs(reactance) / (reactance < 0 ? d.QC : d.QL);
    add_part(netlist, name, from, to, reactance, loss, d.OMEGA * 1e6);
}

struct SpiceFigures {
    Complex input_impedance;
    double efficiency_pct;
};

// The T with the given arm reactances into RIN + jXIN, fed with 1 A into node in; the arms'
// loss resistances end at nodes 1_loss, coil_loss and 2_loss, and RIN lies between nodes out
// and load (out and 0 for a resistive load).
std::vector<std::string> t_network(const DesignState& d, const Arms& arms) {
    std::vector<std::string> netlist{"Ifeed 0 in AC 1"};
    add_arm(netlist, "1", "in", "junction", arms.X1, d);
    add_arm(netlist, "coil", "junction", "0", arms.XL, d);
    add_arm(netlist, "2", "junction", "out", arms.X2, d);
    if (d.XIN == 0) {
        netlist.push_back("Rload out 0 " + spice_number(d.RIN));
    } else {
        netlist.push_back("Rload out load " + spice_number(d.RIN));
        add_part(netlist, "load", "load", "0", d.XIN, 0, d.OMEGA * 1e6);
    }
    return netlist;
}

// The input voltage is the input impedance, and the load's power is that of RIN.
SpiceFigures spice_figures(const DesignState& d, const Arms& arms) {
    std::vector<std::string> nodes{"in", "out"};
    if (d.XIN != 0) {
        nodes.push_back("load");
    }
    const NgspiceResult spice = ngspice_ac(t_network(d, arms), d.F * 1e6, nodes);
    const Complex input = spice.voltages.at("in");
    const Complex across_load =
        spice.voltages.at("out") - (d.XIN == 0 ? Complex{0} : spice.voltages.at("load"));
    return {input, 100 * std::norm(across_load) / d.RIN / input.real()};
}

double relative_difference(Complex actual, Complex expected) {
    return std::abs(actual - expected) / std::abs(expected);
}

struct NamedDesign {
    const char* name;
    DesignState design;
};

const NamedDesign spice_designs[] = {
    {"standard example", full_example},
    {"C2 an inductor", negative_c2},
    {"resistive load at the capacitor limit", capacitor_limited},
    {"capacitive load at 14.2 MHz",
     {.F = 14.2,
      .RG = 50,
      .RIN = 150,
      .XIN = -75,
      .AA = 2,
      .QL = 120,
      .QC = 800,
      .CMAX = 500,
      .WATTS = 100}},
    {"lossy, 0.6 percent", low_efficiency},
    {"C2 an inductor, negative input resistance", negative_input_resistance},
};

TEST(ExactCircuit, AgreesWithAnIndependentAcAnalysisOfTheSameCircuit) {
    REQUIRE_NGSPICE();
    for (const NamedDesign& named : spice_designs) {
        const DesignState d = computed(named.design);
        const ExactAnalysis exact = check_of(d).design;
        const SpiceFigures spice = spice_figures(d, {d.X1, d.XL, d.X2});
        EXPECT_LT(relative_difference(exact.input_impedance, spice.input_impedance), 1e-6)
            << named.name << ": " << exact.input_impedance << " against " << spice.input_impedance;
        EXPECT_LT(std::fabs(exact.efficiency_pct - spice.efficiency_pct) / spice.efficiency_pct,
                  1e-6)
            << named.name << ": " << exact.efficiency_pct << " against " << spice.efficiency_pct;
        EXPECT_DOUBLE_EQ(exact.swr, swr_against(exact.input_impedance, d.RG)) << named.name;
    }
}

// The same circuits at WATTS: ngspice's node voltages at 1 A in, scaled by the input current
// that makes WATTS flow in (the circuit is linear), give every part's current (the drop across
// its loss resistance) and voltage.
TEST(ExactCircuit, PartStressesAreThoseOfTheCircuitAtItsPower) {
    REQUIRE_NGSPICE();
    for (const NamedDesign& named : spice_designs) {
        const DesignState d = computed(named.design);
        const Arms arms{d.X1, d.XL, d.X2};
        const PowerBudget ours = check_of(d).stresses;
        const NgspiceResult spice =
            ngspice_ac(t_network(d, arms), d.F * 1e6,
                       {"in", "1_loss", "junction", "coil_loss", "2_loss", "out"});
        const auto v = [&](const char* node) { return spice.voltages.at(node); };
        if (!(v("in").real() > 0)) {
            // No real input current: nothing flows in at WATTS.
            EXPECT_TRUE(std::isnan(ours.i_in_rms_a)) << named.name;
            continue;
        }
        const double scale = std::sqrt(d.WATTS / v("in").real());
        const auto loss = [&](double reactance) {
            return std::fabs(reactance) / (reactance < 0 ? d.QC : d.QL);
        };
        const double input_current = scale * std::abs(v("in") - v("1_loss")) / loss(arms.X1);
        const double coil_current =
            scale * std::abs(v("junction") - v("coil_loss")) / loss(arms.XL);
        const double output_current = scale * std::abs(v("junction") - v("2_loss")) / loss(arms.X2);
        const struct {
            const char* name;
            double ours;
            double spice;
        } figures[] = {
            {"IIN", ours.i_in_rms_a, input_current},
            {"ICOIL", ours.i_coil_rms_a, coil_current},
            {"IOUT", ours.i_out_rms_a, output_current},
            {"VIN", ours.v_in_rms_v, scale * std::abs(v("in"))},
            {"VCOIL", ours.v_coil_rms_v, scale * std::abs(v("junction"))},
            {"VOUT", ours.v_out_rms_v, scale * std::abs(v("out"))},
            {"V1", ours.v_c1_pk_v, std::sqrt(2.0) * scale * std::abs(v("in") - v("junction"))},
            {"V2", ours.v_c2_pk_v, std::sqrt(2.0) * scale * std::abs(v("junction") - v("out"))},
            {"WC1", ours.loss_c1_w, input_current * input_current * loss(arms.X1)},
            {"WC2", ours.loss_c2_w, output_current * output_current * loss(arms.X2)},
            {"WL", ours.loss_coil_w, coil_current * coil_current * loss(arms.XL)},
        };
        for (const auto& f : figures) {
            EXPECT_NEAR(f.ours, f.spice, 1e-6 * f.spice) << named.name << ": " << f.name;
        }
    }
}

TEST(ExactCircuit, StandardExampleMatchesAndKeepsTheMethodsEfficiency) {
    const DesignState d = computed(full_example);
    const ExactAnalysis exact = check_of(d).design;
    EXPECT_GE(exact.swr, 1);
    EXPECT_LT(exact.swr, 1.01);
    EXPECT_NEAR(exact.efficiency_pct, d.EFF, 0.1);
}

// The results panel shows 218.7 pF, 224.1 pF and 1.09 uH for the standard example; the SWR of
// the parts set to those is that of a circuit built from them.
TEST(ExactCircuit, ShownSwrIsThatOfThePrintedPartValues) {
    const DesignState d = computed(full_example);
    const double omega = d.OMEGA * 1e6;
    const Arms printed{-1 / (omega * 218.7e-12), omega * 1.09e-6, -1 / (omega * 224.1e-12)};
    const double shown = check_of(d).swr_shown.value();
    EXPECT_NEAR(shown, analyse_exactly(ends_of(d), network_of(printed)).swr, 1e-12);
    EXPECT_GT(shown, check_of(d).design.swr);  // 0.01 uH is a coarse step at 1.09 uH
    REQUIRE_NGSPICE();
    EXPECT_LT(
        std::fabs(shown - swr_against(spice_figures(d, printed).input_impedance, d.RG)) / shown,
        1e-6);
}

// An arm that needs an inductor is shown as a negative capacitance, and set as the inductor of
// that reactance at F.
TEST(ExactCircuit, ShownNegativeCapacitanceIsAnInductor) {
    const DesignState d = computed(negative_c2);
    ASSERT_LT(d.C2, 0);
    const double omega = d.OMEGA * 1e6;
    const double c1_shown = std::round(d.C1 * 10) / 10;
    const double c2_shown = std::round(d.C2 * 10) / 10;
    const double l_shown = std::round(d.L * 100) / 100;
    const Arms printed{-1 / (omega * c1_shown * 1e-12), omega * l_shown * 1e-6,
                       -1 / (omega * c2_shown * 1e-12)};
    EXPECT_GT(printed.X2, 0);
    EXPECT_NEAR(check_of(d).swr_shown.value(), analyse_exactly(ends_of(d), network_of(printed)).swr,
                1e-12);
}

// A load of high reactance needs a C2 below 0.05 pF, shown as 0.0 pF (or -0.0 pF for the
// inductor of a very high reactance): set so, the arm is open, and the transmitter sees C1 and
// the coil alone.
TEST(ExactCircuit, ACapacitorShownAsZeroLeavesItsArmOpen) {
    for (const double load_reactance : {1e6, -1e6}) {
        const DesignState d =
            computed(with_parameter(full_example, &DesignState::XIN, load_reactance));
        ASSERT_EQ(std::fabs(std::round(d.C2 * 10)), 0) << d.C2;
        const double omega = d.OMEGA * 1e6;
        const double x1 = -1 / (omega * std::round(d.C1 * 10) / 10 * 1e-12);
        const double xl = omega * std::round(d.L * 100) / 100 * 1e-6;
        const Complex open_output{-x1 / d.QC + xl / d.QL, x1 + xl};
        EXPECT_NEAR(check_of(d).swr_shown.value(), swr_against(open_output, d.RG), 1e-9)
            << load_reactance;
    }
}

// The design method counts an inductor in a capacitor's arm as a gain and so overstates the
// efficiency; built from real parts the network loses power in every arm.
TEST(ExactCircuit, TrueEfficiencyOfANegativeCapacitorDesignIsBelowTheMethods) {
    const DesignState d = computed(negative_c2);
    const ExactAnalysis exact = check_of(d).design;
    EXPECT_LT(exact.efficiency_pct, d.EFF);
    EXPECT_GT(exact.efficiency_pct, 0);
    EXPECT_LT(exact.efficiency_pct, 100);
}

TEST(ExactCircuit, LosslessPartsPassEveryWattAndMatchExactly) {
    const DesignState d = computed(very_high_q(full_example));
    const ExactAnalysis exact = check_of(d).design;
    EXPECT_NEAR(exact.efficiency_pct, 100, 0.01);
    EXPECT_LT(exact.swr, 1.0001);
}

using Wide = std::complex<long double>;

// The ladder with 1 A into it solved in long double, whose range holds every product on the
// way: the oracle of the input impedance, the SWR and what reaches the coil and the load.
struct WideLadder {
    Wide input;
    long double coil_current;
    long double output_current;
    double swr;
};

WideLadder wide_ladder(Complex load, const Arms& arms, long double ql, long double qc) {
    const auto arm = [&](long double reactance) {
        return Wide{std::fabs(reactance) / (reactance < 0 ? qc : ql), reactance};
    };
    const Wide coil = arm(arms.XL);
    const Wide branch = arm(arms.X2) + Wide{load.real(), load.imag()};
    const Wide junction = coil * branch / (coil + branch);
    const Wide input = arm(arms.X1) + junction;
    const long double reflection = std::abs((input - 50.0L) / (input + 50.0L));
    return {input, std::abs(junction / coil), std::abs(junction / branch),
            static_cast<double>((1 + reflection) / (1 - reflection))};
}

DesignState ends_into(Complex load) {
    DesignState d;
    d.RG = 50;
    d.QL = 200;
    d.QC = 1500;
    d.WATTS = 100;
    d.RIN = load.real();
    d.XIN = load.imag();
    return d;
}

void expect_close(Complex actual, Wide expected, double relative, Complex load) {
    EXPECT_NEAR(actual.real(), static_cast<double>(expected.real()),
                relative * std::fabs(static_cast<double>(expected.real())))
        << load;
    EXPECT_NEAR(actual.imag(), static_cast<double>(expected.imag()),
                relative * std::fabs(static_cast<double>(expected.imag())))
        << load;
}

// Loads far above any arm's impedance: the coil's parallel with the output branch must not
// overflow on the way to an input impedance and an SWR that are ordinary numbers.
TEST(ExactCircuit, HugeLoadsLeaveTheInputImpedanceFinite) {
    const struct {
        Complex load;
        Arms arms;
    } cases[] = {
        {{1e306, 0}, {-2000, 1300, -50}},
        {{1e307, 1e307}, {-45, 95, -45}},
        {{50, 1e308}, {-100, 1e3, -1e4}},
        {{1e12, 1e12}, {-1e-3, 1e300, -1e-3}},  // a coil of practically infinite reactance
    };
    for (const auto& c : cases) {
        const DesignState d = ends_into(c.load);
        const ExactAnalysis exact = analyse_exactly(ends_of(d), network_of(c.arms));
        const WideLadder wide = wide_ladder(c.load, c.arms, d.QL, d.QC);
        expect_close(exact.input_impedance, wide.input, 1e-9, c.load);
        // An SWR far from 1 comes from 1 - |G|, which keeps only the digits |G| has beyond 1.
        EXPECT_NEAR(exact.swr, wide.swr, 1e-9 * wide.swr + 1e-15 * wide.swr * wide.swr) << c.load;
    }
}

// The check of a network, whatever the size of its impedances: those of ordinary size are
// solved by one reciprocal and roots of norms, the others as the ladder solves them, and both
// agree with the long double ladder on either side of where one gives way to the other.
TEST(ExactCircuit, CheckHoldsItsDigitsFromTinyToHugeImpedances) {
    const struct {
        Complex load;
        Arms arms;
    } cases[] = {
        {{50, 20}, {-120, 95, -150}},
        {{5e59, 1e59}, {-2000, 1300, -50}},
        {{2e60, 0}, {-2000, 1300, -50}},
        {{1e62, 1e62}, {-45, 95, -45}},
        {{40, -30}, {-45, 2e-60, -45}},  // a coil of next to no reactance shorts the junction
        {{40, -30}, {-45, 5e-61, -45}},
        {{40, -30}, {-45, 95, -1e61}},  // an output arm next to open
        {{3e-61, 2e-61}, {-45, 95, 45}},
    };
    for (const auto& c : cases) {
        const DesignState d = ends_into(c.load);
        const ExactCheck check = check_exactly(ends_of(d), network_of(c.arms));
        const WideLadder wide = wide_ladder(c.load, c.arms, d.QL, d.QC);
        expect_close(check.design.input_impedance, wide.input, 1e-13, c.load);
        EXPECT_NEAR(check.design.swr, wide.swr, 1e-13 * wide.swr + 1e-15 * wide.swr * wide.swr)
            << c.load;
        const long double input_current = std::sqrt(100 / wide.input.real());
        const auto expected = [&](long double per_ampere) {
            return static_cast<double>(input_current * per_ampere);
        };
        const double coil = expected(wide.coil_current);
        const double output = expected(wide.output_current);
        EXPECT_NEAR(check.stresses.i_coil_rms_a, coil, 1e-13 * coil) << c.load;
        EXPECT_NEAR(check.stresses.i_out_rms_a, output, 1e-13 * output) << c.load;
        const double efficiency = static_cast<double>(
            100 * wide.output_current * wide.output_current * c.load.real() / wide.input.real());
        EXPECT_NEAR(check.design.efficiency_pct, efficiency, 1e-13 * efficiency) << c.load;
    }
}

TEST(ExactCircuit, SwrAgainstTheReference) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        Complex impedance;
        double reference;
        double swr;
    } cases[] = {
        {{50, 0}, 50, 1},
        {{100, 0}, 50, 2},
        {{25, 0}, 50, 2},
        {{50, 50}, 50, 2.618033988749895},  // |G| = 1 / sqrt(5)
        {{0, 30}, 50, inf},
        {{0, 0}, 50, inf},
        {{-10, 5}, 50, inf},
        {{-50, 0}, 50, inf},  // an active load reflects more than it receives
        {{1e300, 0}, 50, inf},
        {{inf, 0}, 50, inf},
        {{1, -inf}, 50, inf},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(swr_against(c.impedance, c.reference), c.swr) << c.impedance;
    }
    EXPECT_TRUE(std::isnan(swr_against({NAN, 0}, 50)));
    EXPECT_TRUE(std::isnan(swr_against({50, NAN}, 50)));
}

}  // namespace
