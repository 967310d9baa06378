// Part ranges turned into reactance ranges.

#include "plan/design/tuner_circuit.hpp"

#include <algorithm>
#include <numbers>

#include "engine/exact_circuit.hpp"

// Restates a tuner at one frequency in ohms, its part ranges becoming reactance ranges that
// clamped can hold a value to.
double ReactanceRange::clamped(double reactance) const {
    return std::clamp(reactance, low, high);
}

TunerCircuit tuner_circuit(const DesignState& parameters, const TunerRanges& ranges) {
    // With F in MHz, this times microhenries is ohms: at 10 MHz, 62.8 times 1 uH is 62.8 ohm.
    const double omega_mrad_s = 2 * std::numbers::pi * parameters.F;
    // A larger capacitance has a reactance nearer zero: the largest C is the high end.
    const auto capacitor_range = [omega_mrad_s](const Range& picofarads) {
        return ReactanceRange{capacitor_reactance(omega_mrad_s, picofarads.min),
                              capacitor_reactance(omega_mrad_s, picofarads.max)};
    };
    // The capacitor arm is taken at a reactance of -1 and negated, so multiplying it by a negative
    // reactance gives the arm's impedance with its loss still positive.
    return {.omega_mrad_s = omega_mrad_s,
            .rg = parameters.RG,
            .load = {parameters.RIN, parameters.XIN},
            .capacitor_arm = -realised_arm(-1, parameters.QL, parameters.QC),
            .coil_arm = realised_arm(1, parameters.QL, parameters.QC),
            .x1 = capacitor_range(ranges.c1),
            .xl = {omega_mrad_s * ranges.l.min, omega_mrad_s * ranges.l.max},
            .x2 = capacitor_range(ranges.c2)};
}
