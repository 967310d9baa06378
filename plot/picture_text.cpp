// Text on the picture: the number rule without padding, short option values, width estimates.

#include "plot/picture_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/number_format.hpp"

// Formats numbers as short text and estimates the rectangle a line of text covers, so that labels
// can be tested for overlap. The rounded and impedance forms build on fixed_number, and rounded
// values and counts get their commas from with_thousands. text_box turns the estimate of
// text_width into a rectangle for LabelSpace to compare with those taken. is_clear records
// nothing, so a placed label counts against later ones only after take.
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

namespace {

constexpr int kMostDecimals = 4;

// `digits` with a comma between each three of its whole part, counted from its point.
std::string with_thousands(std::string digits) {
    // Counting from the first digit keeps a minus sign out of the groups: "-123456" becomes
    // "-123,456", not "-,123,456".
    const std::size_t start = digits.find_first_of("0123456789");
    std::size_t end = digits.find('.');
    if (end == std::string::npos) {
        end = digits.size();
    }
    // Going leftwards, each comma lands at or after the next position, which therefore stays
    // valid: "1234567" gets one at 4, then at 1.
    for (std::size_t at = end; start != std::string::npos && at > start + 3; at -= 3) {
        digits.insert(at - 3, 1, ',');
    }
    return digits;
}

}  // namespace

std::string rounded_number(double value, int decimals) {
    if (!std::isfinite(value)) {
        return short_number(value);
    }
    std::string text = fixed_number(value, std::clamp(decimals, 0, kMostDecimals));
    // Without a point the zeros are part of the value, and "100" would shrink to "1". "50.00" is
    // cut to "50." and then to "50".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return with_thousands(text == "-0" ? "0" : text);
}

std::string count_number(std::size_t count) {
    return with_thousands(std::to_string(count));
}

int decimals_for_steps(const std::vector<double>& values) {
    double step = INFINITY;
    for (std::size_t i = 1; i < values.size(); ++i) {
        step = std::min(step, values[i] - values[i - 1]);
    }
    if (values.size() == 1) {
        const std::string text = short_number(values.front());
        const std::size_t point = text.find('.');
        const std::size_t exponent = text.find('e');
        // In exponent form, such as "1e-05", the characters after a point would not count
        // decimals, so the most are used.
        if (exponent != std::string::npos) {
            return kMostDecimals;
        }
        return point == std::string::npos
                   ? 0
                   : std::min(static_cast<int>(text.size() - point - 1), kMostDecimals);
    }
    // An empty list leaves the step infinite and two equal neighbours make it 0; both end here,
    // before the logarithm.
    if (!(step > 0) || !std::isfinite(step)) {
        return 0;
    }
    // A step of 0.05 gives 1.3, rounded up to 2 decimals. The 1e-9 keeps a rounding error in the
    // logarithm from adding a decimal at exact powers of ten.
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, kMostDecimals);
}

std::string impedance_text(double resistance, double reactance) {
    // signbit also sees a negative zero, which reads "- j0.0". The sign is written here, so the
    // magnitude follows without one.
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
        ems += c == ' ' || c == '.' || c == ',' || c == 'i' || c == 'l' || c == 'j' ? 0.34
               : c == 'm' || c == 'W' || c == 'M'                                   ? 0.9
                                                                                    : 0.64;
    }
    return ems * font_size;
}

const char* anchor_name(TextAnchor anchor) {
    constexpr const char* kNames[] = {"start", "middle", "end"};
    // The names are indexed by the enumerator's value and must keep the order of TextAnchor.
    return kNames[static_cast<int>(anchor)];
}

TextBox text_box(std::string_view text, double font_size, double x, double y, TextAnchor anchor) {
    const double width = text_width(text, font_size);
    const double left = anchor == TextAnchor::Start    ? x
                        : anchor == TextAnchor::Middle ? x - width / 2
                                                       : x - width;
    // y grows downwards on the sheet: a 10 px font with its baseline at 100 spans 92.5 to 102.2.
    return {left, y - 0.75 * font_size, left + width, y + 0.22 * font_size};
}

bool LabelSpace::is_clear(const TextBox& box, double gap) const {
    // Two boxes clash only if they come within the gap both across and down. The comparisons are
    // strict, so boxes exactly `gap` apart are clear, as is any box while none is taken.
    return std::none_of(taken_.begin(), taken_.end(), [&](const TextBox& other) {
        return box.left < other.right + gap && other.left < box.right + gap &&
               box.top < other.bottom + gap && other.top < box.bottom + gap;
    });
}
