// Complex ladder analysis of the T: series arm, shunt arm, series arm, load.

#include "engine/exact_circuit.hpp"

#include <cmath>
#include <limits>

#include "engine/number_format.hpp"

namespace {

using Complex = std::complex<double>;

bool is_infinite(Complex z) {
    return std::isinf(z.real()) || std::isinf(z.imag());
}

}  // namespace

namespace {

// The ladder with 1 A rms into its input: the impedance of each arm, the input impedance, and
// the junction voltage, which is the junction's impedance to the common line.
struct Ladder {
    Complex input_arm, shunt_arm, output_arm, load;
    Complex output_branch;  // the output arm and the load in series
    Complex junction;       // the shunt arm in parallel with the output branch
    Complex input_impedance;
};

Ladder solve_ladder(const TeeEnds& ends, const TeeNetwork& network) {
    Ladder ladder;
    ladder.input_arm = realised_arm(network.x1_ohm, ends.coil_q, ends.capacitor_q);
    ladder.shunt_arm = realised_arm(network.xl_ohm, ends.coil_q, ends.capacitor_q);
    ladder.output_arm = realised_arm(network.x2_ohm, ends.coil_q, ends.capacitor_q);
    ladder.load = ends.load_ohm;
    ladder.output_branch = ladder.output_arm + ladder.load;
    ladder.junction = in_parallel(ladder.shunt_arm, ladder.output_branch);
    ladder.input_impedance = ladder.input_arm + ladder.junction;
    return ladder;
}

// The current through a branch of impedance `branch` with `voltage` across it; none through an
// open arm.
Complex current_through(Complex voltage, Complex branch) {
    return is_infinite(branch) ? Complex{0} : voltage / branch;
}

// The figures of a solved ladder.
ExactAnalysis analysis_of(const TeeEnds& ends, const Ladder& ladder) {
    // With 1 A rms into the network, the junction voltage is `junction` volts and the
    // output branch carries junction / output_branch.
    const double input_power = ladder.input_impedance.real();
    const double load_power =
        std::norm(ladder.junction / ladder.output_branch) * ends.load_ohm.real();
    return {ladder.input_impedance, swr_against(ladder.input_impedance, ends.rg_ohm),
            100 * load_power / input_power};
}

// What the parts of a solved ladder carry with the power of `ends` fed in.
PowerBudget stresses_of(const TeeEnds& ends, const Ladder& ladder) {
    // The input current that makes the power flow into the input resistance; the ladder's 1 A
    // figures scale by it.
    const double input_current = std::sqrt(ends.power_w / ladder.input_impedance.real());
    const Complex junction_voltage = input_current * ladder.junction;
    const double coil_current = std::abs(current_through(junction_voltage, ladder.shunt_arm));
    const double output_current = std::abs(current_through(junction_voltage, ladder.output_branch));
    const double peak = std::sqrt(2.0);
    return {.i_in_rms_a = input_current,
            .i_coil_rms_a = coil_current,
            .i_out_rms_a = output_current,
            .v_in_rms_v = input_current * std::abs(ladder.input_impedance),
            .v_coil_rms_v = std::abs(junction_voltage),
            .v_out_rms_v = output_current * std::abs(ladder.load),
            .v_c1_pk_v = peak * input_current * std::abs(ladder.input_arm),
            .v_c2_pk_v = peak * output_current * std::abs(ladder.output_arm),
            .loss_c1_w = input_current * input_current * ladder.input_arm.real(),
            .loss_c2_w = output_current * output_current * ladder.output_arm.real(),
            .loss_coil_w = coil_current * coil_current * ladder.shunt_arm.real()};
}

}  // namespace

TeeEnds ends_of(const DesignState& design) {
    return {.rg_ohm = design.RG,
            .load_ohm = {design.RIN, design.XIN},
            .coil_q = design.QL,
            .capacitor_q = design.QC,
            .power_w = design.WATTS};
}

Complex realised_arm(double reactance, double coil_q, double capacitor_q) {
    const double q = reactance < 0 ? capacitor_q : coil_q;
    return {std::fabs(reactance) / q, reactance};
}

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

ExactAnalysis analyse_exactly(const TeeEnds& ends, const TeeNetwork& network) {
    return analysis_of(ends, solve_ladder(ends, network));
}

PowerBudget carried_by_parts(const TeeEnds& ends, const TeeNetwork& network) {
    return stresses_of(ends, solve_ladder(ends, network));
}

ExactCheck check_exactly(const TeeEnds& ends, const TeeNetwork& network) {
    // One solution of the network as designed gives both its figures and its parts' stresses.
    const Ladder computed = solve_ladder(ends, network);
    const TeeNetwork shown = TeeNetwork::of_parts(
        network.omega_mrad_s, shown_value(network.c1_pf, kShownPartPlaces.capacitance_pf),
        shown_value(network.c2_pf, kShownPartPlaces.capacitance_pf),
        shown_value(network.l_uh, kShownPartPlaces.inductance_uh));
    return {analysis_of(ends, computed), analyse_exactly(ends, shown).swr,
            stresses_of(ends, computed)};
}
