// The points of a plan made one at a time: each index gives the point the nested loops over
// frequency sets, frequencies and loads give, then the points listed.

#include <gtest/gtest.h>

#include <complex>
#include <vector>

#include "plan/points/points.hpp"

namespace {

TEST(PlanPoints, EachIndexIsThePointOfTheNestedLoops) {
    // The sets hold 3, 1 and 1 frequencies, so a set cannot be found by dividing an index by one
    // fixed size. With 4 loads they give 5 * 4 = 20 points, and the listed two follow at 20 and
    // 21.
    const std::vector<FrequencySet> frequencies{
        {"40m", {7.0, 7.15, 7.3}, Range{7.0, 7.3}}, {"", {3.6}}, {"20m", {14.175}}};
    const std::vector<std::complex<double>> loads{{20, 30}, {50, 0}, {100, -40}, {1, 0}};
    const std::vector<PlanPoint> listed{{"ant.s1p", 7.05, {48, 3}, true},
                                        {"ant.s1p", 7.25, {55, 9}, true}};
    const PlanPoints points(frequencies, loads, listed);

    // Loads vary fastest: index 13 is 3 * 4 + 1, the fourth frequency (3.6) with the second load
    // (50, 0).
    std::vector<PlanPoint> expected;
    for (const FrequencySet& set : frequencies) {
        for (const double mhz : set.mhz) {
            for (const std::complex<double>& load : loads) {
                // The measured flag keeps its default here, while the listed points set it to
                // true.
                expected.push_back({set.band, mhz, load});
            }
        }
    }
    expected.insert(expected.end(), listed.begin(), listed.end());

    // Fatal on a mismatch, since the loop indexes both sequences by the expected size.
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PlanPoint point = points.at(i);
        EXPECT_EQ(point.band, expected[i].band) << i;
        EXPECT_EQ(point.freq_mhz, expected[i].freq_mhz) << i;
        EXPECT_EQ(point.load, expected[i].load) << i;
        EXPECT_EQ(point.measured, expected[i].measured) << i;
    }
}

TEST(PlanPoints, LoadsWithoutFrequenciesOrTheOtherWayMakeNoPoint) {
    EXPECT_EQ(PlanPoints({}, {{50, 0}}).size(), 0U);
    EXPECT_EQ(PlanPoints({{"", {7}}}, {}).size(), 0U);
    // With no product points before them, listed points start at index 0.
    const PlanPoints listed_only({}, {}, {{"a.s1p", 7, {50, 0}, true}});
    ASSERT_EQ(listed_only.size(), 1U);
    EXPECT_EQ(listed_only.at(0).band, "a.s1p");
}

}  // namespace
