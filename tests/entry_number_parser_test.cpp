// The grammar of a typed number, word by word.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

#include "entry/number_parser.hpp"

namespace {

struct Case {
    std::string_view word;
    std::optional<double> value;
};

TEST(NumberParser, AcceptsExactlyTheNumberGrammar) {
    const Case cases[] = {
        {"7", 7},
        {"14.2", 14.2},
        {"+50", 50},
        {"-75", -75},
        {"-0.5", -0.5},
        {"007", 7},
        {"1e6", 1e6},
        {"1E6", 1e6},
        {"2.5e-3", 2.5e-3},
        {"2.5E+3", 2.5e3},
        {"-1e9", -1e9},
        {"1e-310", 1e-310},  // tiny, but a double holds it
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"50ohms", std::nullopt},
        {"1.2.3", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {".5", std::nullopt},  // digits come first
        {"5.", std::nullopt},  // a point needs fraction digits
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e5", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},   // too large for a double
        {"-1e999", std::nullopt},  // too large for a double
        {"1e-999", std::nullopt},  // too small for a double
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_number(c.word), c.value) << "word \"" << c.word << "\"";
    }
}

TEST(NumberParser, ATypedMinusZeroIsPlainZero) {
    const std::optional<double> value = parse_number("-0");
    ASSERT_TRUE(value);
    EXPECT_FALSE(std::signbit(*value));
}

TEST(NumberParser, TheLongestTypedWordStillReadsAsAFiniteNumber) {
    const std::string digits(126, '9');
    const std::optional<double> value = parse_number(digits);
    ASSERT_TRUE(value);
    EXPECT_TRUE(std::isfinite(*value));
    EXPECT_DOUBLE_EQ(*value, 1e126);
}

}  // namespace
