// Complex ladder analysis of the T: series arm, shunt arm, series arm, load.

#include "engine/exact_circuit.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/number_format.hpp"

namespace {

using Complex = std::complex<double>;

// A reactance realised as a real part with its series loss resistance.
Complex realised_arm(double reactance, double coil_q, double capacitor_q) {
    const double q = reactance < 0 ? capacitor_q : coil_q;
    return {std::fabs(reactance) / q, reactance};
}

// A value as the results panel writes it, read back: what the user sets the part to.
double as_shown(double value, int decimals) {
    const std::string text = format_number(value, 0, decimals);
    const std::size_t first = text.find_first_not_of(' ');  // the exponent form has a blank
    double shown = std::numeric_limits<double>::quiet_NaN();
    if (first != std::string::npos) {
        std::from_chars(text.data() + first, text.data() + text.size(), shown);
    }
    return shown;
}

// Capacitances in pF and inductances in uH against reactances in ohm at OMEGA in Mrad/s.
double capacitor_reactance(double omega, double picofarads) {
    return -1000000 / (omega * picofarads);
}

}  // namespace

double swr_against(Complex impedance, double reference_resistance) {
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
    const Complex junction = shunt_arm * output_branch / (shunt_arm + output_branch);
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
    const NetworkReactances shown{capacitor_reactance(design.OMEGA, as_shown(design.C1, 1)),
                                  design.OMEGA * as_shown(design.L, 2),
                                  capacitor_reactance(design.OMEGA, as_shown(design.C2, 1))};
    return {computed, analyse_exactly(design, shown).swr};
}
