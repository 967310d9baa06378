#pragma once
// The numbers and text measures of a plan's picture: values written as people read them, and
// how wide a line of text will be, so that labels can be kept from overlapping.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// `value` by the results panel's number rule with `decimals` places, without padding.
std::string fixed_number(double value, int decimals);

// `value` in its shortest form of up to nine significant digits, as an option gives it:
// "50", "1.5", "1.000001", "10000".
std::string short_number(double value);

// `value` rounded to `decimals` places (at most four), without trailing zeros and with its
// thousands marked: "1,000,000", "29.97", "5.3515".
std::string rounded_number(double value, int decimals);

// A count with its thousands marked: "1,000,000".
std::string count_number(std::size_t count);

// The decimals (at most four) that tell the sorted `values` apart: those of their smallest
// step, or of the one value's own short form.
int decimals_for_steps(const std::vector<double>& values);

// R + jX in ohms with one decimal: "20.0 + j30.0", "12.5 - j4.0".
std::string impedance_text(double resistance, double reactance);

// The width in px that `text` takes in a sans-serif font of `font_size` px. An estimate that
// errs wide: the picture's fonts are generic families, so the real glyphs are not known here.
double text_width(std::string_view text, double font_size);

// Where a line of text lies on the sheet, as far as text_width can tell: from 0.75 of the font
// size above its baseline to 0.22 below, over its estimated width.
struct TextBox {
    double left;
    double top;
    double right;
    double bottom;
};

enum class TextAnchor { Start, Middle, End };

// The text-anchor attribute's value: "start", "middle" or "end".
const char* anchor_name(TextAnchor anchor);

// The box of `text` in a font of `font_size` px whose baseline passes through (x, y), anchored
// there at its start, middle or end.
TextBox text_box(std::string_view text, double font_size, double x, double y, TextAnchor anchor);

// The boxes of the texts placed so far in one part of the sheet, so that a label that would
// touch one of them can go elsewhere or be left out.
class LabelSpace {
  public:
    bool is_clear(const TextBox& box, double gap = 1) const;
    void take(const TextBox& box) { taken_.push_back(box); }

  private:
    std::vector<TextBox> taken_;
};
