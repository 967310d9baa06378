// Complex ladder analysis of the T: series arm, shunt arm, series arm, load.

#include "engine/exact_circuit.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/number_format.hpp"

namespace {

using Complex = std::complex<double>;

bool is_infinite(Complex z) {
    return std::isinf(z.real()) || std::isinf(z.imag());
}

// (1 + |G|) / (1 - |G|); infinite from |G| = 1 on, not a number for a |G| that is not one.
double swr_of_reflection(double reflection) {
    if (reflection >= 1) {
        return std::numeric_limits<double>::infinity();
    }
    return (1 + reflection) / (1 - reflection);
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

// The same ladder solved as a current divider. The current into the junction splits between
// the shunt arm and the output branch in the inverse ratio of their impedances: with
// S = shunt + output branch, the loop they make, the shunt carries branch / S of it and the
// output branch shunt / S, and the junction is shunt * branch / S. One reciprocal of S gives
// every figure, and each magnitude is the root of a norm. Both are as exact as the ladder's
// quotients while every impedance lies within kModerate of 1 ohm and above its inverse: no
// square on the way then overflows or loses digits below the smallest normal number.
constexpr double kModerate = 1e60;

bool moderate(Complex z) {
    const double larger = std::max(std::fabs(z.real()), std::fabs(z.imag()));
    return larger >= 1 / kModerate && larger <= kModerate;  // false for a part not a number
}

struct Divider {
    Complex input_arm, shunt_arm, output_arm, load, branch, input_impedance;
    double inverse_loop_norm;  // 1 / |S|^2
};

// The divider of `network` between `ends`; none where an impedance on the way is not moderate.
std::optional<Divider> divider_of(const TeeEnds& ends, const TeeNetwork& network) {
    Divider d;
    d.input_arm = realised_arm(network.x1_ohm, ends.coil_q, ends.capacitor_q);
    d.shunt_arm = realised_arm(network.xl_ohm, ends.coil_q, ends.capacitor_q);
    d.output_arm = realised_arm(network.x2_ohm, ends.coil_q, ends.capacitor_q);
    d.load = ends.load_ohm;
    d.branch = d.output_arm + d.load;
    const Complex loop = d.shunt_arm + d.branch;
    for (const Complex z :
         {d.input_arm, d.shunt_arm, d.output_arm, d.load, d.branch, loop, Complex{ends.rg_ohm}}) {
        if (!moderate(z)) {
            return std::nullopt;
        }
    }
    d.inverse_loop_norm = 1 / std::norm(loop);
    const Complex junction = d.shunt_arm * d.branch * (std::conj(loop) * d.inverse_loop_norm);
    d.input_impedance = d.input_arm + junction;
    if (!moderate(d.input_impedance)) {
        return std::nullopt;
    }
    return d;
}

// The SWR of a divider's input impedance against `reference_resistance` (moderate, as
// divider_of checks). |G| is the root of the quotient of the norms of Z - R and Z + R, which
// differs from the quotient's magnitude by a rounding or two; (1 + |G|) / (1 - |G|) magnifies
// that rounding by the SWR itself, so above an SWR of 3 the SWR is swr_against's.
double divider_swr(const Divider& d, double reference_resistance) {
    const double reflection = std::sqrt(std::norm(d.input_impedance - reference_resistance) /
                                        std::norm(d.input_impedance + reference_resistance));
    return reflection < 0.5 ? swr_of_reflection(reflection)
                            : swr_against(d.input_impedance, reference_resistance);
}

ExactAnalysis analysis_of(const TeeEnds& ends, const Divider& d) {
    // With 1 A rms into the network the output branch carries |shunt / S| amperes.
    const double input_power = d.input_impedance.real();
    const double load_power = std::norm(d.shunt_arm) * d.inverse_loop_norm * ends.load_ohm.real();
    return {d.input_impedance, divider_swr(d, ends.rg_ohm), 100 * load_power / input_power};
}

// What the parts of a divider carry with `input_current` rms amperes into it: the coil
// |branch / S| of it, the output branch |shunt / S|.
PowerBudget stresses_of(const Divider& d, double input_current) {
    const auto magnitude = [](Complex z) { return std::sqrt(std::norm(z)); };
    const double coil_current =
        input_current * std::sqrt(std::norm(d.branch) * d.inverse_loop_norm);
    const double output_current =
        input_current * std::sqrt(std::norm(d.shunt_arm) * d.inverse_loop_norm);
    const double peak = std::sqrt(2.0);
    return {.i_in_rms_a = input_current,
            .i_coil_rms_a = coil_current,
            .i_out_rms_a = output_current,
            .v_in_rms_v = input_current * magnitude(d.input_impedance),
            .v_coil_rms_v = coil_current * magnitude(d.shunt_arm),
            .v_out_rms_v = output_current * magnitude(d.load),
            .v_c1_pk_v = peak * input_current * magnitude(d.input_arm),
            .v_c2_pk_v = peak * output_current * magnitude(d.output_arm),
            .loss_c1_w = input_current * input_current * d.input_arm.real(),
            .loss_c2_w = output_current * output_current * d.output_arm.real(),
            .loss_coil_w = coil_current * coil_current * d.shunt_arm.real()};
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
    return swr_of_reflection(reflection);
}

ExactAnalysis analyse_exactly(const TeeEnds& ends, const TeeNetwork& network) {
    return analysis_of(ends, solve_ladder(ends, network));
}

PowerBudget carried_by_parts(const TeeEnds& ends, const TeeNetwork& network) {
    return stresses_of(ends, solve_ladder(ends, network));
}

double swr_as_shown(const TeeEnds& ends, const TeeNetwork& network) {
    const TeeNetwork shown = TeeNetwork::of_parts(
        network.omega_mrad_s, shown_value(network.c1_pf, kShownPartPlaces.capacitance_pf),
        shown_value(network.c2_pf, kShownPartPlaces.capacitance_pf),
        shown_value(network.l_uh, kShownPartPlaces.inductance_uh));
    const std::optional<Divider> as_shown = divider_of(ends, shown);
    return as_shown ? divider_swr(*as_shown, ends.rg_ohm) : analyse_exactly(ends, shown).swr;
}

ExactCheck check_exactly(const TeeEnds& ends, const TeeNetwork& network, ShownParts shown) {
    const std::optional<double> swr_shown =
        shown == ShownParts::Checked ? std::optional(swr_as_shown(ends, network)) : std::nullopt;
    const std::optional<Divider> computed = divider_of(ends, network);
    if (!computed) {
        // One solution of the network as designed gives both its figures and its parts'
        // stresses.
        const Ladder ladder = solve_ladder(ends, network);
        return {analysis_of(ends, ladder), swr_shown, stresses_of(ends, ladder)};
    }
    // The input current that makes the power flow into the input resistance; the divider's
    // 1 A figures scale by it, unless it has no moderate value (no power, a power beyond
    // reason, or no positive input resistance), which the ladder takes as it comes.
    const double input_current = std::sqrt(ends.power_w / computed->input_impedance.real());
    const bool moderate_current = input_current > 0 && input_current <= kModerate;
    return {
        analysis_of(ends, *computed), swr_shown,
        moderate_current ? stresses_of(*computed, input_current) : carried_by_parts(ends, network)};
}
