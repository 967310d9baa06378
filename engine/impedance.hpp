#pragma once
// What a load's impedance allows: a network matches only a load that takes power.

#include <complex>

// Whether a load can be matched at all: a positive, finite resistance and a finite reactance.
bool is_passive(std::complex<double> load);
