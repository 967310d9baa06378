// A load that takes power, with a value.

#include "engine/impedance.hpp"

#include <cmath>

bool is_passive(std::complex<double> load) {
    return std::isfinite(load.real()) && std::isfinite(load.imag()) && load.real() > 0;
}
