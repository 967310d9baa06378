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

// Pieces as many to a line as fit, a line broken only after a piece, with its joint's mark
// ("," of ", ") ending it and counted in its width; a piece too wide alone is wrapped at
// blanks, indented as its line.
TEST(TextTable, PiecesBreakOnlyBetweenPieces) {
    const std::vector<LinePiece> pieces = {
        {"aa bb", ", "}, {"cc", ", "}, {"dd ee", "; "}, {"ff", ""}};
    EXPECT_EQ(piece_lines(pieces, "", 80), "aa bb, cc, dd ee; ff\n");
    // "aa bb, cc," is 10 columns: "dd ee;" would make it 17.
    EXPECT_EQ(piece_lines(pieces, "", 16), "aa bb, cc,\ndd ee; ff\n");
    // "aa bb, cc" fits 9, but not with the mark after it.
    EXPECT_EQ(piece_lines(pieces, "  ", 11), "  aa bb,\n  cc,\n  dd ee; ff\n");
    const std::vector<LinePiece> one = {{"one two three", ""}};
    EXPECT_EQ(piece_lines(one, "  ", 9), "  one two\n  three\n");
    EXPECT_EQ(piece_lines(std::vector<LinePiece>{}, "  ", 9), "");
}

// A title broken between its clauses, and a clause too wide alone between its items; never
// within a phrase such as "capacitor Q 1500 at 14 MHz (as the square root of f)".
TEST(TextTable, ATitleBreaksBetweenClausesThenItems) {
    const std::string title =
        "RG 50 ohm, coil Q 200 at 14 MHz (as the square root of f), capacitor Q 1500 at 14 MHz "
        "(as the square root of f), 100 W; A 1.000001, CMAX 10000 pF; max SWR 1.5, min "
        "efficiency 50 %";
    EXPECT_EQ(title_lines(title),
              "RG 50 ohm, coil Q 200 at 14 MHz (as the square root of f),\n"
              "capacitor Q 1500 at 14 MHz (as the square root of f), 100 W; A 1.000001, CMAX 10000 "
              "pF;\n"
              "max SWR 1.5, min efficiency 50 %\n");
    EXPECT_EQ(title_lines("short; title"), "short; title\n");
}

TEST(TextTable, WrapsAtBlanksKeepingTheIndentation) {
    EXPECT_EQ(wrap_text("  one two three four", 11), "  one two\n  three\n  four");
    EXPECT_EQ(wrap_text("fits", 11), "fits");
}

}  // namespace
