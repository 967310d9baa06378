#pragma once
// What a load's impedance allows, a network matching only a load that takes power; and the
// impedance of a one-port from its measured parameters.

#include <complex>

// Whether a load can be matched at all: a positive, finite resistance and a finite reactance.
bool is_passive(std::complex<double> load);

// The impedance of a one-port from its reflection coefficient `s` against `reference_ohm`:
// R (1 + S) / (1 - S). |S| of 1 or more gives a resistance of 0 or below, or one that is not
// finite.
std::complex<double> impedance_of_reflection(std::complex<double> s, double reference_ohm);

// The impedance of a one-port from its impedance or its admittance in units of `unit_ohm`
// (1 for ohms and siemens, R for values normalised to R).
std::complex<double> impedance_of_impedance(std::complex<double> z, double unit_ohm);
std::complex<double> impedance_of_admittance(std::complex<double> y, double unit_ohm);
