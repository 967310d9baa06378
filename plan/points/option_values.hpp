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

// A finite decimal number, blanks around it and a leading '+' allowed.
double read_number(std::string_view text);

// Refuses a frequency of 0 MHz or below.
void check_frequency(double mhz);

// A whole number of at least 1.
int read_count(std::string_view text);

// `text` cut at each `separator` into exactly `count` fields; `form` (such as "R,X") names
// what was expected when the count is wrong.
std::vector<std::string_view> split_fields(std::string_view text, char separator, std::size_t count,
                                           std::string_view form);

// "LOW:HIGH", LOW not above HIGH.
Range read_range(std::string_view text, std::string_view form);
