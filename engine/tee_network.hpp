#pragma once
// A T-network as three reactances at one angular frequency, with the parts that give them: the
// series arms' capacitances and the shunt coil's inductance. With the frequency in MHz the
// angular frequency is in Mrad/s, so capacitances come out in pF and inductances in uH.

// A capacitance in pF against its reactance in ohm at `omega_mrad_s`, and back.
double capacitor_reactance(double omega_mrad_s, double picofarads);
double capacitance_pf(double omega_mrad_s, double reactance_ohm);

struct TeeNetwork {
    double omega_mrad_s = 0;  // 2 pi F, F in MHz
    double x1_ohm = 0;        // series arm on the input side, signed (inductive positive)
    double xl_ohm = 0;        // shunt arm from the junction to the common line
    double x2_ohm = 0;        // series arm on the output side
    double c1_pf = 0;         // negative when the arm needs an inductor
    double c2_pf = 0;
    double l_uh = 0;

    // The parts as the design method derives them from the reactances it designed:
    // C = (-10^6 / X) / omega and L = XL / omega.
    static TeeNetwork of_reactances(double omega_mrad_s, double x1_ohm, double xl_ohm,
                                    double x2_ohm);
    // The reactances of parts set to `c1_pf`, `c2_pf` and `l_uh`.
    static TeeNetwork of_parts(double omega_mrad_s, double c1_pf, double c2_pf, double l_uh);

    bool operator==(const TeeNetwork&) const = default;
};
