// Which loads a network can be matched into at all.

#include <gtest/gtest.h>

#include <complex>
#include <limits>

#include "engine/impedance.hpp"

namespace {

using Load = std::complex<double>;

TEST(Impedance, PassiveMeansAPositiveFiniteResistanceAndAFiniteReactance) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Each rule is pinned at its edge: 1e-300 ohms still counts as positive, while -0.0 equals
    // zero and fails. Infinity and NaN are tried in each part separately, beside an otherwise
    // acceptable partner.
    const struct {
        Load load;
        bool passive;
    } cases[] = {
        {{50, 0}, true},    {{1e-300, -1e6}, true}, {{0, 30}, false},
        {{-0.0, 0}, false}, {{-1, 0}, false},       {{inf, 0}, false},
        {{50, inf}, false}, {{nan, 0}, false},      {{50, nan}, false},
    };
    for (const auto& c : cases) {
        // The load is printed because every row fails at this same line.
        EXPECT_EQ(is_passive(c.load), c.passive) << c.load;
    }
}

}  // namespace
