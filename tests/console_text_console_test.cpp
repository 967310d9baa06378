// The console operations on the cell grid: windows, colours, cursor, writing with wrap and
// scroll, and reading keys and lines from a scripted keyboard.

#include <gtest/gtest.h>

#include <string>

#include "console/text_console.hpp"
#include "tests/scripted_keyboard.hpp"

namespace {

// The fields are foreground, background and blink, in that order. Blink is kept apart here, while
// set_foreground takes it folded into the colour number.
constexpr Attribute kYellowOnRed{14, 4, false};
constexpr Attribute kLightGrayOnBlue{7, 1, false};
constexpr Attribute kBlinkingMagentaOnBlack{13, 0, true};

// Each test gets a fresh fixture, so counts and cells start anew. The cases looped over inside one
// test share a console, which is why those loops select a window or region again before each case.
class TextConsoleTest : public ::testing::Test {
  protected:
    // The rows first_row..last_row, one per line, for failure messages and comparisons.
    std::string rows(int first_row, int last_row) const {
        // The last row ends in a newline too, so expected strings need one at their end.
        std::string text;
        for (int row = first_row; row <= last_row; ++row) {
            text += console.row_text(row) + "\n";
        }
        return text;
    }
    static std::string padded(std::string text) {
        // row_text gives the full width of the screen with its trailing blanks, so a short
        // expected text has to be filled up to 80 columns before the two can be equal.
        text.resize(kScreenColumns, ' ');
        return text;
    }
    // Selects a region the way the screens do: window, foreground, background, clear.
    void region(int first_row, int last_row, Attribute colours) {
        // The order matters: clear_window fills the selected window with the current colours, so
        // the window and both colours must be set before it.
        console.select_window(1, first_row, kScreenColumns, last_row);
        // Adding 128 asks for blink: foreground 13 with blink is sent as 141. Without it the plain
        // number goes out, which also ends any blink left from an earlier region.
        console.set_foreground(colours.foreground + (colours.blink ? 128 : 0));
        console.set_background(colours.background);
        console.clear_window();
    }
    // Every cell but the bottom right one, which no write can reach without a scroll.
    void fill_screen(char character) {
        // Selecting the window also puts the cursor at its top left, so the 80 * 25 - 1 = 1999
        // characters start in the first cell.
        console.select_window(1, 1, kScreenColumns, kScreenRows);
        console.write(std::string(kScreenColumns * kScreenRows - 1, character));
    }

