#pragma once
// The one rule by which every number on screen is written.

#include <string>

// `value` rounded to `decimals` places (exact halves away from zero, decided on the exact
// binary value), right-justified in `width` columns, growing to the right when longer; the
// minus sign of a negative value kept when it rounds to zero; the 26-character exponent form
// from 1e36 up; "n/a" for a value that is not a finite number.
std::string format_number(double value, int width, int decimals);

// The places the results panel writes the network's parts to: what a user sets the parts to,
// and so what the exact check of the shown values builds.
struct ShownPartPlaces {
    int capacitance_pf;
    int inductance_uh;
};
inline constexpr ShownPartPlaces kShownPartPlaces{1, 2};

// The number `format_number(value, width, decimals)` writes, read back: what a user who sets a
// part to the shown value sets. Not a number where it writes "n/a"; -0.0 for "-0.0".
double shown_value(double value, int decimals);
