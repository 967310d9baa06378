// The parts of a T-network and their reactances at one angular frequency.

#include "engine/tee_network.hpp"

// Converts between a T-network's part values and its arm reactances. The minus sign makes a
// capacitor's reactance negative, and 10^6 balances Mrad/s against pF: 100 pF at 10 Mrad/s gives
// -1000 ohm.
double capacitor_reactance(double omega_mrad_s, double picofarads) {
    return -1000000 / (omega_mrad_s * picofarads);
}

double capacitance_pf(double omega_mrad_s, double reactance_ohm) {
    return -1000000 / (omega_mrad_s * reactance_ohm);
}

TeeNetwork TeeNetwork::of_reactances(double omega_mrad_s, double x1_ohm, double xl_ohm,
                                     double x2_ohm) {
    // Each capacitance is divided by the reactance first and by omega second, as in the
    // capacitor-limit scan; capacitance_pf multiplies the two first, so its last digit can differ.
    return {.omega_mrad_s = omega_mrad_s,
            .x1_ohm = x1_ohm,
            .xl_ohm = xl_ohm,
            .x2_ohm = x2_ohm,
            .c1_pf = (-1000000 / x1_ohm) / omega_mrad_s,
            .c2_pf = (-1000000 / x2_ohm) / omega_mrad_s,
            .l_uh = xl_ohm / omega_mrad_s};
}

TeeNetwork TeeNetwork::of_parts(double omega_mrad_s, double c1_pf, double c2_pf, double l_uh) {
    return {.omega_mrad_s = omega_mrad_s,
            .x1_ohm = capacitor_reactance(omega_mrad_s, c1_pf),
            .xl_ohm = omega_mrad_s * l_uh,
            .x2_ohm = capacitor_reactance(omega_mrad_s, c2_pf),
            .c1_pf = c1_pf,
            .c2_pf = c2_pf,
            .l_uh = l_uh};
}