    // Members are built in the order declared, so the keyboard and display must stand before the
    // console that is constructed from them.
    ScriptedKeyboard keyboard;
    CountingDisplay display;
    TextConsole console{keyboard, display};
};

TEST_F(TextConsoleTest, StartsAsOneBlankLightGrayOnBlackScreenWithTheCursorAtTopLeft) {
    EXPECT_EQ(console.window(), (Window{1, 1, 80, 25}));
    EXPECT_EQ(console.colours(), (Attribute{7, 0, false}));
    EXPECT_EQ(console.cursor(), (Position{1, 1}));
    // ASSERT stops at the first wrong cell; EXPECT could report up to 2000 of them.
    for (const Cell& cell : console.cells()) {
        ASSERT_EQ(cell, (Cell{' ', {7, 0, false}}));
    }
}

// Corners count from 1 and are inclusive, so {5, 3, 5, 3} is a valid window of a single cell,
// while a last column or row before the first is refused.
TEST_F(TextConsoleTest, SelectWindowTakesOnlyRectanglesInsideTheScreen) {
    const struct {
        Window requested;
        bool taken;
    } cases[] = {
        {{1, 1, 80, 25}, true},  {{1, 25, 80, 25}, true},   {{5, 3, 5, 3}, true},
        {{1, 21, 80, 22}, true}, {{0, 1, 80, 25}, false},   {{1, 0, 80, 25}, false},
        {{1, 1, 81, 25}, false}, {{1, 1, 80, 26}, false},   {{10, 1, 9, 25}, false},
        {{1, 5, 80, 4}, false},  {{-3, -3, -1, -1}, false},
    };
    for (const auto& c : cases) {
        const Window before{1, 6, 80, 22};
        console.select_window(before.first_column, before.first_row, before.last_column,
                              before.last_row);
        // The cursor is moved off the top left so that both outcomes show: an accepted window
        // homes it to (1, 1), a refused one leaves window and cursor as they were.
        console.move_cursor(3, 2);
        const Window& r = c.requested;
        console.select_window(r.first_column, r.first_row, r.last_column, r.last_row);
        const Window expected = c.taken ? r : before;
        const Position expected_cursor = c.taken ? Position{1, 1} : Position{3, 2};
        EXPECT_EQ(console.window(), expected)
            << r.first_column << "," << r.first_row << " - " << r.last_column << "," << r.last_row;
        EXPECT_EQ(console.cursor(), expected_cursor);
    }
}

TEST_F(TextConsoleTest, SetForegroundTakesBlinkFromSixteenUpAndLeavesTheBackground) {
    const struct {
        // The colour is the number modulo 16, and 16 or more turns blink on: 30 = 16 + 14 gives
        // blinking 14, and 256 leaves colour 0 but still blinks.
        int colour;
        Attribute expected;
    } cases[] = {
        {0, {0, 4, false}},   {7, {7, 4, false}},   {15, {15, 4, false}},
        {16, {0, 4, true}},   {30, {14, 4, true}},  {141, {13, 4, true}},
        {143, {15, 4, true}}, {255, {15, 4, true}}, {256, {0, 4, true}},
    };
    for (const auto& c : cases) {
        console.set_background(4);
        console.set_foreground(141);  // start blinking: a plain colour must clear it
        console.set_foreground(c.colour);
        EXPECT_EQ(console.colours(), c.expected) << "set_foreground(" << c.colour << ")";
    }
}

TEST_F(TextConsoleTest, SetBackgroundTakesTheColourModuloEightAndLeavesForegroundAndBlink) {
    const struct {
        int colour;
        // High numbers wrap and carry no blink here: 12 becomes 4, and 129 = 16 * 8 + 1 becomes 1.
        std::uint8_t expected;
    } cases[] = {{0, 0}, {1, 1}, {7, 7}, {8, 0}, {12, 4}, {15, 7}, {129, 1}};
    for (const auto& c : cases) {
        console.set_foreground(141);
        console.set_background(c.colour);
        EXPECT_EQ(console.colours(), (Attribute{13, c.expected, true}))
            << "set_background(" << c.colour << ")";
    }
}

TEST_F(TextConsoleTest, ClearWindowBlanksOnlyTheWindowInTheCurrentColours) {
    fill_screen('x');
    // A copy from before the clear, against which the cells outside the window are compared.
    const CellGrid before = console.cells();
    console.select_window(3, 21, 6, 22);
    console.set_foreground(141);
    console.set_background(0);
    console.move_cursor(2, 2);
    console.clear_window();

    EXPECT_EQ(console.cursor(), (Position{1, 1}));
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const bool inside = column >= 3 && column <= 6 && row >= 21 && row <= 22;
            // The grid is stored row by row from index 0, while columns and rows count from 1:
            // column 3 of row 21 is index 20 * 80 + 2 = 1602.
            const Cell expected =
                inside ? Cell{' ', kBlinkingMagentaOnBlack}
                       : before[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
            ASSERT_EQ(console.cell(column, row), expected)
                << "column " << column << " row " << row << "\n"
                << rows(20, 23);
        }
    }
}

