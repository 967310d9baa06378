// Text is walked one unit at a time: a whole UTF-8 character, or a single byte that is not
// part of one, each shown as itself or as an escape.

#include "text/outside_text.hpp"

#include <algorithm>
#include <vector>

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

// Characters shown as escapes: the controls; the bidirectional controls, which would reorder
// what follows them on the line (so that a name could show as another); and the
// noncharacters, U+FFFE and U+FFFF among them, which XML does not allow in a document.
bool is_hidden(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7f && c <= 0x9f);
    const bool bidirectional = c == 0x061c || c == 0x200e || c == 0x200f ||
                               (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
    const bool noncharacter = (c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffe) == 0xfffe;
    return control || bidirectional || noncharacter;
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
    if (is_hidden(code_point(sequence))) {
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
    std::string whole = escaped_text(text);
    if (display_width(whole) <= kLongestQuoted) {
        return whole;
    }
    constexpr std::string_view kEllipsis = "...";
    std::string shown;
    std::size_t width = 0;
    for (;;) {
        const ShownUnit unit = shown_unit(text);
        const std::size_t unit_width = display_width(unit.text);
        if (width + unit_width > kLongestQuoted - kEllipsis.size()) {
            return shown + std::string(kEllipsis);
        }
        shown += unit.text;
        width += unit_width;
        text.remove_prefix(unit.bytes);
    }
}

namespace {

// Characters a terminal draws on the cell of the character before them: combining marks,
// variation selectors, format controls of no width (zero-width space and joiners, the bidi
// marks and isolates, the byte order mark) and the vowels and finals of Hangul Jamo.
bool is_zero_width(char32_t c) {
    return (c >= 0x0300 && c <= 0x036f) || (c >= 0x0483 && c <= 0x0489) ||
           (c >= 0x0591 && c <= 0x05bd) || (c >= 0x0610 && c <= 0x061a) ||
           (c >= 0x064b && c <= 0x065f) ||
           (c >= 0x0e31 && c <= 0x0e3a && c != 0x0e32 && c != 0x0e33) ||
           (c >= 0x0e47 && c <= 0x0e4e) || (c >= 0x1160 && c <= 0x11ff) ||
           (c >= 0x1ab0 && c <= 0x1aff) || (c >= 0x1dc0 && c <= 0x1dff) ||
           (c >= 0x200b && c <= 0x200f) || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2060 && c <= 0x2069) || (c >= 0x20d0 && c <= 0x20ff) ||
           (c >= 0xfe00 && c <= 0xfe0f) || (c >= 0xfe20 && c <= 0xfe2f) || c == 0xfeff ||
           (c >= 0x1f3fb && c <= 0x1f3ff) ||  // skin tones, drawn on the emoji before them
           (c >= 0xe0000 && c <= 0xe0fff);    // tags and variation selectors supplement
}

constexpr char32_t kZeroWidthJoiner = 0x200d;

bool is_regional_indicator(char32_t c) {
    return c >= 0x1f1e6 && c <= 0x1f1ff;
}

// The first cluster of `text` as a terminal draws it: one character with the characters of no
// width that follow it, a character joined by U+200D to the next one, a flag of two regional
// indicators, or an escape such as \x1b written by escaped_text. Its length in bytes and the
// columns it takes.
struct Cluster {
    std::size_t bytes;
    std::size_t width;
};

Cluster first_cluster(std::string_view text) {
    const auto next = [&text](std::size_t at) {
        const std::size_t length = std::max<std::size_t>(utf8_length(text.substr(at)), 1);
        return std::pair{code_point(text.substr(at, length)), length};
    };
    if (text.starts_with("\\\\")) {
        return {2, 2};
    }
    if (text.size() >= 4 && text.starts_with("\\x")) {
        return {4, 4};
    }
    const auto [first, first_length] = next(0);
    Cluster cluster{first_length, is_zero_width(first) ? 0U : is_wide(first) ? 2U : 1U};
    bool joined = false;
    bool flag_open = is_regional_indicator(first);
    while (cluster.bytes < text.size()) {
        const auto [c, length] = next(cluster.bytes);
        if (joined || is_zero_width(c) || c == kZeroWidthJoiner) {
            joined = c == kZeroWidthJoiner;
        } else if (flag_open && is_regional_indicator(c)) {
            flag_open = false;
            cluster.width = 2;
        } else {
            break;
        }
        cluster.bytes += length;
    }
    return cluster;
}

}  // namespace

std::size_t display_width(std::string_view text) {
    std::size_t width = 0;
    while (!text.empty()) {
        const Cluster cluster = first_cluster(text);
        width += cluster.width;
        text.remove_prefix(cluster.bytes);
    }
    return width;
}

namespace {

// Where a text in a column was cut: one column of U+2026.
constexpr std::string_view kCutMark = "\xe2\x80\xa6";

}  // namespace

std::string cut_to_width(std::string_view shown, std::size_t width) {
    if (display_width(shown) <= width) {
        return std::string(shown);
    }
    std::string cut;
    std::size_t used = 0;
    while (!shown.empty()) {
        const Cluster cluster = first_cluster(shown);
        if (used + cluster.width + 1 > width) {
            break;
        }
        cut += shown.substr(0, cluster.bytes);
        used += cluster.width;
        shown.remove_prefix(cluster.bytes);
    }
    return width == 0 ? cut : cut + std::string(kCutMark);
}

std::string cut_in_middle(std::string_view shown, std::size_t width) {
    if (display_width(shown) <= width) {
        return std::string(shown);
    }
    if (width == 0) {
        return {};
    }
    std::vector<Cluster> clusters;
    for (std::string_view rest = shown; !rest.empty();) {
        clusters.push_back(first_cluster(rest));
        rest.remove_prefix(clusters.back().bytes);
    }
    // The text is wider than `width`, so the two ends, each within its half, never meet.
    const std::size_t head_room = (width - 1) / 2;
    const std::size_t tail_room = width - 1 - head_room;
    std::size_t head_bytes = 0;
    for (std::size_t used = 0, c = 0; used + clusters[c].width <= head_room; ++c) {
        used += clusters[c].width;
        head_bytes += clusters[c].bytes;
    }
    std::size_t tail_bytes = 0;
    for (std::size_t used = 0, c = clusters.size(); used + clusters[c - 1].width <= tail_room;
         --c) {
        used += clusters[c - 1].width;
        tail_bytes += clusters[c - 1].bytes;
    }
    return std::string(shown.substr(0, head_bytes)) + std::string(kCutMark) +
           std::string(shown.substr(shown.size() - tail_bytes));
}
