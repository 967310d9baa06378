#pragma once
// The network of a design solved in the tests as a builder wires it, independently of the
// planner's analysis: C1 in series from the transmitter, the coil from the junction to the
// common line, C2 in series to the load RIN + jXIN, each arm a pure reactance X with the series
// loss |X| / Q of its part (QC for a capacitor, QL for a coil), WATTS fed into the input.

#include <cmath>
#include <complex>
#include <numbers>

#include "engine/design_state.hpp"
#include "engine/exact_circuit.hpp"
#include "engine/tee_network.hpp"

struct BuiltNetwork {
    std::complex<double> input;  // ohm, the load connected
    double efficiency_pct;       // the share of the input power that reaches RIN
    double v_c1_pk, v_c2_pk;     // peak volts across the series arms
    double v_coil_rms;           // across the shunt arm
    double i_in, i_coil, i_out;  // rms amperes through C1, the coil and C2
    double w_coil;               // watts the coil dissipates
};

inline BuiltNetwork solve_built_network(const DesignState& d) {
    using Z = std::complex<double>;
    const auto arm = [&d](double x) { return Z(std::fabs(x) / (x < 0 ? d.QC : d.QL), x); };
    const Z output_branch = arm(d.X2) + Z(d.RIN, d.XIN);
    const Z coil = arm(d.XL);
    const Z junction = 1.0 / (1.0 / coil + 1.0 / output_branch);
    const Z input = arm(d.X1) + junction;
    // With 1 A into the input the junction is at `junction` volts; WATTS scales it.
    const double load_share = std::norm(junction / output_branch) * d.RIN / input.real();
    const double i_in = std::sqrt(d.WATTS / input.real());
    const Z v_junction = i_in * junction;
    const double i_out = std::abs(v_junction / output_branch);
    const double i_coil = std::abs(v_junction / coil);
    return {input,
            100 * load_share,
            std::numbers::sqrt2 * i_in * std::abs(arm(d.X1)),
            std::numbers::sqrt2 * i_out * std::abs(arm(d.X2)),
            std::abs(v_junction),
            i_in,
            i_coil,
            i_out,
            i_coil * i_coil * coil.real()};
}

// The network of `network`'s reactances built between `ends`, as above.
inline BuiltNetwork solve_built_network(const TeeEnds& ends, const TeeNetwork& network) {
    DesignState d{.RG = ends.rg_ohm,
                  .RIN = ends.load_ohm.real(),
                  .XIN = ends.load_ohm.imag(),
                  .QL = ends.coil_q,
                  .QC = ends.capacitor_q,
                  .WATTS = ends.power_w};
    d.X1 = network.x1_ohm;
    d.XL = network.xl_ohm;
    d.X2 = network.x2_ohm;
    return solve_built_network(d);
}
