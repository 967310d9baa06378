// A load that takes power, with a value; impedances from the parameters of a one-port.

#include "engine/impedance.hpp"

#include <cmath>

bool is_passive(std::complex<double> load) {
    return std::isfinite(load.real()) && std::isfinite(load.imag()) && load.real() > 0;
}

std::complex<double> impedance_of_reflection(std::complex<double> s, double reference_ohm) {
    return reference_ohm * (1.0 + s) / (1.0 - s);
}

std::complex<double> impedance_of_impedance(std::complex<double> z, double unit_ohm) {
    return unit_ohm * z;
}

std::complex<double> impedance_of_admittance(std::complex<double> y, double unit_ohm) {
    return unit_ohm / y;
}
