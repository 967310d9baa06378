// The wrapping of --help's texts: lines that fit stay as they are, longer ones break at blanks
// and keep their indentation.

#include <gtest/gtest.h>

#include <string>

#include "plan/command/help_format.hpp"

namespace {

// A table of texts, widths and expected results runs through one parameterized test that compares
// wrap_text's whole output, so each case settles at once where the breaks fall, which blanks
// vanish and which newlines stay.
struct WrapCase {
    const char* what;
    const char* text;
    // The most characters a line may have, its indentation included: "    aa bb" has 9 and just
    // fits a width of 9.
    std::size_t width;
    const char* wrapped;
};

class WrapText : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapText, BreaksAtBlanks) {
    const WrapCase& c = GetParam();
    // The suite's cases are named by number only, so c.what is what tells a failing one apart.
    EXPECT_EQ(wrap_text(c.text, c.width), c.wrapped) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapText,
    testing::Values(
        WrapCase{"a line as wide as the width stays", "one two three", 13, "one two three"},
        WrapCase{"one column more breaks before the last word", "one two three", 12,
                 "one two\nthree"},
        WrapCase{"several breaks, blanks at them dropped", "aa bb cc dd ee", 5, "aa bb\ncc dd\nee"},
        WrapCase{"indentation kept on every part", "    aa bb cc", 9, "    aa bb\n    cc"},
        WrapCase{"a word wider than a line stands alone", "a toolongword b", 5,
                 "a\ntoolongword\nb"},
        WrapCase{"lines wrapped one by one, empty ones and the last newline kept",
                 "aa bb cc\n\n  short\nx\n", 5, "aa bb\ncc\n\n  short\nx\n"},
        WrapCase{"runs of blanks in a line that fits stay", "a   b", 5, "a   b"}));

}  // namespace
