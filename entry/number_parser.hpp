#pragma once
// Turns one typed word into a number, or refuses it.

#include <optional>
#include <string_view>

// The value of `word` when the whole word is a number, written as an optional sign (+ or -),
// decimal digits, optionally a decimal point and fraction digits, and optionally an exponent
// (E or e, an optional sign, digits); a word that is anything else is refused. A number too
// large for a double reads as an infinity of its sign (1e999), one too small as 0 (1e-999).
std::optional<double> parse_number(std::string_view word);