TEST_F(TextConsoleTest, MoveCursorIsRelativeToTheWindowAndIgnoredOutsideIt) {
    const struct {
        int column;
        int row;
        Position expected;
    } cases[] = {
        {1, 1, {1, 1}},  {10, 3, {10, 3}}, {10, 5, {10, 5}}, {11, 5, {4, 2}},
        {10, 6, {4, 2}}, {0, 1, {4, 2}},   {1, 0, {4, 2}},   {-1, -1, {4, 2}},
    };
    for (const auto& c : cases) {
        // This window is 10 columns by 5 rows, so (10, 5) is its last cell. Column 11 or row 6 is
        // refused as a whole, and the cursor stays at (4, 2).
        console.select_window(71, 6, 80, 10);
        console.move_cursor(4, 2);
        console.move_cursor(c.column, c.row);
        EXPECT_EQ(console.cursor(), c.expected)
            << "move_cursor(" << c.column << ", " << c.row << ")";
    }
    console.select_window(71, 6, 80, 10);
    console.move_cursor(10, 5);
    // Window position to screen position: 71 + 10 - 1 = 80 and 6 + 5 - 1 = 10.
    EXPECT_EQ(console.screen_cursor(), (Position{80, 10}));
}

TEST_F(TextConsoleTest, WriteWrapsAtTheWindowsRightEdgeIntoItsNextRow) {
    console.select_window(11, 2, 15, 4);
    // The window is five columns wide: "abcde" fills screen row 2 and "fgh" goes to row 3, leaving
    // the cursor at column 4 of the window's second row.
    console.write("abcdefgh");
    EXPECT_EQ(rows(1, 5), padded("") + "\n" + padded("          abcde") + "\n" +
                              padded("          fgh") + "\n" + padded("") + "\n" + padded("") +
                              "\n");
    EXPECT_EQ(console.cursor(), (Position{4, 2}));
}

TEST_F(TextConsoleTest, EightyCharactersInAOneRowRegionScrollTheRowAwayInItsColours) {
    fill_screen('x');
    region(25, 25, kYellowOnRed);
    // The wrap comes with the 80th character itself, not with the one after it. There is no next
    // row in the window, so the full row scrolls out at once.
    console.write(std::string(80, 'p'));

    EXPECT_EQ(console.row_text(24), std::string(80, 'x'));
    EXPECT_EQ(console.row_text(25), std::string(80, ' '));
    EXPECT_EQ(console.cell(1, 25).attribute, kYellowOnRed);
    EXPECT_EQ(console.cursor(), (Position{1, 1}));

    // Seventy-nine characters stay, with the cursor after them.
    console.write(std::string(79, 'q'));
    EXPECT_EQ(console.row_text(25), std::string(79, 'q') + " ");
    EXPECT_EQ(console.cursor(), (Position{80, 1}));
}

TEST_F(TextConsoleTest, AThirdLineInATwoRowRegionScrollsOnlyThatRegion) {
    fill_screen('x');
    region(21, 22, kBlinkingMagentaOnBlack);
    console.write("first");
    console.end_line();
    console.write("second");
    // This second line end leaves the bottom row, so the region scrolls: "first" is lost and
    // "second" moves up to row 21.
    console.end_line();
    console.write("third");

    EXPECT_EQ(rows(20, 23), std::string(80, 'x') + "\n" + padded("second") + "\n" +
                                padded("third") + "\n" + std::string(80, 'x') + "\n");
    // All 80 columns are checked, because the row brought in by the scroll must have the region's
    // colours beyond the text as well.
    for (int column = 1; column <= kScreenColumns; ++column) {
        ASSERT_EQ(console.cell(column, 22).attribute, kBlinkingMagentaOnBlack);
    }
    EXPECT_EQ(console.cursor(), (Position{6, 2}));
}

TEST_F(TextConsoleTest, ScrollInANarrowWindowLeavesTheColumnsBesideIt) {
    fill_screen('x');
    console.select_window(3, 1, 5, 2);
    console.clear_window();
    // "abc" and "def" fill the 3 by 2 window; the wrap after "f" scrolls "def" up, and "gh" lands
    // below it with the cursor at column 3.
    console.write("abcdefgh");
    EXPECT_EQ(rows(1, 3), "xxdefxxxx" + std::string(71, 'x') + "\n" + "xxgh xxxx" +
                              std::string(71, 'x') + "\n" + std::string(80, 'x') + "\n");
    EXPECT_EQ(console.cursor(), (Position{3, 2}));
}

