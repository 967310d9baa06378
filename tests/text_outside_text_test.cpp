// Outside text as it is shown: escapes for what a terminal or XML must not get, the cut of a
// long value in a message, and the columns text takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "text/outside_text.hpp"

namespace {

// Whether `text` is valid UTF-8 without control characters, judged by the C library's own
// decoder in a UTF-8 locale.
bool is_clean_utf8(const std::string& text) {
    std::mbstate_t state{};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (at < end) {
        wchar_t character = 0;
        const std::size_t length =
            std::mbrtowc(&character, at, static_cast<std::size_t>(end - at), &state);
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2) ||
            length == 0) {
            return false;
        }
        if (character < 0x20 || (character >= 0x7f && character <= 0x9f)) {
            return false;
        }
        at += length;
    }
    return true;
}

class OutsideText : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
            GTEST_SKIP() << "no C.UTF-8 locale to judge UTF-8 by";
        }
    }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

TEST_F(OutsideText, EscapesWhatIsNotPrintableText) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"40m", "40m"},
        {"ant\nenna", "ant\\x0aenna"},
        {"\x1b[2J", "\\x1b[2J"},
        {"tab\there", "tab\\x09here"},
        {"del\x7f", "del\\x7f"},
        {"c:\\dir", "c:\\\\dir"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},                                         // the C1 control CSI
        {"\xd0\xb0\xd0\xbd\xd1\x82", "\xd0\xb0\xd0\xbd\xd1\x82"},  // "ант" stays
        {"\xe5\xa4\xa9", "\xe5\xa4\xa9"},                          // a CJK character stays
        {"\xf0\x9f\x93\xa1", "\xf0\x9f\x93\xa1"},                  // an emoji stays
        {"caf\xe9", "caf\\xe9"},                                   // Latin-1, not UTF-8
        {"\xc0\xaf", "\\xc0\\xaf"},                                // an overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                       // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},              // beyond U+10FFFF
        {"\xe5\xa4", "\\xe5\\xa4"},                                // cut short
        {"\x80x", "\\x80x"},                                       // a stray continuation
        // Bidirectional controls, which would reorder the line: RLO, RLI, RLM, ALM.
        {"a\xe2\x80\xae"
         "gpj.exe",
         "a\\xe2\\x80\\xaegpj.exe"},
        {"\xe2\x81\xa7x", "\\xe2\\x81\\xa7x"},
        {"\xe2\x80\x8f", "\\xe2\\x80\\x8f"},
        {"\xd8\x9c", "\\xd8\\x9c"},
        {"\xe2\x80\xaf", "\xe2\x80\xaf"},  // a narrow no-break space stays
        // Noncharacters, U+FFFE and U+FFFF not allowed in XML, U+FDD0 and U+1FFFF.
        {"\xef\xbf\xbe", "\\xef\\xbf\\xbe"},
        {"\xef\xbf\xbf", "\\xef\\xbf\\xbf"},
        {"\xef\xb7\x90", "\\xef\\xb7\\x90"},
        {"\xf0\x9f\xbf\xbf", "\\xf0\\x9f\\xbf\\xbf"},
        {"\xef\xbf\xbd", "\xef\xbf\xbd"},  // the replacement character stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escaped_text(c.text), c.shown) << c.text;
    }
    EXPECT_EQ(escaped_text(std::string("a\0b", 3)), "a\\x00b");
}

// Every text of one and two bytes, and each byte before the start of every three- and four-byte
// sequence, comes out clean; and no two texts come out alike.
TEST_F(OutsideText, AnyBytesComeOutCleanAndDistinct) {
    std::set<std::string> shown;
    std::size_t texts = 0;
    for (int first = 0; first < 256; ++first) {
        for (int second = -1; second < 256; ++second) {
            std::string text(1, static_cast<char>(first));
            if (second >= 0) {
                text += static_cast<char>(second);
            }
            const std::string escaped = escaped_text(text);
            ASSERT_TRUE(is_clean_utf8(escaped)) << escaped;
            shown.insert(escaped);
            ++texts;
        }
    }
    EXPECT_EQ(shown.size(), texts);
    for (const char* text :
         {"\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xef\xbf\xbd", "\xf4\x8f\xbf\xbd"}) {
        EXPECT_EQ(escaped_text(text), text);
        for (int byte = 0; byte < 256; ++byte) {
            const std::string broken = std::string(text).insert(1, 1, static_cast<char>(byte));
            EXPECT_TRUE(is_clean_utf8(escaped_text(broken))) << byte;
        }
    }
}

TEST_F(OutsideText, AMessageQuotesAtMostSixtyCharacters) {
    EXPECT_EQ(quoted_text("1e-400"), "1e-400");
    const std::string sixty(60, '7');
    EXPECT_EQ(quoted_text(sixty), sixty);
    EXPECT_EQ(quoted_text(sixty + "8"), std::string(57, '7') + "...");
    EXPECT_EQ(quoted_text(std::string(130000, 'x')), std::string(57, 'x') + "...");
    // An escape or a character is never cut in two.
    EXPECT_EQ(quoted_text(std::string(55, 'a') + "\n" + std::string(10, 'b')),
              std::string(55, 'a') + "...");
    std::string cyrillic;
    for (int i = 0; i < 70; ++i) {
        cyrillic += "\xd0\xb6";
    }
    std::string cut;
    for (int i = 0; i < 57; ++i) {
        cut += "\xd0\xb6";
    }
    EXPECT_EQ(quoted_text(cyrillic), cut + "...");
    // Wide characters count twice: 28 of them and the dots fill the 60 columns but for one.
    std::string wide;
    for (int i = 0; i < 40; ++i) {
        wide += "\xe5\xa4\xa9";
    }
    const std::string quoted = quoted_text(wide);
    EXPECT_EQ(quoted.size(), 28 * 3 + 3U);
    EXPECT_TRUE(is_clean_utf8(quoted));
}

