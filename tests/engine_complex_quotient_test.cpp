// The inline complex quotient against the `/` of std::complex, bit for bit: over the parts the
// circuits give, over the whole range of doubles, and at the ends where the runtime scales.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/complex_quotient.hpp"

namespace {

using Complex = std::complex<double>;

// The division as the library does it, kept from being worked out while compiling.
Complex library_quotient(Complex n, Complex m) {
    volatile double parts[4] = {n.real(), n.imag(), m.real(), m.imag()};
    return Complex{parts[0], parts[1]} / Complex{parts[2], parts[3]};
}

bool same_bits(Complex x, Complex y) {
    return std::bit_cast<std::uint64_t>(x.real()) == std::bit_cast<std::uint64_t>(y.real()) &&
           std::bit_cast<std::uint64_t>(x.imag()) == std::bit_cast<std::uint64_t>(y.imag());
}

void expect_same(Complex n, Complex m) {
    const Complex mine = quotient(n, m);
    const Complex theirs = library_quotient(n, m);
    EXPECT_TRUE(same_bits(mine, theirs))
        << n << " / " << m << ": " << mine << " against the library's " << theirs;
}

// A double of random sign and of a size spread evenly in exponent between 2^low and 2^high.
double random_part(std::mt19937_64& random, int low, int high) {
    std::uniform_real_distribution<double> exponent(low, high);
    const double size = std::exp2(exponent(random));
    return random() % 2 ? size : -size;
}

TEST(ComplexQuotient, ImpedancesOfCircuitsAreDividedAsTheLibraryDivides) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        expect_same({random_part(random, -20, 40), random_part(random, -20, 40)},
                    {random_part(random, -20, 40), random_part(random, -20, 40)});
    }
}

TEST(ComplexQuotient, PartsOfEverySizeAreDividedAsTheLibraryDivides) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 200000; ++i) {
        expect_same({random_part(random, -1074, 1023), random_part(random, -1074, 1023)},
                    {random_part(random, -1074, 1023), random_part(random, -1074, 1023)});
    }
}

TEST(ComplexQuotient, PartsAtTheEndsAndBeyondAreDividedAsTheLibraryDivides) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> parts{0.0,
                                    -0.0,
                                    1.0,
                                    -3.5,
                                    DBL_MIN,
                                    DBL_MIN / 2,
                                    std::nextafter(DBL_MIN, 1.0),
                                    DBL_EPSILON,
                                    std::nextafter(DBL_EPSILON, 0.0),
                                    DBL_MAX / 2,
                                    std::nextafter(DBL_MAX / 2, 0.0),
                                    -DBL_MAX,
                                    DBL_MAX * DBL_EPSILON,
                                    1e-300,
                                    1e300,
                                    inf,
                                    -inf,
                                    nan};
    for (const double a : parts) {
        for (const double b : parts) {
            for (const double c : parts) {
                for (const double d : parts) {
                    expect_same({a, b}, {c, d});
                }
            }
        }
    }
}

TEST(ComplexQuotient, DivisorsOfOneZeroPartAreDividedAsTheLibraryDivides) {
    std::mt19937_64 random(13);
    for (int i = 0; i < 20000; ++i) {
        const Complex n{random_part(random, -30, 30), random_part(random, -30, 30)};
        const double x = random_part(random, -30, 30);
        expect_same(n, {x, 0.0});
        expect_same(n, {0.0, x});
        expect_same(n, {x, -0.0});
        // A ratio of the divisor's parts that is subnormal or underflows to zero.
        expect_same(n, {x, x * 1e-310});
        expect_same(n, {x * 1e-320, x});
    }
}

}  // namespace
