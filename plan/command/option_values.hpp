#pragma once
// Reading the values of command-line options: numbers, counts, ranges and lists of fields, each
// refused with a UsageError that says what is wrong with the text.

#include <stdexcept>
#include <string_view>
#include <vector>

#include "plan/points/plan_settings.hpp"

// A command line that cannot be carried out; its message is one line for the person who typed
// it, naming the option and what is wrong.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A decimal number, blanks around it and a leading '+' allowed; one too small for a double
// reads as 0, one too large as an infinity of its sign, as the prompts read them.
double read_number_beyond_range(std::string_view text);

// The same, and refused when it is too large for a double: a finite number.
double read_number(std::string_view text);

// The most loads, and the most frequencies, a plan takes from its options in all: far beyond
// any survey, and a bound on what merely listing them takes (some 160 MB).
inline constexpr std::size_t kMostPlanned = 10'000'000;

// Refuses `more` loads or frequencies (`what`) beside the `given` ones when together they are
// more than kMostPlanned.
void check_planned(std::size_t given, std::size_t more, std::string_view what);

// Refuses a frequency of 0 MHz or below.
void check_frequency(double mhz);

// A whole number of at least 1 and at most kMostPlanned, written with digits alone or as a
// number whose value is whole ("1e3", "100.0").
int read_count(std::string_view text);

// `text` cut at each `separator` into exactly `count` fields; `form` (such as "R,X") names
// what was expected when the count is wrong.
std::vector<std::string_view> split_fields(std::string_view text, char separator, std::size_t count,
                                           std::string_view form);

// "LOW:HIGH", LOW not above HIGH.
Range read_range(std::string_view text, std::string_view form);
