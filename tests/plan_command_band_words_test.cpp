// The bands a --band word names, and the frequencies sampled in a band.

#include <gtest/gtest.h>

#include <string>

#include "plan/command/band_words.hpp"
#include "plan/command/option_values.hpp"

namespace {

TEST(Bands, NamedBandsGiveTheirEdges) {
    const struct {
        const char* word;
        double low;
        double high;
    } cases[] = {{"160m", 1.8, 2.0},      {"60m", 5.3515, 5.3665}, {"40m", 7.0, 7.3},
                 {"17m", 18.068, 18.168}, {"10m", 28.0, 29.7},     {"6m", 50, 54},
                 {"40M", 7.0, 7.3}};
    for (const auto& c : cases) {
        const auto bands = parse_band(c.word);
        ASSERT_EQ(bands.size(), 1U) << c.word;
        EXPECT_EQ(bands[0].mhz.min, c.low) << c.word;
        EXPECT_EQ(bands[0].mhz.max, c.high) << c.word;
    }
    EXPECT_EQ(parse_band("40M")[0].label, "40m");
}

TEST(Bands, HfIsTheTenBandsFrom160mTo10m) {
    std::string labels;
    for (const BandSpan& band : parse_band("hf")) {
        labels += band.label + " ";
    }
    EXPECT_EQ(labels, "160m 80m 60m 40m 30m 20m 17m 15m 12m 10m ");
}

TEST(Bands, ARangeIsLabelledAsTyped) {
    const auto bands = parse_band("3.6:3.8");
    ASSERT_EQ(bands.size(), 1U);
    EXPECT_EQ(bands[0].label, "3.6:3.8");
    EXPECT_EQ(bands[0].mhz.min, 3.6);
    EXPECT_EQ(bands[0].mhz.max, 3.8);
}

TEST(Bands, RefusalsSayWhatIsWrong) {
    const struct {
        const char* word;
        const char* message;
    } cases[] = {
        {"41m",
         "unknown band '41m'; the known bands are 160m 80m 60m 40m 30m 20m 17m 15m 12m 10m 6m "
         "hf, or F1:F2 in MHz"},
        {"7.3:7", "the ends of 7.3:7 are reversed"},
        {"0:7", "a frequency of 0 MHz is not above 0"},
        {"7:x", "'x' is not a number"},
        {"1:2:3", "'1:2:3' is not of the form F1:F2"},
        {"40\nm\x1b[2J",
         "unknown band '40\\x0am\\x1b[2J'; the known bands are 160m 80m 60m 40m 30m 20m 17m "
         "15m 12m 10m 6m hf, or F1:F2 in MHz"},
        {"1e-400:7", "a frequency of 0 MHz is not above 0"},
    };
    for (const auto& c : cases) {
        try {
            parse_band(c.word);
            ADD_FAILURE() << c.word << " was accepted";
        } catch (const UsageError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(Bands, SamplingIncludesBothEdgesAndOnePointIsTheCentre) {
    const BandSpan band = parse_band("40m")[0];
    EXPECT_EQ(sample_band(band, 1), std::vector<double>{7.15});
    EXPECT_EQ(sample_band(band, 3), (std::vector<double>{7.0, 7.15, 7.3}));
    const auto five = sample_band(band, 5);
    ASSERT_EQ(five.size(), 5U);
    EXPECT_EQ(five.front(), 7.0);
    EXPECT_EQ(five.back(), 7.3);
    EXPECT_NEAR(five[1], 7.075, 1e-12);
    EXPECT_NEAR(five[3], 7.225, 1e-12);
    // A band of zero width is one frequency, however many points a band is sampled at.
    EXPECT_EQ(sample_band(parse_band("3.6:3.6").at(0), 3), std::vector<double>{3.6});
}

// A band so wide that a weighted sum of its edges overflows: every frequency finite, evenly
// spaced, the edges exact.
TEST(Bands, SamplingAWideBandStaysFinite) {
    const BandSpan band = parse_band("1:1e308")[0];
    const auto five = sample_band(band, 5);
    ASSERT_EQ(five.size(), 5U);
    EXPECT_EQ(five.front(), 1);
    EXPECT_EQ(five.back(), 1e308);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_NEAR(five[i], 2.5e307 * static_cast<double>(i), 1e-15 * 1e308) << i;
    }
    EXPECT_EQ(sample_band(parse_band("1e308:1.7e308")[0], 1)[0], 1.35e308);
}

// The label of a range is the range as typed, escaped as outside text is shown.
TEST(Bands, ARangeLabelHoldsNoControlCharacters) {
    EXPECT_EQ(parse_band("\t7:7.3")[0].label, "\\x097:7.3");
}

}  // namespace
