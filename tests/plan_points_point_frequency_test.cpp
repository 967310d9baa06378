// A point's frequency as a person names it: the decimals it needs, and those that tell it from
// its neighbours.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "plan/points/point_frequency.hpp"

namespace {

TEST(PointFrequency, FrequenciesHaveTheDecimalsTheyNeed) {
    EXPECT_EQ(exact_decimals(14), 0);
    EXPECT_EQ(exact_decimals(14.2), 1);
    EXPECT_EQ(exact_decimals(18.068), 3);
    EXPECT_EQ(exact_decimals(5.3515), 4);
    EXPECT_EQ(exact_decimals(7.0 + 1.0 / 3), 4);  // at most four
}

// A point's frequency as it is, in the fewest decimals; where four do not write it, four, or
// as many as tell it from neighbours a step away.
TEST(PointFrequency, APointsFrequencyNamesThatPoint) {
    const double none = std::numeric_limits<double>::infinity();
    const struct {
        double mhz;
        double step;
        const char* shown;
    } cases[] = {
        {28.85, 0.85, "28.85"},  // a step of 0.85 alone would give one decimal
        {5.3515, 0.0075, "5.3515"},
        {1.8, 0.00001, "1.8"},  // a fine step elsewhere adds no zeros
        {7, 0.1, "7"},
        {14.00002, 0.00001, "14.00002"},
        {14.0000213, 0.00001, "14.000021"},  // half a step shows
        {7.0 + 1.0 / 3, 0.1, "7.3333"},
        {7.0 + 1.0 / 3, none, "7.3333"},
        {28.0 + 1.7 / 3, 1.7 / 3, "28.5667"},
        {14.1234567, 3e-7, "14.1234567"},  // half a step of 3e-7 needs seven decimals
        {14.1234567, 3e-6, "14.123457"},   // of 3e-6, six
    };
    for (const auto& c : cases) {
        EXPECT_EQ(point_text(c.mhz, c.step), c.shown) << c.mhz;
    }
    // Named on its own, a point takes what it would with no neighbours.
    EXPECT_EQ(point_text(5.3515), "5.3515");
    EXPECT_EQ(point_text(7.0 + 1.0 / 3), "7.3333");
}

}  // namespace