TEST_F(TextConsoleTest, ControlCharactersMoveTheCursorAndTheBellRings) {
    // Carriage return changes only the column and line feed only the row, so "abc\nX" puts X in
    // column 4. Backspace moves left without erasing and stops at column 1; the bell takes no
    // cell.
    const struct {
        std::string text;
        std::string row_one;
        std::string row_two;
        Position cursor;
        int bells;
    } cases[] = {
        {"abc\rX", "Xbc", "", {2, 1}, 0},    {"abc\nX", "abc", "   X", {5, 2}, 0},
        {"abc\r\nX", "abc", "X", {2, 2}, 0}, {"abc\bX", "abX", "", {4, 1}, 0},
        {"\b\bX", "X", "", {2, 1}, 0},       {"ab\aX", "abX", "", {4, 1}, 1},
        {"ab\n\n\nX", "", "  X", {4, 2}, 0},  // two line feeds scroll the two-row window
    };
    for (const auto& c : cases) {
        region(1, 2, {7, 0, false});
        // The display outlives the single case, so its count is reset.
        display.bells = 0;
        console.write(c.text);
        EXPECT_EQ(rows(1, 2), padded(c.row_one) + "\n" + padded(c.row_two) + "\n")
            << ::testing::PrintToString(c.text);
        EXPECT_EQ(console.cursor(), c.cursor) << ::testing::PrintToString(c.text);
        EXPECT_EQ(display.bells, c.bells) << ::testing::PrintToString(c.text);
    }
}

TEST_F(TextConsoleTest, TextKeepsTheAttributeItWasWrittenWith) {
    region(21, 22, kBlinkingMagentaOnBlack);
    console.write("warning");
    region(23, 23, kLightGrayOnBlue);
    console.write("legend");

    EXPECT_EQ(console.cell(1, 21), (Cell{'w', kBlinkingMagentaOnBlack}));
    EXPECT_EQ(console.cell(1, 23), (Cell{'l', kLightGrayOnBlue}));
    EXPECT_EQ(console.colours(), kLightGrayOnBlue);
}

TEST_F(TextConsoleTest, BytesAboveAsciiAreStoredAsCodePage437Characters) {
    console.write("\xDD\xDB");
    // The cell has to hold the byte as an unsigned value: as a signed char, 0xDD would be -35 and
    // unequal to 221.
    EXPECT_EQ(console.cell(1, 1).character, 0xDD);
    EXPECT_EQ(console.cell(2, 1).character, 0xDB);
}

TEST_F(TextConsoleTest, ReadKeyShowsTheCellsOnceAndEchoesNothing) {
    keyboard.type("ab");
    EXPECT_EQ(console.read_key(), 'a');
    EXPECT_EQ(display.presents, 1);
    EXPECT_EQ(console.read_key(), 'b');
    EXPECT_EQ(display.presents, 2);
    EXPECT_EQ(console.row_text(1), std::string(80, ' '));
    EXPECT_EQ(console.cursor(), (Position{1, 1}));
}

// Backspace on an empty line must not eat into the prompt. Escape drops what was typed and reading
// goes on. Other control characters and bytes above ASCII are neither kept nor echoed.
TEST_F(TextConsoleTest, ReadLineEchoesAndEditsTheTypedLine) {
    const struct {
        std::string keys;
        std::string line;
        std::string row;  // row 3 once the line is read, in a window of rows 3 to 4
    } cases[] = {
        {"14.2\r", "14.2", "> 14.2"},
        {"14.2\n", "14.2", "> 14.2"},
        {"14.25\b\r", "14.2", "> 14.2"},
        {"\b\b1\r", "1", "> 1"},
        {"1.8\x1b"
         "3.5\r",
         "3.5", "> 3.5"},
        {"\x1b\r", "", ">"},
        {"7\t\x01\x04\x1f"
         "0\r",
         "70", "> 70"},
        {"7\x7f"
         "8\r",
         "8", "> 8"},
        {"ab\x80\xff"
         "c\r",
         "abc", "> abc"},
        {"1 2\r", "1 2", "> 1 2"},
    };
    for (const auto& c : cases) {
        // Two rows leave room for Enter to move down without a scroll, so the echoed line can
        // still be read in row 3.
        region(3, 4, kYellowOnRed);
        console.write("> ");
        keyboard.type(c.keys);
        EXPECT_EQ(console.read_line(), c.line) << ::testing::PrintToString(c.keys);
        EXPECT_EQ(console.row_text(3), padded(c.row)) << ::testing::PrintToString(c.keys);
        EXPECT_EQ(console.cursor(), (Position{1, 2})) << ::testing::PrintToString(c.keys);
    }
}

