#pragma once
// The exact AC analysis of a designed T-network built from real parts: the impedance its input
// presents with the load connected, the SWR that gives against RG, and the true efficiency.
// The design method folds each loss resistance into an end of the network; this analysis
// solves the built circuit itself, so it shows where the method's figures cannot be trusted.

#include <cmath>
#include <complex>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/complex_quotient.hpp"
#include "engine/design_state.hpp"
#include "engine/power_budget.hpp"
#include "engine/tee_network.hpp"

// What a network is built with and between: the Q of its parts, the resistance the generator
// should see, the load, and the power fed into it.
struct TeeEnds {
    double rg_ohm;
    std::complex<double> load_ohm;  // RIN + jXIN
    double coil_q;
    double capacitor_q;
    double power_w;
};

// The ends of a design: RG, RIN + jXIN, QL, QC and WATTS.
TeeEnds ends_of(const DesignState& design);

struct ExactAnalysis {
    std::complex<double> input_impedance;  // ohm, looking into the network, load connected
    double swr;                            // of input_impedance against RG
    double efficiency_pct;                 // 100 x power in RIN / power into the network
};

// The power lost in a network of efficiency `efficiency_pct`, in dB: 10 log10(100 /
// efficiency_pct); infinite where nothing reaches the load.
double efficiency_loss_db(double efficiency_pct);

struct ExactCheck {
    ExactAnalysis design;  // the network with its own reactances
    // The SWR with C1, C2 and L set to the values the results panel shows; absent where the
    // check left it out.
    std::optional<double> swr_shown;
    // What each part of the built network carries with the power fed in: what a builder rates
    // them for. Voltages are across a whole arm, its loss included, as a voltmeter across the
    // part reads them. Without a real input current (a power below 0, or no positive input
    // resistance) the figures are not numbers.
    PowerBudget stresses;
};

// The impedance of an arm built as the part its reactance calls for: a negative reactance as a
// capacitor with series loss |X| / QC, a positive one as an inductor with series loss X / QL,
// zero as a plain connection and an infinite one (a capacitor set to 0 pF) as an open arm.
std::complex<double> realised_arm(double reactance, double coil_q, double capacitor_q);

// Two impedances in parallel, without overflow where both are large; one of infinite
// reactance, such as a capacitor set to 0 pF, is an open circuit and leaves the other. Inline:
// the tuner's search works it out some hundred times for each point.
inline std::complex<double> in_parallel(std::complex<double> a, std::complex<double> b) {
    if (std::isinf(a.real()) || std::isinf(a.imag())) {
        return b;
    }
    if (std::isinf(b.real()) || std::isinf(b.imag())) {
        return a;
    }
    const std::complex<double> product = a * b;
    if (std::isfinite(product.real()) && std::isfinite(product.imag())) {
        return quotient(product, a + b);
    }
    // The product of a large coil's reactance and a large load overflows long before the
    // parallel impedance does: then the smaller over 1 + smaller / larger.
    if (std::abs(a) > std::abs(b)) {
        std::swap(a, b);
    }
    return a / (1.0 + a / b);
}

// Each arm of `network` realised as realised_arm() builds it, into the load of `ends`.
ExactAnalysis analyse_exactly(const TeeEnds& ends, const TeeNetwork& network);

// What the parts of `network`, each realised as realised_arm() builds it, into the load of
// `ends` carry with its power fed in.
PowerBudget carried_by_parts(const TeeEnds& ends, const TeeNetwork& network);

// The SWR of `impedance` against a real reference resistance, (1 + |G|) / (1 - |G|) with
// G = (Z - R) / (Z + R); infinite for |G| of 1 or more and for an open circuit, not a number
// where G has no value.
double swr_against(std::complex<double> impedance, double reference_resistance);

// The SWR of `network` with C1, C2 and L as the results panel writes them (kShownPartPlaces:
// 0.1 pF, 0.1 pF, 0.01 uH), the reactances recomputed from those at its angular frequency.
double swr_as_shown(const TeeEnds& ends, const TeeNetwork& network);

// Whether an exact check also makes the SWR of the parts as shown, or leaves it out.
enum class ShownParts : std::uint8_t { Checked, LeftOut };

// A network with its reactances (also what its parts carry), and, unless `shown` leaves it
// out, its swr_as_shown().
ExactCheck check_exactly(const TeeEnds& ends, const TeeNetwork& network,
                         ShownParts shown = ShownParts::Checked);
