// The grammar of a typed number, word by word.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_number(c.word), c.value) << "word \"" << c.word << "\"";
    }
}

// As the C library's strtod reads them: a huge magnitude is an infinity of its sign, a tiny one
// is zero, and the ones between keep their value.
TEST(NumberParser, ANumberBeyondTheRangeOfADoubleIsAnInfinityOrZero) {
    const double infinity = std::numeric_limits<double>::infinity();
    const std::string zeros(400, '0');
    const struct {
        std::string word;
        double value;
    } cases[] = {
        {"1e400", infinity},
        {"-1e400", -infinity},
        {"+1e400", infinity},
        {"1e-400", 0},
        {"-1e-400", 0},
        {"1.7976931348623158e308", std::numeric_limits<double>::max()},
        {"1.7976931348623159e308", infinity},  // rounds beyond the largest double
        {"3e-324", std::numeric_limits<double>::denorm_min()},
        {"2e-324", 0},  // nearer to zero than to the smallest double
        {"1e99999999999999999999999999", infinity},
        {"-1e-99999999999999999999999999", 0},
        // The digits and the exponent pull apart.
        {"1" + zeros + "e-50", infinity},       // 1e350
        {"0." + zeros + "1e50", 0},             // 1e-351
        {"0.000" + zeros + "1e800", infinity},  // 1e396
        {"000" + zeros + "1e-400", 0},          // leading zeros count for nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_number(c.word), c.value) << "word \"" << c.word << "\"";
    }
}

TEST(NumberParser, AZeroIsNeverSigned) {
    for (const std::string_view word : {"-0", "-0.0e5", "-1e-400"}) {
        const std::optional<double> value = parse_number(word);
        ASSERT_TRUE(value) << word;
        EXPECT_EQ(*value, 0) << word;
        EXPECT_FALSE(std::signbit(*value)) << word;
    }
}

TEST(NumberParser, TheLongestTypedWordStillReadsAsAFiniteNumber) {
    const std::string digits(126, '9');
    const std::optional<double> value = parse_number(digits);
    ASSERT_TRUE(value);
    EXPECT_TRUE(std::isfinite(*value));
    EXPECT_DOUBLE_EQ(*value, 1e126);
}

}  // namespace
