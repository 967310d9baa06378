// The number display rule: fixed point rounded half away from zero on the exact binary value,
// the exponent form for huge magnitudes, "n/a" for values that are not numbers.

#include "engine/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>

namespace {

// From this magnitude on a number is written in exponent form. No double lies between 10^36
// and the literal 1e36, so comparing with the literal is exact.
constexpr double kExponentFormFrom = 1e36;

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

// An exact half at `decimals` places is (2n + 1) / (2 * 10^decimals). For a double, which is
// a dyadic fraction, that is only possible when 5^decimals divides 2n + 1, so exactly when the
// value times 2^(decimals + 1) is an odd integer. ldexp and fmod are exact.
bool is_exact_half(double magnitude, int decimals) {
    return std::fmod(std::ldexp(magnitude, decimals + 1), 2.0) == 1.0;
}

// `magnitude` (not negative, below 1e36) rounded to `decimals` places. printf rounds the exact
// binary value correctly to nearest, but sends exact halves to even; away from zero means up,
// and at one more place such a half is spelled exactly, ending in 5.
std::string fixed_form(double magnitude, int decimals) {
    decimals = std::max(decimals, 0);
    if (!is_exact_half(magnitude, decimals)) {
        return print("%.*f", decimals, magnitude);
    }
    std::string digits = print("%.*f", decimals + 1, magnitude);
    digits.pop_back();  // the 5
    if (decimals == 0) {
        digits.pop_back();  // the point
    }
    increment_last_digit(digits);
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

double shown_value(double value, int decimals) {
    // Every power of ten up to 10^22 is a double; these cover every place a panel shows.
    static constexpr double powers_of_ten[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    decimals = std::max(decimals, 0);
    const double magnitude = std::fabs(value);
    if (decimals < static_cast<int>(std::size(powers_of_ten))) {
        const double scale = powers_of_ten[decimals];
        const double scaled = magnitude * scale;
        // Below 2^52 every integer and every half is a double, and the product is off the
        // exact one by at most a quarter, so the exact product rounds to `below` or the next
        // integer. A rounded product above or below the half between them is off the exact
        // one by less than its distance from the half, which so lies on the same side; only
        // a rounded product on the half itself needs the fused multiply-add, which gives the
        // sign of the exact product less the half without rounding it away: the digits
        // format_number writes, found without printing. The quotient is the nearest double
        // to them, as reading them is.
        if (scaled < 0x1p52) {  // false for a value that is not a number
            const double below = std::floor(scaled);
            const double above_below = scaled - below;  // exact
            const bool up = above_below != 0.5 ? above_below > 0.5
                                               : std::fma(magnitude, scale, -(below + 0.5)) >= 0;
            const double units = up ? below + 1 : below;
            const double shown = units / scale;
            return value < 0 ? -shown : shown;
        }
    }
    const std::string text = format_number(value, 0, decimals);
    const std::size_t first = text.find_first_not_of(' ');  // the exponent form has a blank
    double shown = std::numeric_limits<double>::quiet_NaN();
    std::from_chars(text.data() + first, text.data() + text.size(), shown);
    return shown;
}
