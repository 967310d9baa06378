// Code page 437 bytes as the terminal shows them, in Unicode and in ASCII.

#include <gtest/gtest.h>

#include <set>

#include "console/cp437.hpp"

namespace {

TEST(Cp437Test, MapsBytesToTheirGlyphs) {
    const struct {
        unsigned char code;
        char32_t unicode;
        char ascii;
    } cases[] = {
        {'A', U'A', 'A'},       {' ', U' ', ' '},       {'~', U'~', '~'},
        {0xDD, U'\u258C', '|'},  // left half block
        {0xDB, U'\u2588', '#'},  // full block
        {0xC4, U'\u2500', '-'}, {0xB3, U'\u2502', '|'}, {0xDA, U'\u250C', '+'},
        {0xCD, U'\u2550', '='}, {0xE6, U'\u00B5', 'u'}, {0xEA, U'\u03A9', 'O'},
        {0xF8, U'\u00B0', 'o'}, {0xF1, U'\u00B1', '+'}, {0x80, U'\u00C7', 'C'},
        {0xFF, U'\u00A0', ' '}, {0x00, U' ', ' '},      {0x01, U'\u263A', '?'},
        {0x7F, U'\u2302', '?'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437_to_unicode(c.code), c.unicode) << "byte " << int{c.code};
        EXPECT_EQ(cp437_to_ascii(c.code), c.ascii) << "byte " << int{c.code};
    }
}

// What reaches the terminal must never be a control character, whatever byte is in a cell.
TEST(Cp437Test, EveryByteShowsAsAPrintableCharacter) {
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<unsigned char>(code);
        const char32_t unicode = cp437_to_unicode(byte);
        EXPECT_TRUE(unicode >= 0x20 && !(unicode >= 0x7F && unicode < 0xA0)) << "byte " << code;
        const char ascii = cp437_to_ascii(byte);
        EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << "byte " << code;
    }
}

// Each glyph is a different character; only byte 0, blank on the PC, shares the space's.
TEST(Cp437Test, NoTwoBytesShareAUnicodeCharacter) {
    std::set<char32_t> seen;
    for (int code = 1; code < 256; ++code) {
        EXPECT_TRUE(seen.insert(cp437_to_unicode(static_cast<unsigned char>(code))).second)
            << "byte " << code;
    }
}

}  // namespace
