// The reading of option values: numbers beyond the range of a double, counts beyond what a plan
// takes, and messages that quote what was typed safely.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "plan/command/option_values.hpp"

namespace {

std::string refusal(void (*read)(const std::string&), const std::string& text) {
    try {
        read(text);
    } catch (const UsageError& error) {
        return error.what();
    }
    return "accepted";
}

void number(const std::string& text) {
    read_number(text);
}

void count(const std::string& text) {
    read_count(text);
}

// A magnitude too small for a double reads as 0, as the prompts read it; the smallest a double
// holds reads as itself.
TEST(OptionValues, ANumberTooSmallForADoubleIsZero) {
    EXPECT_EQ(read_number("1e-400"), 0);
    EXPECT_FALSE(std::signbit(read_number("-1e-400")));
    EXPECT_FALSE(std::signbit(read_number("-0")));
    EXPECT_EQ(read_number(" 4.9e-324"), 4.9e-324);
    EXPECT_EQ(read_number("+1e-400 "), 0);
}

TEST(OptionValues, RefusalsNameWhatIsWrongWithTheText) {
    const struct {
        void (*read)(const std::string&);
        std::string text;
        std::string message;
    } cases[] = {
        {number, "1e400", "'1e400' is too large for a number (the largest is about 1.8e+308)"},
        {number, "-1e400", "'-1e400' is too large for a number (the largest is about 1.8e+308)"},
        {number, "inf", "'inf' is not a number"},
        {number, "1e", "'1e' is not a number"},
        {number, "0x10", "'0x10' is not a number"},
        {number, "7\n\x1b[2J", "'7\\x0a\\x1b[2J' is not a number"},
        {number, std::string(130000, '9') + "x",
         "'" + std::string(57, '9') + "...' is not a number"},
        {count, "99999999999", "a count of 99999999999 is too many: at most 10000000 are planned"},
        {count, "10000001", "a count of 10000001 is too many: at most 10000000 are planned"},
        {count, "-99999999999", "a count of -99999999999 is too few: at least 1 is needed"},
        {count, "0", "a count of 0 is too few: at least 1 is needed"},
        {count, "3\r", "'3\\x0d' is not a whole number"},
        {count, "1e9", "a count of 1e9 is too many: at most 10000000 are planned"},
        {count, "1e400", "a count of 1e400 is too many: at most 10000000 are planned"},
        {count, "-1e3", "a count of -1e3 is too few: at least 1 is needed"},
        {count, "2.5", "'2.5' is not a whole number"},
        {count, "1e-3", "'1e-3' is not a whole number"},
        {count, "nan", "'nan' is not a whole number"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(c.read, c.text), c.message) << c.text.substr(0, 20);
    }
    EXPECT_EQ(read_count("10000000"), 10000000);
    // A whole number written with an exponent or a fraction is whole.
    EXPECT_EQ(read_count("1e3"), 1000);
    EXPECT_EQ(read_count(" 1E7"), 10000000);
    EXPECT_EQ(read_count("12.0"), 12);
}

// The most a plan takes in all: the sum of what is given and what is asked for now.
TEST(OptionValues, APlanTakesAtMostTenMillionLoadsOrFrequencies) {
    EXPECT_NO_THROW(check_planned(0, 10'000'000, "loads"));
    EXPECT_NO_THROW(check_planned(9'999'999, 1, "loads"));
    try {
        check_planned(9'999'999, 2, "loads");
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_STREQ(error.what(),
                     "10000001 loads in all are too many: at most 10000000 are planned");
    }
    EXPECT_THROW(check_planned(20'000'000, 1, "frequencies"), UsageError);
    EXPECT_THROW(check_planned(1, static_cast<std::size_t>(-1), "loads"), UsageError);
}

}  // namespace
