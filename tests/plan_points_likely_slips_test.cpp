// Values likelier a slip of the unit than what was meant: told with the value and what it
// would be in the likelier unit, and nothing for the values a tuner works with.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plan/points/likely_slips.hpp"

namespace {

std::string told(const std::optional<std::string>& slip) {
    return slip.value_or("");
}

TEST(LikelySlips, AFrequencyOutsideATunersIsToldInTheUnitLikelierMeant) {
    const struct {
        double mhz;
        const char* told;
    } cases[] = {
        {14200, "14200 MHz is 14.2 GHz; did you mean 14.2?"},
        {7150000, "7150000 MHz is 7150 GHz; did you mean 7.15?"},  // Hz typed as MHz
        {0.0035, "0.0035 MHz is 3.5 kHz; did you mean 3.5?"},
        {1000.5, "1000.5 MHz is 1.0005 GHz; did you mean 1.0005?"},
        {1e300, "1e+300 MHz is 1e+297 GHz, beyond the 0.1 to 1000 MHz a tuner works at"},
        {0.1, ""},
        {1000, ""},
        {7.15, ""},
        {0, ""},  // refused elsewhere
    };
    for (const auto& c : cases) {
        EXPECT_EQ(told(frequency_slip(c.mhz)), c.told) << c.mhz;
    }
}

TEST(LikelySlips, PercentagesRangesAndPictureNames) {
    EXPECT_EQ(told(percentage_slip(0.9)), "0.9 % is less than one percent; did you mean 90?");
    EXPECT_EQ(told(percentage_slip(0.07)), "0.07 % is less than one percent; did you mean 7?");
    for (const double pct : {0.0, 1.0, 50.0, 100.0}) {
        EXPECT_EQ(told(percentage_slip(pct)), "") << pct;
    }
    EXPECT_EQ(told(tuner_ranges_slip({{10, 500}, {10, 500}, {0.5, 28000}})),
              "a coil of up to 28000 uH is above 1000 uH; was it given in nH (28 uH)?");
    EXPECT_EQ(told(tuner_ranges_slip({{10, 500}, {10, 250000}, {0.5, 28}})),
              "a capacitor of up to 250000 pF is above 100000 pF; the ranges of C1 and C2 are in "
              "pF");
    EXPECT_EQ(told(tuner_ranges_slip({{10, 100000}, {10, 500}, {0.05, 1000}})), "");
    EXPECT_EQ(told(picture_name_slip("plot.png")),
              "'plot.png' does not end in .svg, but the picture written into it is SVG");
    EXPECT_EQ(told(picture_name_slip("svg")),
              "'svg' does not end in .svg, but the picture "
              "written into it is SVG");
    for (const char* name : {"plan.svg", "PLAN.SVG", "-", "a/b.Svg"}) {
        EXPECT_EQ(told(picture_name_slip(name)), "") << name;
    }
}

TEST(LikelySlips, TheNearestNameIsOneASlipAway) {
    const std::vector<std::string> known = {"--tuner", "--svg",  "--csv",  "--summary-csv",
                                            "--wide",  "--freq", "--band", "--points"};
    const struct {
        const char* word;
        const char* nearest;
    } cases[] = {
        {"--tunner", "--tuner"},  {"--tnuer", "--tuner"},  // a letter added, two swapped
        {"--svf", "--svg"},       {"--sumary-csv", "--summary-csv"},
        {"--frequency", ""},      {"--xyz", ""},
        {"--pionts", "--points"}, {"-w", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(told(nearest_name(c.word, known)), c.nearest) << c.word;
    }
}

}  // namespace
