#pragma once
// One point of tuner mode as its solvers see it: the T built from real parts between RG and the
// load at one frequency, worked in reactances (ohm), and the tuner's part ranges as ranges of
// reactance.

#include <cmath>
#include <complex>

#include "engine/design_state.hpp"
#include "engine/exact_circuit.hpp"
#include "plan/points/plan_settings.hpp"

// The reactances a part can be set to, low to high, ohm.
struct ReactanceRange {
    double low;
    double high;

    // With a margin of 1e-7 of an end for the rounding of a value computed to lie on it.
    bool holds(double reactance) const {
        constexpr double kEndMargin = 1e-7;
        return reactance >= low - kEndMargin * std::fabs(low) &&
               reactance <= high + kEndMargin * std::fabs(high);
    }
    // The value, moved onto the nearer end if it lies beyond one.
    double clamped(double reactance) const;
};

// A setting of the tuner: the reactances of C1, the coil and C2, ohm.
struct TunerSetting {
    double X1;
    double XL;
    double X2;
};

struct TunerCircuit {
    double omega_mrad_s;        // 2 pi F, F in MHz
    double rg;                  // ohm, the resistance the transmitter should see
    std::complex<double> load;  // ohm, RIN + jXIN: the load as it is
    // The impedance of a capacitor arm per ohm of its reactance, and of the coil per ohm of its
    // reactance: the loss model of the exact analysis, for which each arm is a multiple of these.
    std::complex<double> capacitor_arm;
    std::complex<double> coil_arm;
    ReactanceRange x1, xl, x2;  // C1's, the coil's and C2's
};

// `parameters` holds F, RG, QL and QC after the bounds and the load as it is in RIN + jXIN; every
// end of `ranges` must be above 0.
TunerCircuit tuner_circuit(const DesignState& parameters, const TunerRanges& ranges);

// The impedance from the junction of C1, the coil and C2 to the common line: the coil in
// parallel with C2 and the load.
inline std::complex<double> junction_impedance(const TunerCircuit& circuit, double XL, double X2) {
    return in_parallel(XL * circuit.coil_arm, X2 * circuit.capacitor_arm + circuit.load);
}
