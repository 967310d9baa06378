#pragma once
// The real roots of a polynomial of low degree within an interval, found without a guess: a
// quadratic's in closed form; for a higher degree the roots of the derivative cut the interval
// into pieces on which the polynomial is monotonic, and each piece whose ends differ in sign
// holds exactly one root, found by bisection.

#include <array>
#include <cstddef>

// A polynomial c[0] + c[1] x + ... + c[4] x^4; higher coefficients of zero lower the degree.
using Polynomial = std::array<double, 5>;

double evaluate(const Polynomial& p, double x);

// At most four roots, in rising order.
struct RealRoots {
    std::array<double, 4> values{};
    std::size_t count = 0;

    const double* begin() const { return values.data(); }
    const double* end() const { return values.data() + count; }
};

// The roots within [low, high], both ends included; a root where the polynomial touches zero
// without changing sign is found only where it is exactly zero. A polynomial that is zero
// everywhere has no roots to give.
RealRoots real_roots(const Polynomial& p, double low, double high);
