// Complex ladder analysis of the T: series arm, shunt arm, series arm, load.

#include "engine/exact_circuit.hpp"

#include <cmath>
#include <limits>

#include "engine/number_format.hpp"

namespace {

using Complex = std::complex<double>;

// A reactance realised as a real part with its series loss resistance.
Complex realised_arm(double reactance, double coil_q, double capacitor_q) {
    const double q = reactance < 0 ? capacitor_q : coil_q;
    return {std::fabs(reactance) / q, reactance};
}

bool is_infinite(Complex z) {
    return std::isinf(z.real()) || std::isinf(z.imag());
}

// Two impedances in parallel; one of infinite reactance, such as a capacitor set to 0 pF, is
// an open circuit and leaves the other.
Complex in_parallel(Complex a, Complex b) {
    if (is_infinite(a)) {
        return b;
    }
    if (is_infinite(b)) {
        return a;
    }
    return a * b / (a + b);
}

// Capacitances in pF and inductances in uH against reactances in ohm at OMEGA in Mrad/s.
double capacitor_reactance(double omega, double picofarads) {
    return -1000000 / (omega * picofarads);
}

}  // namespace

double efficiency_loss_db(double efficiency_pct) {
    return 10 * std::log10(100 / efficiency_pct);
}

double swr_against(Complex impedance, double reference_resistance) {
    // An open circuit reflects everything, as G tends to 1.
    if (is_infinite(impedance)) {
        return std::numeric_limits<double>::infinity();
    }
    const double reflection =
        std::abs((impedance - reference_resistance) / (impedance + reference_resistance));
    if (std::isnan(reflection)) {
        return reflection;
    }
    if (reflection >= 1) {
        return std::numeric_limits<double>::infinity();
    }
    return (1 + reflection) / (1 - reflection);
}

ExactAnalysis analyse_exactly(const DesignState& design, const NetworkReactances& arms) {
    const Complex load{design.RIN, design.XIN};
    const Complex input_arm = realised_arm(arms.X1, design.QL, design.QC);
    const Complex shunt_arm = realised_arm(arms.XL, design.QL, design.QC);
    const Complex output_branch = realised_arm(arms.X2, design.QL, design.QC) + load;
    const Complex junction = in_parallel(shunt_arm, output_branch);
    const Complex input_impedance = input_arm + junction;

    // With 1 A rms into the network, the junction voltage is `junction` volts and the
    // output branch carries junction / output_branch.
    const double input_power = input_impedance.real();
    const double load_power = std::norm(junction / output_branch) * design.RIN;
    return {input_impedance, swr_against(input_impedance, design.RG),
            100 * load_power / input_power};
}

ExactCheck check_exactly(const DesignState& design) {
    const ExactAnalysis computed = analyse_exactly(design, {design.X1, design.XL, design.X2});
    const NetworkReactances shown{capacitor_reactance(design.OMEGA, shown_value(design.C1, 1)),
                                  design.OMEGA * shown_value(design.L, 2),
                                  capacitor_reactance(design.OMEGA, shown_value(design.C2, 1))};
    return {computed, analyse_exactly(design, shown).swr};
}