TEST_F(TextConsoleTest, ReadLineShowsTheCellsBeforeEveryKey) {
    keyboard.type("12\b\r");
    console.read_line();
    // Four keys, four presents: Backspace and Enter count like the digits.
    EXPECT_EQ(display.presents, 4);
}

TEST_F(TextConsoleTest, EnterAtAPromptInTheBottomRowBlanksItInItsColours) {
    region(25, 25, kYellowOnRed);
    console.write("  Enter the frequency in MHz ....   ");
    keyboard.type("14.2\r");
    EXPECT_EQ(console.read_line(), "14.2");

    EXPECT_EQ(console.row_text(25), std::string(80, ' '));
    // The prompt takes 36 columns, so column 40 held the last typed digit before Enter scrolled
    // the row away.
    EXPECT_EQ(console.cell(40, 25).attribute, kYellowOnRed);
    EXPECT_EQ(console.cursor(), (Position{1, 1}));
}

TEST_F(TextConsoleTest, ReadLineTakesAtMost126Characters) {
    region(23, 24, kLightGrayOnBlue);
    // Of 130 digits the last four are dropped, so Backspace takes the 126th and leaves 125.
    keyboard.type(std::string(130, '9') + "\b\r");
    EXPECT_EQ(console.read_line(), std::string(125, '9'));
}

TEST_F(TextConsoleTest, BackspaceAfterAWrapBlanksTheLastColumnOfTheRowAbove) {
    region(23, 24, kLightGrayOnBlue);
    console.write(std::string(78, '-'));
    // "1" and "2" take columns 79 and 80 and "3" wraps to row 24. The first Backspace removes "3";
    // the second must go back up a row to blank the "2".
    keyboard.type("123\b\b");
    keyboard.type("\r");
    console.read_line();
    EXPECT_EQ(rows(23, 24), std::string(78, '-') + "1 \n" + padded("") + "\n");
}

TEST_F(TextConsoleTest, EscapeErasesALineThatWrappedOverTwoRows) {
    region(23, 24, kLightGrayOnBlue);
    console.write(std::string(70, '-'));
    // Ten of the 15 digits fit in row 23 and five wrap. Escape has to blank both parts and return
    // to column 71, where the "7" then appears.
    keyboard.type(std::string(15, '5') +
                  "\x1b"
                  "7");
    keyboard.type("\r");
    EXPECT_EQ(console.read_line(), "7");
    EXPECT_EQ(rows(23, 24),
              std::string(70, '-') + "7" + std::string(9, ' ') + "\n" + padded("") + "\n");
}

TEST_F(TextConsoleTest, BackspaceInAOneRowRegionForgetsCharactersThatScrolledAway) {
    region(25, 25, kYellowOnRed);
    console.write(std::string(78, '-'));
    // The "2" in column 80 scrolls the row away, so only "3" is still on screen. The other two
    // Backspaces must still take "2" and "1" off the line.
    keyboard.type("123\b\b\b4\r");
    EXPECT_EQ(console.read_line(), "4");
}

TEST_F(TextConsoleTest, AKeyboardThatRunsOutEndsTheLine) {
    keyboard.type("12");
    // Without Enter the exception passes through read_line, and the partial "12" is not returned
    // as a line.
    EXPECT_THROW(console.read_line(), ScriptExhausted);
}

}  // namespace
