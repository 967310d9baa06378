#pragma once
// Turns one typed word into a number, or refuses it.

#include <optional>
#include <string_view>

// The value of `word` when the whole word is a number, written as an optional sign (+ or -),
// decimal digits, optionally a decimal point and fraction digits, and optionally an exponent
// (E or e, an optional sign, digits). A word that is anything else, or whose value a double
// cannot hold (1e999, 1e-999), is refused.
std::optional<double> parse_number(std::string_view word);
