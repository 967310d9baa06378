#pragma once
// The quotient of two complex numbers, the same to the last bit as the `/` of std::complex,
// without a call for the usual case.
//
// The compiler's runtime divides by Smith's method: the part of the divisor of larger size is
// divided into the other, giving `ratio` and `denominator`, so that nothing is squared; before
// that it scales all four parts by a power of two where one is near the ends of the range of
// doubles. Between those ends the scaling is skipped, and the steps below are the runtime's
// own, in its order. Anything else - a part that is small, huge, zero or not a number, a
// ratio of the divisor's parts that is subnormal or zero - is left to the runtime.

#include <cfloat>
#include <cmath>
#include <complex>

namespace complex_quotient_detail {

// Where the runtime starts to scale: a divisor part from DBL_MAX / 2 up or below DBL_EPSILON,
// and a dividend part below DBL_MIN.
constexpr double kLargest = DBL_MAX / 2;
constexpr double kSmallestDivisor = DBL_EPSILON;
constexpr double kSmallestDividend = DBL_MIN;

// Whether a part lies where the runtime leaves it unscaled (false for one not a number).
inline bool plain(double part, double smallest) {
    return std::fabs(part) >= smallest && std::fabs(part) < kLargest;
}

}  // namespace complex_quotient_detail

[[gnu::always_inline]] inline std::complex<double> quotient(std::complex<double> n,
                                                            std::complex<double> m) {
    using namespace complex_quotient_detail;
    const double a = n.real();
    const double b = n.imag();
    const double c = m.real();
    const double d = m.imag();
    if (plain(a, kSmallestDividend) && plain(b, kSmallestDividend)) {
        if (std::fabs(c) < std::fabs(d)) {
            const double ratio = c / d;
            const double denominator = c * ratio + d;
            if (plain(d, kSmallestDivisor) && std::fabs(ratio) > DBL_MIN) {
                return {(a * ratio + b) / denominator, (b * ratio - a) / denominator};
            }
        } else if (std::fabs(c) >= std::fabs(d)) {
            const double ratio = d / c;
            const double denominator = d * ratio + c;
            if (plain(c, kSmallestDivisor) && std::fabs(ratio) > DBL_MIN) {
                return {(b * ratio + a) / denominator, (b - a * ratio) / denominator};
            }
        }
    }
    return n / m;
}
