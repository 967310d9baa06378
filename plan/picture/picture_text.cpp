// Text on the picture: the number rule without padding, short option values, width estimates.

#include "plan/picture/picture_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/number_format.hpp"

// Formats values and estimates text boxes for the picture's labels. text_width feeds text_box,
// whose boxes can be tested with LabelSpace::is_clear before a label is drawn and its box taken.
// Numbers from format_number lose their leading blanks here.
std::string fixed_number(double value, int decimals) {
    std::string text = format_number(value, 0, decimals);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

std::string short_number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string impedance_text(double resistance, double reactance) {
    // The sign is written apart from the size, which therefore goes in as an absolute value.
    // signbit also counts -0.0 as negative.
    const char* sign = std::signbit(reactance) ? " - j" : " + j";
    return fixed_number(resistance, 1) + sign + fixed_number(std::fabs(reactance), 1);
}

double text_width(std::string_view text, double font_size) {
    // Sans-serif digits and most letters are 0.5 to 0.64 em wide; a multi-byte UTF-8
    // character counts once, by its first byte.
    double ems = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        // For example, "14.2" is three digits and a point: 3 * 0.64 + 0.34 = 2.26 em, or about
        // 21.5 px at a font size of 9.5.
        ems += c == ' ' || c == '.' || c == ',' || c == 'i' || c == 'l' || c == 'j' ? 0.34
               : c == 'm' || c == 'W' || c == 'M'                                   ? 0.9
                                                                                    : 0.64;
    }
    return ems * font_size;
}

const char* anchor_name(TextAnchor anchor) {
    // Indexed by the enum's value, so the order here must follow TextAnchor's.
    constexpr const char* kNames[] = {"start", "middle", "end"};
    return kNames[static_cast<int>(anchor)];
}

TextBox text_box(std::string_view text, double font_size, double x, double y, TextAnchor anchor) {
    const double width = text_width(text, font_size);
    const double left = anchor == TextAnchor::Start    ? x
                        : anchor == TextAnchor::Middle ? x - width / 2
                                                       : x - width;
    return {left, y - 0.75 * font_size, left + width, y + 0.22 * font_size};
}

bool LabelSpace::is_clear(const TextBox& box, double gap) const {
    // Two boxes clash only when they are closer than `gap` both across and down; exactly `gap`
    // apart is clear, and so is any box while nothing is taken.
    return std::none_of(taken_.begin(), taken_.end(), [&](const TextBox& other) {
        return box.left < other.right + gap && other.left < box.right + gap &&
               box.top < other.bottom + gap && other.top < box.bottom + gap;
    });
}
