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

TEST(ShownFigures, BandEdgesHaveTheDecimalsTheyNeed) {
    EXPECT_EQ(edges_text({7, 7.3}), "7.000-7.300");
    EXPECT_EQ(edges_text({5.3515, 5.3665}), "5.3515-5.3665");
    EXPECT_EQ(edges_text({1.8, 2}), "1.800-2.000");
    EXPECT_EQ(span_text(3.6, 3.6, 2), "3.60");
    EXPECT_EQ(span_text(3.6, 14.2, 1), "3.6-14.2");
}

}  // namespace
