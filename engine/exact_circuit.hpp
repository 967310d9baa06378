#pragma once
// The exact AC analysis of a designed T-network built from real parts: the impedance its input
// presents with the load connected, the SWR that gives against RG, and the true efficiency.
// The design method folds each loss resistance into an end of the network; this analysis
// solves the built circuit itself, so it shows where the method's figures cannot be trusted.

#include <complex>

#include "engine/design_state.hpp"

// The three reactances of a network, ohm, signed (inductive positive).
struct NetworkReactances {
    double X1;  // series arm on the input side
    double XL;  // shunt arm from the junction to the common line
    double X2;  // series arm on the output side
};

struct ExactAnalysis {
    std::complex<double> input_impedance;  // ohm, looking into the network, load connected
    double swr;                            // of input_impedance against RG
    double efficiency_pct;                 // 100 x power in RIN / power into the network
};

// The power lost in a network of efficiency `efficiency_pct`, in dB: 10 log10(100 /
// efficiency_pct); infinite where nothing reaches the load.
double efficiency_loss_db(double efficiency_pct);

// What each part of the built network carries with WATTS fed into it, named as the results
// panel names them: rms currents and voltages, the peak voltages across the series arms, and
// the power each arm dissipates in its loss resistance. Voltages are across a whole arm, its
// loss included, as a voltmeter across the part reads them. Without a real input current
// (WATTS below 0, or no positive input resistance) the figures are not numbers.
struct PartStresses {
    double IIN, ICOIL, IOUT;  // A rms: into the network, through the shunt arm, into the load
    double VIN, VCOIL, VOUT;  // V rms: at the input, across the shunt arm, across the load
    double V1, V2;            // V peak across the input and the output arm
    double WC1, WC2, WL;      // W lost in the input arm, the output arm and the shunt arm
};

struct ExactCheck {
    ExactAnalysis design;   // the network with the design's own reactances X1, XL, X2
    double swr_shown;       // the SWR with C1, C2 and L set to the values the results panel shows
    PartStresses stresses;  // what its parts carry with WATTS fed in: what a builder rates them for
};

// The impedance of an arm built as the part its reactance calls for: a negative reactance as a
// capacitor with series loss |X| / QC, a positive one as an inductor with series loss X / QL,
// zero as a plain connection and an infinite one (a capacitor set to 0 pF) as an open arm.
std::complex<double> realised_arm(double reactance, double coil_q, double capacitor_q);

// Two impedances in parallel, without overflow where both are large; one of infinite
// reactance, such as a capacitor set to 0 pF, is an open circuit and leaves the other.
std::complex<double> in_parallel(std::complex<double> a, std::complex<double> b);

// Each arm realised as realised_arm() builds it, into the load RIN + jXIN of `design`.
ExactAnalysis analyse_exactly(const DesignState& design, const NetworkReactances& arms);

// What the parts of the network of `arms`, each realised as realised_arm() builds it, into the
// load RIN + jXIN of `design` carry with WATTS fed in.
PartStresses carried_by_parts(const DesignState& design, const NetworkReactances& arms);

// The SWR of `impedance` against a real reference resistance, (1 + |G|) / (1 - |G|) with
// G = (Z - R) / (Z + R); infinite for |G| of 1 or more and for an open circuit, not a number
// where G has no value.
double swr_against(std::complex<double> impedance, double reference_resistance);

// A capacitance in pF against its reactance in ohm at OMEGA in Mrad/s, and back.
double capacitor_reactance(double omega, double picofarads);
double capacitance_pf(double omega, double reactance);

// The network of a computed design twice: with its reactances as computed (also what its parts
// carry), and with C1, C2 and L as the results panel writes them (0.1 pF, 0.1 pF, 0.01 uH), the
// reactances recomputed from those at F.
ExactCheck check_exactly(const DesignState& design);
