// The number display rule, case by case: rounding on the exact binary value, signs, field
// widths, the exponent form and values that are not numbers.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/number_format.hpp"

namespace {

// Pins down the text format_number gives for a value, a field width and a number of decimals, then
// checks shown_value against that text. The table tests go through expect_cases, which compares
// the whole string, so blanks and signs count. The last test has no literal results: read_back
// turns the formatted text into a double again and same_double compares it with what shown_value
// returns, over special values and generated ones.
struct Case {
    double value;
    int width;
    int decimals;
    const char* shown;
};

// Taking the array by reference lets N be deduced from the table, so cases can be added without
// keeping a count.
template <std::size_t N>
void expect_cases(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        EXPECT_EQ(format_number(c.value, c.width, c.decimals), c.shown)
            << "value " << c.value << ", width " << c.width << ", decimals " << c.decimals;
    }
}

// These values are sums of powers of two, so the ties are exact in binary. Rounding halves to even
// would give 2 for 2.5 and 0.12 for 0.125.
TEST(NumberFormat, RoundsExactHalvesAwayFromZero) {
    const Case cases[] = {
        {12.5, 0, 0, "13"},    {0.25, 0, 1, "0.3"},   {2.5, 0, 0, "3"},
        {0.5, 0, 0, "1"},      {-0.5, 0, 0, "-1"},    {-12.5, 0, 0, "-13"},
        {0.125, 0, 2, "0.13"}, {0.375, 0, 2, "0.38"}, {-0.125, 0, 2, "-0.13"},
    };
    expect_cases(cases);
}

// Scaling before rounding would fail here: 2.675 * 100 rounds to exactly 267.5 in double
// arithmetic and would then give 2.68, although the stored value lies below the tie.
TEST(NumberFormat, DecidesOnTheExactBinaryValueNotOnItsShortestSpelling) {
    const Case cases[] = {
        {2.675, 0, 2, "2.67"},  // 2.67499999999999982236431605997495353221893310546875
        {-2.675, 0, 2, "-2.67"},
        {1.005, 0, 2, "1.00"},  // 1.00499999999999989...
        {0.05, 0, 1, "0.1"},    // 0.05000000000000000277...
        {std::nextafter(0.05, 0.0), 0, 1, "0.0"},
        {std::nextafter(0.25, 0.0), 0, 1, "0.2"},  // 0.24999999999999997 reads as 0.25 at 17 digits
        {9.995, 0, 2, "9.99"},
    };
    expect_cases(cases);
}

// The number of integer digits is known only after rounding: 999.96 has three, but its shown form
// 1000.0 has four.
TEST(NumberFormat, CarriesIntoNewIntegerDigits) {
    const Case cases[] = {
        {9.96, 0, 1, "10.0"},
        {999.96, 0, 1, "1000.0"},
        {-99.5, 0, 0, "-100"},
        {0.996, 0, 2, "1.00"},
    };
    expect_cases(cases);
}

// The sign follows from the value being below zero, not from its sign bit or its rounded digits:
// -0.0 loses the minus, while -0.00004 keeps it even though only zeros remain.
TEST(NumberFormat, ZeroHasNoSignButASmallNegativeValueKeepsIt) {
    const Case cases[] = {
        {0.0, 0, 1, "0.0"},     {0.0, 0, 2, "0.00"},      {0.0, 0, 0, "0"},
        {-0.0, 0, 1, "0.0"},    {-0.00004, 0, 1, "-0.0"}, {-0.004, 0, 2, "-0.00"},
        {-0.4, 0, 0, "-0"},     {5e-324, 0, 2, "0.00"},   {-5e-324, 0, 3, "-0.000"},
        {0.00004, 0, 1, "0.0"},
    };
    expect_cases(cases);
}

// The width is a minimum that counts the sign and the point. -200.0 fills its 6 places exactly,
// and -12345678.9 takes 11 in a field of 9 rather than losing digits.
TEST(NumberFormat, RightJustifiesAndGrowsToTheRightWhenTooLong) {
    const Case cases[] = {
        {218.7495, 9, 1, "    218.7"},      {195.0205, 6, 1, " 195.0"},
        {70.66897, 8, 0, "      71"},       {1.415048, 10, 2, "      1.42"},
        {-30.68375, 10, 1, "     -30.7"},   {-200.0, 6, 1, "-200.0"},
        {-12345678.9, 9, 1, "-12345678.9"}, {99999999, 9, 0, " 99999999"},
        {100000, 9, 0, "   100000"},        {1.000001, 9, 3, "    1.000"},
        {100, 9, 0, "      100"},
    };
    expect_cases(cases);
}

