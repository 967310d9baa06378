#pragma once
// The numbers and text measures of a plan's picture: values written as people read them, and
// how wide a line of text will be, so that labels can be kept from overlapping.

#include <string>
#include <string_view>

// `value` by the results panel's number rule with `decimals` places, without padding.
std::string fixed_number(double value, int decimals);

// `value` in its shortest form of up to nine significant digits, as an option gives it:
// "50", "1.5", "1.000001", "10000".
std::string short_number(double value);

// R + jX in ohms with one decimal: "20.0 + j30.0", "12.5 - j4.0".
std::string impedance_text(double resistance, double reactance);

// The width in px that `text` takes in a sans-serif font of `font_size` px. An estimate that
// errs wide: the picture's fonts are generic families, so the real glyphs are not known here.
double text_width(std::string_view text, double font_size);