// Widths as a terminal shows them (the wcwidth of the C library, in a UTF-8 locale, is the
// oracle).
TEST_F(OutsideText, DisplayWidthCountsColumnsNotBytes) {
    const char* texts[] = {
        "dipole_20m.s1p",
        "\xd0\xb0\xd0\xbd\xd1\x82\xd0\xb5\xd0\xbd\xd0\xbd\xd0\xb0.s1p",  // антенна.s1p
        "\xe5\xa4\xa9\xe7\xba\xbf.s1p",                                  // a CJK name
        "\xea\xb0\x80\xeb\x82\x98",                                      // Hangul
        "\xef\xbc\xa1\xef\xbc\xa2",                                      // fullwidth A B
        "\xf0\x9f\x93\xa1 dish",                                         // an emoji
        "\xc3\xa9t\xc3\xa9",                                             // été
        "cafe\xcc\x81.s1p",                   // é as e and a combining acute accent
        "n\xcc\x83o \xd7\xa9\xd6\xb8",        // a combining tilde, a Hebrew point
        "zero\xe2\x80\x8bwidth\xe2\x80\x8f",  // a zero-width space, a right-to-left mark
        "\xe2\x9d\xa4\xef\xb8\x8f heart",     // a variation selector
    };
    for (const char* text : texts) {
        std::mbstate_t state{};
        std::size_t columns = 0;
        const char* at = text;
        const char* const end = text + std::strlen(text);
        while (at < end) {
            wchar_t character = 0;
            at += std::mbrtowc(&character, at, static_cast<std::size_t>(end - at), &state);
            columns += static_cast<std::size_t>(std::max(wcwidth(character), 0));
        }
        EXPECT_EQ(display_width(text), columns) << text;
    }
}

// What a terminal draws as one picture counts once, where the C library counts each part: emoji
// joined by U+200D, a flag of two regional indicators, a skin tone; an escape is as wide as
// it is written.
TEST_F(OutsideText, DisplayWidthCountsAClusterOnce) {
    const struct {
        const char* text;
        std::size_t columns;
    } cases[] = {
        {"\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7",
         2},                                                                      // a family
        {"\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", 2},                                  // a flag
        {"\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\xf0\x9f\x87\xab\xf0\x9f\x87\xb7", 4},  // two flags
        {"\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd!", 3},                                 // a thumb, toned
        {"\\x1b[31m", 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(display_width(c.text), c.columns) << c.text;
    }
}

// A value, the columns it is cut to, and what it is cut to.
struct CutCase {
    const char* shown;
    std::size_t width;
    const char* cut;
};

// Each case's value cut by `cut_text` as expected, within its columns.
void expect_cuts(std::string (*cut_text)(std::string_view, std::size_t),
                 std::span<const CutCase> cases) {
    for (const CutCase& c : cases) {
        const std::string cut = cut_text(c.shown, c.width);
        EXPECT_EQ(cut, c.cut) << c.shown;
        EXPECT_LE(display_width(cut), c.width) << c.shown;
    }
}

TEST_F(OutsideText, CutToWidthKeepsClustersAndEscapesWhole) {
    const CutCase cases[] = {
        {"short", 5, "short"},
        {"antenna_measured", 10, "antenna_m\xe2\x80\xa6"},
        {"cafe\xcc\x81_long", 5, "cafe\xcc\x81\xe2\x80\xa6"},
        {"\xe5\xa4\xa9\xe7\xba\xbf\xe5\xa4\xa9\xe7\xba\xbf", 6,
         "\xe5\xa4\xa9\xe7\xba\xbf\xe2\x80\xa6"},
        {"\\x1b[31mred", 4, "\xe2\x80\xa6"},
        {"ab\\\\cd", 4, "ab\xe2\x80\xa6"},
    };
    expect_cuts(cut_to_width, cases);
}

}  // namespace

namespace {

// Names that differ only at their end stay apart: the beginning, an ellipsis and the end, the
// end the larger half, by columns on a terminal and clusters whole.
TEST_F(OutsideText, CutInTheMiddleKeepsBothEnds) {
    const CutCase cases[] = {
        {"short", 5, "short"},
        {"antenna_2026-12-01_a.s1p", 16,
         "antenna\xe2\x80\xa6"
         "01_a.s1p"},
        {"antenna_2026-12-01_b.s1p", 16,
         "antenna\xe2\x80\xa6"
         "01_b.s1p"},
        // Two columns a character: whole ones only, the room left unfilled.
        {"\xe5\xa4\xa9\xe7\xba\xbf\xe5\xa4\xa9\xe7\xba\xbf\xe5\xa4\xa9", 7,
         "\xe5\xa4\xa9\xe2\x80\xa6\xe5\xa4\xa9"},
        {"ab_cafe\xcc\x81", 5,
         "ab\xe2\x80\xa6"
         "fe\xcc\x81"},
        // An escape is one piece, four columns: no room for it in a half of two.
        {"\\x1b[31mred", 6,
         "\xe2\x80\xa6"
         "red"},
        {"abcdef", 1, "\xe2\x80\xa6"},
        {"abcdef", 0, ""},
    };
    expect_cuts(cut_in_middle, cases);
}

}  // namespace