TEST(NumberFormat, WritesEveryIntegerDigitOfTheBinaryValueBelowTenToThe36) {
    const Case cases[] = {
        {1e35, 0, 0, "99999999999999996863366107917975552"},
        {0x1p100, 0, 1, "1267650600228229401496703205376.0"},
        {std::nextafter(1e36, 0.0), 0, 0, "999999999999999894846684784341549056"},
        {-1e20, 9, 2, "-100000000000000000000.00"},
    };
    expect_cases(cases);
}

// The switch goes by magnitude, so -1e36 takes this form too, and the requested decimals no longer
// matter.
TEST(NumberFormat, UsesTheExponentFormFromTenToThe36) {
    const Case cases[] = {
        {1e36, 9, 1, " 1.00000000000000004E+0036"},
        {-1e36, 0, 0, "-1.00000000000000004E+0036"},
        {std::numeric_limits<double>::max(), 9, 2, " 1.79769313486231571E+0308"},
        {-1.5e100, 30, 0, "    -1.49999999999999993E+0100"},
    };
    expect_cases(cases);
    // A blank or minus, one digit, the point, 17 decimals, E, the exponent's sign and its four
    // digits make 26. Width 9 therefore adds nothing, while width 30 adds four blanks.
    EXPECT_EQ(format_number(1e36, 0, 0).size(), 26U);
}

// Infinities share the text of NaN and lose their sign, but the field is still filled from the
// left.
TEST(NumberFormat, ShowsValuesThatAreNotNumbersAsNotAvailable) {
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 9, 1, "      n/a"},
        {infinity, 9, 2, "      n/a"},
        {-infinity, 6, 1, "   n/a"},
        {std::nan(""), 0, 0, "n/a"},
    };
    expect_cases(cases);
}

// What a reader of the shown text gets: the number strtod reads from it, or not a number for
// "n/a".
double read_back(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when it converts nothing. The returned 0 alone could not tell
    // "n/a" from a shown zero.
    return end == text.c_str() ? std::numeric_limits<double>::quiet_NaN() : value;
}

testing::AssertionResult same_double(double a, double b) {
    // Plain == would not do, since it takes 0.0 and -0.0 as equal and a NaN as different from
    // itself. Two NaNs match here whatever their bits.
    if ((std::isnan(a) && std::isnan(b)) ||
        std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << a << " is not " << b;
}

// shown_value finds the digits without printing them; on every kind of value it must give what
// reading the printed text gives, bit for bit, the sign of zero included.
TEST(ShownValue, IsTheWrittenNumberReadBack) {
    // The entries near 0x1p52 sit where the value, or the value times 10 or 100, reaches 2^52,
    // from which doubles have no fractional part.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  5e-324,
                                  -5e-324,
                                  -0.00004,
                                  2.675,
                                  1.005,
                                  9.995,
                                  0.05,
                                  218.7495,
                                  1e36,
                                  -1e36,
                                  std::nextafter(1e36, 0.0),
                                  0x1p52 / 100,
                                  std::nextafter(0x1p52 / 100, 0.0),
                                  0x1p52 / 10,
                                  0x1p52,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    // The fixed seed makes a failure repeatable with the same standard library; the distributions
    // may map the same stream differently in another one.
    std::mt19937_64 random(20240611);
    // As powers of ten, this range runs from values that round to zero at three places to values
    // past 1e36, where the exponent form starts.
    std::uniform_real_distribution<double> exponent(-8, 40);
    std::uniform_int_distribution<std::int64_t> units(0, 2000000);
    for (int i = 0; i < 10000; ++i) {
        values.push_back(std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1));
        // (2n + 1) / 2^(k + 1) lies halfway at k places: exact halves at 0 to 3 places, and
        // the doubles on either side of them.
        const double half = static_cast<double>(units(random)) + 0.5;
        // Division by a power of two is exact here, so the ties survive. With units at 1 the
        // values are 1.5, 0.75, 0.375 and 0.1875, halfway at 0, 1, 2 and 3 places.
        for (const double exact_half : {half, half / 2, half / 4, half / 8}) {
            // The second argument of nextafter only gives the direction: 0.0 picks the double just
            // below, 1e300 the one just above.
            for (const double v :
                 {exact_half, std::nextafter(exact_half, 0.0), std::nextafter(exact_half, 1e300)}) {
                values.push_back(v);
                values.push_back(-v);
            }
        }
    }
    for (const double value : values) {
        for (const int decimals : {0, 1, 2, 3}) {
            // ASSERT stops at the first mismatch, as about a million checks could otherwise flood
            // the log. The hexfloat output gives the exact double to reproduce it with.
            ASSERT_TRUE(same_double(shown_value(value, decimals),
                                    read_back(format_number(value, 0, decimals))))
                << "value " << std::hexfloat << value << std::defaultfloat << " (" << value
                << "), decimals " << decimals << ", written " << format_number(value, 0, decimals);
        }
    }
}

}  // namespace
