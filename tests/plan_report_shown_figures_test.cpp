// Figures as the summary's tables write them: numbers that keep to their column, and
// frequencies with the decimals they need.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "plan/report/shown_figures.hpp"

namespace {

TEST(ShownFigures, ANumberKeepsToItsColumn) {
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {
        {97.04, 1, "97.0"},
        {123456.78, 2, "123456.78"},
        {1234567.891, 2, "1234567.89"},
        {12345678.91, 2, "1.23e+07"},  // eleven characters as the results screen writes it
        {4.43103027211469716e62, 1, "4.43e+62"},
        {-4.43103027211469716e62, 1, "-4.43e+62"},
        {std::numeric_limits<double>::infinity(), 3, "n/a"},
        {std::numeric_limits<double>::quiet_NaN(), 3, "n/a"},
    };
    for (const auto& c : cases) {
        const std::string shown = table_number(c.value, c.decimals);
        EXPECT_EQ(shown, c.shown) << c.value;
        EXPECT_LE(shown.size(), kWidestNumber) << c.value;
    }
}

TEST(ShownFigures, FrequenciesHaveTheDecimalsTheyNeed) {
    EXPECT_EQ(exact_decimals(14), 0);
    EXPECT_EQ(exact_decimals(14.2), 1);
    EXPECT_EQ(exact_decimals(18.068), 3);
    EXPECT_EQ(exact_decimals(5.3515), 4);
    EXPECT_EQ(exact_decimals(7.0 + 1.0 / 3), 4);  // at most four
    EXPECT_EQ(edges_text({7, 7.3}), "7.000-7.300");
    EXPECT_EQ(edges_text({5.3515, 5.3665}), "5.3515-5.3665");
    EXPECT_EQ(edges_text({1.8, 2}), "1.800-2.000");
    EXPECT_EQ(span_text(3.6, 3.6, 2), "3.60");
    EXPECT_EQ(span_text(3.6, 14.2, 1), "3.6-14.2");
}

}  // namespace

namespace {

// A point's frequency as it is, in the fewest decimals; where four do not write it, four, or
// as many as tell it from neighbours a step away.
TEST(ShownFigures, APointsFrequencyNamesThatPoint) {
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
}

}  // namespace
