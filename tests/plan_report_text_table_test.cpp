// Tables for a terminal: a table too wide is split between groups into tables that each repeat
// the columns that name the rows, cells align by the columns a terminal gives them, and a name
// too long is cut.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan/report/text_table.hpp"

namespace {

const TextColumn kColumns[] = {
    {"", "name", true, 6}, {"first", "a"}, {"first", "bb"}, {"second", "c"}, {"", "d"},
};

TEST(TextTable, OneTableWhenItFitsOrWhenAskedForOne) {
    const std::vector<std::vector<std::string>> rows = {{"x", "1", "22", "333", "4"}};
    // The first group's first column widened to give its name a dash and a blank each side.
    const std::string expected =
        "      - first -  - second -\n"
        "name      a  bb           c  d\n"
        "x         1  22         333  4\n";
    EXPECT_EQ(render_table(kColumns, rows, 1, 0), expected);
    EXPECT_EQ(render_table(kColumns, rows, 1, 80), expected);
}

// 30 columns do not fit in 24: each group goes whole into a table of its own, after the name.
TEST(TextTable, SplitsBetweenGroupsRepeatingTheKey) {
    const std::vector<std::vector<std::string>> rows = {
        {"Zo\xcc\x88 long name", "1", "22", "333", "4"}, {"y", "5", "6", "7", "8"}};
    const std::string text = render_table(kColumns, rows, 1, 24);
    EXPECT_EQ(text,
              "        - first -\n"
              "name        a  bb\n"
              "Zo\xcc\x88\xe2\x80\xa6"
              "ame      1  22\n"
              "y           5   6\n"
              "\n"
              "        - second -\n"
              "name             c  d\n"
              "Zo\xcc\x88\xe2\x80\xa6"
              "ame         333  4\n"
              "y                7  8\n");
}

TEST(TextTable, WrapsAtBlanksKeepingTheIndentation) {
    EXPECT_EQ(wrap_text("  one two three four", 11), "  one two\n  three\n  four");
    EXPECT_EQ(wrap_text("fits", 11), "fits");
}

}  // namespace
