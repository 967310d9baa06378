// The roots of low-degree polynomials within an interval against polynomials built from their
// factors: distinct, repeated, at the ends, outside, and none.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "plan/design/real_roots.hpp"

namespace {

// The coefficients of scale (x - r1)(x - r2)...
Polynomial from_roots(double scale, const std::vector<double>& roots) {
    // Coefficients run from the constant term upwards, so the product starts as the constant
    // `scale`.
    Polynomial p{scale, 0, 0, 0, 0};
    for (const double root : roots) {
        Polynomial next{};
        // Multiplies p by (x - root): each coefficient moves up one power and also adds -root
        // times itself in place. Roots -1 and 4 with scale 1 give {1, 1}, then {-4, -3, 1}. The
        // top coefficient is not carried on, so at most four roots fit.
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            next[i + 1] += p[i];
            next[i] -= root * p[i];
        }
        p = next;
    }
    return p;
}

TEST(RealRoots, FindsEveryRootInTheIntervalInRisingOrder) {
    const struct {
        const char* name;
        Polynomial p;
        double low;
        double high;
        // Rising, with a repeated root listed once and roots on `low` or `high` included.
        std::vector<double> roots;
    } cases[] = {
        {"a line", from_roots(-3, {2.5}), 0, 10, {2.5}},
        {"a quadratic", from_roots(1, {-1, 4}), -5, 5, {-1, 4}},
        {"a quadratic's roots far apart", from_roots(1e-3, {1e-6, 1e6}), 0, 1e7, {1e-6, 1e6}},
        {"a quartic of four roots", from_roots(2, {-3, -0.5, 1, 7}), -10, 10, {-3, -0.5, 1, 7}},
        {"a cubic, one root outside", from_roots(-1, {0.1, 0.2, 30}), 0, 1, {0.1, 0.2}},
        {"roots on both ends", from_roots(1, {1, 2, 5}), 1, 5, {1, 2, 5}},
        {"a double root", from_roots(1, {3, 3}), 0, 10, {3}},
        {"a quartic with no real roots", {5, 0, 3, 0, 1}, -100, 100, {}},
        {"a constant", {4, 0, 0, 0, 0}, -1, 1, {}},
        {"an interval of one point on a root", from_roots(1, {2, 6}), 2, 2, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RealRoots found = real_roots(c.p, c.low, c.high);
        // Stops here on a wrong count, since the loop below reads as many values as are expected.
        ASSERT_EQ(found.count, c.roots.size());
        for (std::size_t i = 0; i < c.roots.size(); ++i) {
            // The tolerance is relative above 1 and absolute below: 1e-3 for the root 1e6, 1e-9
            // for 1e-6.
            EXPECT_NEAR(found.values[i], c.roots[i], 1e-9 * std::max(1.0, std::fabs(c.roots[i])));
        }
    }
}

}  // namespace
