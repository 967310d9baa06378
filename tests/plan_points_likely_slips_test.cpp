// Values likelier a slip of the unit than what was meant: told with the value and what it
// would be in the likelier unit, and nothing for the values a tuner works with.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plan/points/likely_slips.hpp"

namespace {

// An empty optional becomes "", so one table can hold both the messages and the values that must
// pass in silence.
std::string told(const std::optional<std::string>& slip) {
    return slip.value_or("");
}

TEST(LikelySlips, AFrequencyOutsideATunersIsToldInTheUnitLikelierMeant) {
    // The wording depends on which conversion lands within 0.1 to 1000 MHz. 14200 / 1000 = 14.2
    // does, while 7150000 / 1000 = 7150 does not, so that one is divided by 1000 again to give
    // 7.15. 1e300 stays out of range even then, so no value is suggested. Both limits themselves
    // are silent.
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
    // A fraction is taken for a share of one: 0.9 x 100 = 90.
    EXPECT_EQ(told(percentage_slip(0.9)), "0.9 % is less than one percent; did you mean 90?");
    EXPECT_EQ(told(percentage_slip(0.07)), "0.07 % is less than one percent; did you mean 7?");
    // 0 is below one percent too, yet stays silent, as does the limit of 1 itself.
    for (const double pct : {0.0, 1.0, 50.0, 100.0}) {
        EXPECT_EQ(told(percentage_slip(pct)), "") << pct;
    }
    // The ranges stand in the order C1, C2, coil. Here the coil's upper end is tested: 28000 nH /
    // 1000 = 28 uH.
    EXPECT_EQ(told(tuner_ranges_slip({{10, 500}, {10, 500}, {0.5, 28000}})),
              "a coil of up to 28000 uH is above 1000 uH; was it given in nH (28 uH)?");
    EXPECT_EQ(told(tuner_ranges_slip({{10, 500}, {10, 250000}, {0.5, 28}})),
              "a capacitor of up to 250000 pF is above 100000 pF; the ranges of C1 and C2 are in "
              "pF");
    // Upper ends exactly at the limits, 100000 pF and 1000 uH, are still accepted.
    EXPECT_EQ(told(tuner_ranges_slip({{10, 100000}, {10, 500}, {0.05, 1000}})), "");
    EXPECT_EQ(told(picture_name_slip("plot.png")),
              "'plot.png' does not end in .svg, but the picture written into it is SVG");
    // The bare word has no dot, so matching the last three letters would not be enough.
    EXPECT_EQ(told(picture_name_slip("svg")),
              "'svg' does not end in .svg, but the picture "
              "written into it is SVG");
    // The ending counts in either case, and "-" is exempt though it has no ending.
    for (const char* name : {"plan.svg", "PLAN.SVG", "-", "a/b.Svg"}) {
        EXPECT_EQ(told(picture_name_slip(name)), "") << name;
    }
}

// A part too small for any real one: the capacitance in the first of nF, uF and F that makes
// it one of 1 to 100000 pF, the inductance in H where that makes it one of 0.001 to 1000 uH.
TEST(LikelySlips, APartBelowAnyRealOneIsToldInTheUnitLikelierMeant) {
    // For 5e-10, nF would give 5e-7 pF and uF 5e-4 pF, both still below 1, so F is told: 500 pF.
    // 1e-20 is too small even in F, at 1e-8 pF, so no unit is offered.
    const struct {
        double value;
        bool capacitor;
        const char* told;
    } cases[] = {
        {5e-10, true, "a capacitance of 5e-10 pF is below 1 pF; was it given in F (500 pF)?"},
        {0.00025, true, "a capacitance of 0.00025 pF is below 1 pF; was it given in uF (250 pF)?"},
        {0.47, true, "a capacitance of 0.47 pF is below 1 pF; was it given in nF (470 pF)?"},
        {1e-20, true, "a capacitance of 1e-20 pF is below 1 pF, less than a real capacitor has"},
        {2.8e-5, false,
         "an inductance of 2.8e-05 uH is below 0.001 uH; was it given in H (28 uH)?"},
        {1e-20, false, "an inductance of 1e-20 uH is below 0.001 uH, less than a real coil has"},
        {1, true, ""},
        {10000, true, ""},
        {0.001, false, ""},
        {0, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(told(c.capacitor ? capacitance_slip(c.value) : inductance_slip(c.value)), c.told)
            << c.value;
    }
    // Lower ends are checked as well: only C2's 5e-12 is out of bounds here.
    EXPECT_EQ(told(tuner_ranges_slip({{10, 500}, {5e-12, 500}, {0.5, 28}})),
              "a capacitance of 5e-12 pF is below 1 pF; was it given in F (5 pF)?");
    // Both ends are too small, and the message tells the lower one: 5e-7 H = 0.5 uH.
    EXPECT_EQ(told(tuner_ranges_slip({{10, 500}, {10, 500}, {5e-7, 2.8e-5}})),
              "an inductance of 5e-07 uH is below 0.001 uH; was it given in H (0.5 uH)?");
    EXPECT_EQ(told(part_values_slip({100, 2e-10, 3})),
              "a capacitance of 2e-10 pF is below 1 pF; was it given in F (200 pF)?");
    EXPECT_EQ(told(part_values_slip({100, 200, 3})), "");
}

TEST(LikelySlips, TheNearestNameIsOneASlipAway) {
    const std::vector<std::string> known = {"--tuner", "--svg",  "--csv",  "--summary-csv",
                                            "--wide",  "--freq", "--band", "--points"};
    // Two swapped neighbours count as one slip, though they differ in two places. "--frequency" is
    // five letters longer than "--freq", too far to be offered.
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
