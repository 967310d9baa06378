// Text is walked one unit at a time: a whole UTF-8 character, or a single byte that is not
// part of one, each shown as itself or as an escape.

#include "plan/points/outside_text.hpp"

#include <algorithm>

namespace {

// The length of the valid UTF-8 sequence at the start of `text` (1 to 4), or 0 where the first
// byte begins none: a stray continuation byte, an overlong form, a surrogate, a value beyond
// U+10FFFF or a sequence cut short.
std::size_t utf8_length(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char second_low = 0x80;   // the range of the second byte, which excludes
    unsigned char second_high = 0xbf;  // the overlong forms, surrogates and beyond U+10FFFF
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        second_low = lead == 0xe0 ? 0xa0 : 0x80;
        second_high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        second_low = lead == 0xf0 ? 0x90 : 0x80;
        second_high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < second_low || byte(1) > second_high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) {
            return 0;
        }
    }
    return length;
}

char32_t code_point(std::string_view sequence) {
    const auto byte = [&sequence](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(sequence[i]));
    };
    switch (sequence.size()) {
        case 1:
            return byte(0);
        case 2:
            return (byte(0) & 0x1f) << 6 | (byte(1) & 0x3f);
        case 3:
            return (byte(0) & 0x0f) << 12 | (byte(1) & 0x3f) << 6 | (byte(2) & 0x3f);
        default:
            return (byte(0) & 0x07) << 18 | (byte(1) & 0x3f) << 12 | (byte(2) & 0x3f) << 6 |
                   (byte(3) & 0x3f);
    }
}

bool is_control(char32_t character) {
    return character < 0x20 || (character >= 0x7f && character <= 0x9f);
}

bool is_wide(char32_t c) {
    return c >= 0x1100 && (c <= 0x115f ||                 // Hangul Jamo initial consonants
                           c == 0x2329 || c == 0x232a ||  // angle brackets
                           (c >= 0x2e80 && c <= 0xa4cf && c != 0x303f) ||  // CJK radicals to Yi
                           (c >= 0xac00 && c <= 0xd7a3) ||                 // Hangul syllables
                           (c >= 0xf900 && c <= 0xfaff) ||    // CJK compatibility ideographs
                           (c >= 0xfe10 && c <= 0xfe19) ||    // vertical forms
                           (c >= 0xfe30 && c <= 0xfe6f) ||    // CJK compatibility forms
                           (c >= 0xff00 && c <= 0xff60) ||    // fullwidth forms
                           (c >= 0xffe0 && c <= 0xffe6) ||    //
                           (c >= 0x1f300 && c <= 0x1f64f) ||  // pictographs and emoticons
                           (c >= 0x1f900 && c <= 0x1f9ff) ||  // supplemental pictographs
                           (c >= 0x20000 && c <= 0x2fffd) ||  // CJK extensions
                           (c >= 0x30000 && c <= 0x3fffd));
}

// One unit of text as shown, and how many bytes of the text it stands for.
struct ShownUnit {
    std::string text;
    std::size_t bytes;
};

ShownUnit shown_unit(std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    const auto escape = [](std::string_view bytes) {
        std::string shown;
        for (const char character : bytes) {
            const auto byte = static_cast<unsigned char>(character);
            shown += "\\x";
            shown += kHexDigits[byte >> 4];
            shown += kHexDigits[byte & 0xf];
        }
        return shown;
    };
    const std::size_t length = utf8_length(text);
    if (length == 0) {
        return {escape(text.substr(0, 1)), 1};
    }
    const std::string_view sequence = text.substr(0, length);
    if (is_control(code_point(sequence))) {
        return {escape(sequence), length};
    }
    if (sequence == "\\") {
        return {"\\\\", 1};
    }
    return {std::string(sequence), length};
}

}  // namespace

std::string escaped_text(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const ShownUnit unit = shown_unit(text);
        shown += unit.text;
        text.remove_prefix(unit.bytes);
    }
    return shown;
}

std::string quoted_text(std::string_view text) {
    return shortened_text(text, kLongestQuoted);
}

std::string shortened_text(std::string_view text, std::size_t most) {
    std::string whole = escaped_text(text);
    if (display_width(whole) <= most) {
        return whole;
    }
    constexpr std::string_view kEllipsis = "...";
    std::string shown;
    std::size_t width = 0;
    for (;;) {
        const ShownUnit unit = shown_unit(text);
        const std::size_t unit_width = display_width(unit.text);
        if (width + unit_width > most - kEllipsis.size()) {
            return shown + std::string(kEllipsis);
        }
        shown += unit.text;
        width += unit_width;
        text.remove_prefix(unit.bytes);
    }
}

std::size_t display_width(std::string_view text) {
    std::size_t width = 0;
    while (!text.empty()) {
        const std::size_t length = std::max<std::size_t>(utf8_length(text), 1);
        width += is_wide(code_point(text.substr(0, length))) ? 2 : 1;
        text.remove_prefix(length);
    }
    return width;
}
