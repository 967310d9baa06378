// The number display rule: fixed point rounded half away from zero on the exact binary value,
// the exponent form for huge magnitudes, "n/a" for values that are not numbers.

#include "screens/number_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// From this magnitude on a number is written in exponent form. No double lies between 10^36
// and the literal 1e36, so comparing with the literal is exact.
constexpr double kExponentFormFrom = 1e36;

// A double has 53 significant bits, so its lowest bit is worth 2^(exponent - 52), and no
// double has more than 1074 bits after the binary point. Each bit after the point is one
// decimal digit after the point, so this many digits spell the value out exactly.
int exact_decimal_places(double magnitude) {
    constexpr int kMantissaBits = 52;
    constexpr int kMaxFractionBits = 1074;
    if (magnitude == 0) {
        return 0;
    }
    const int fraction_bits = kMantissaBits - std::ilogb(magnitude);
    return std::min(std::max(fraction_bits, 0), kMaxFractionBits);
}

std::string print(const char* format, int precision, double value) {
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.pop_back();
    return text;
}

// Adds one unit in the last digit of a string of decimal digits and at most one point.
void increment_last_digit(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit == '.') {
            continue;
        }
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

// `magnitude` (not negative, below 1e36) rounded to `decimals` places. printf spells out the
// exact binary value first, because its own rounding sends exact halves to even; on the exact
// digits, half away from zero means rounding up exactly when the first dropped digit is 5 or
// more.
std::string fixed_form(double magnitude, int decimals) {
    decimals = std::max(decimals, 0);
    const int places = std::max(exact_decimal_places(magnitude), decimals + 1);
    std::string digits = print("%.*f", places, magnitude);
    const std::size_t point = digits.find('.');
    const std::size_t first_dropped = point + 1 + static_cast<std::size_t>(decimals);
    const bool round_up = digits[first_dropped] >= '5';
    digits.resize(decimals > 0 ? first_dropped : point);
    if (round_up) {
        increment_last_digit(digits);
    }
    return digits;
}

// "d.dddddddddddddddddE+dddd": 18 significant digits and a four-digit exponent, which is
// never negative here. A double of 37 or more digits is an integer divisible by a far higher
// power of two than any number lying halfway at its 18th digit, so printf's rounding never
// meets a tie here and rounds as the fixed form would.
std::string exponent_form(double magnitude) {
    const std::string printed = print("%.*E", 17, magnitude);
    const std::size_t e = printed.find('E');
    const int exponent = std::atoi(printed.c_str() + e + 1);
    char exponent_text[8];
    std::snprintf(exponent_text, sizeof exponent_text, "E+%04d", exponent);
    return printed.substr(0, e) + exponent_text;
}

std::string right_justified(std::string text, int width) {
    const auto columns = static_cast<std::size_t>(std::max(width, 0));
    if (text.size() < columns) {
        text.insert(0, columns - text.size(), ' ');
    }
    return text;
}

}  // namespace

std::string format_number(double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        return right_justified("n/a", width);
    }
    const double magnitude = std::fabs(value);
    const bool exponent = magnitude >= kExponentFormFrom;
    std::string text = exponent ? exponent_form(magnitude) : fixed_form(magnitude, decimals);
    // The sign comes from the value, not from the rounded digits, so a small negative value
    // shows as "-0.0"; -0.0 itself is zero, and zero has no sign. The exponent form keeps a
    // column for the sign.
    if (value < 0) {
        text.insert(text.begin(), '-');
    } else if (exponent) {
        text.insert(text.begin(), ' ');
    }
    return right_justified(std::move(text), width);
}
