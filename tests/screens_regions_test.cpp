// The screen regions: each one's rectangle, colours and clearing, the two colour procedures,
// and the end of the program.

#include <gtest/gtest.h>

#include <string>

#include "console/program_exit.hpp"
#include "screens/screens.hpp"
#include "tests/scripted_keyboard.hpp"

namespace {

// Members are built in the order declared: the console is given the keyboard and the display, and
// the screens are given the console and the state, so each must stand below what it is built from.
struct Rig {
    ScriptedKeyboard keyboard;
    CountingDisplay display;
    TextConsole console{keyboard, display};
    DesignState state;
    Screens screens{console, state};

    // Every cell but the last holds an 'x' in White on Magenta, so that a cleared cell and an
    // untouched one differ in both character and colours.
    void fill_screen() {
        console.select_window(1, 1, kScreenColumns, kScreenRows);
        console.set_foreground(colour::White);
        console.set_background(colour::Magenta);
        // One character short of the full grid, so the last cell keeps what the console started
        // with. The region test therefore compares untouched cells with a snapshot and not with
        // 'x'.
        console.write(std::string(kScreenColumns * kScreenRows - 1, 'x'));
    }
};

struct RegionCase {
    const char* name;
    void (Screens::*select)();
    Window window;
    Attribute colours;
    bool cleared;
};

// The casts are needed because braces refuse to narrow an int variable to std::uint8_t.
constexpr Attribute attribute(int foreground, int background, bool blink = false) {
    return {static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background), blink};
}

TEST(Regions, EachSelectsItsRectangleAndColoursAndClearsItUnlessItHoldsAPanel) {
    using namespace colour;
    // The window's numbers are first column, first row, last column, last row, both ends included:
    // {1, 6, 80, 22} covers rows 6 to 22.
    const RegionCase cases[] = {
        {"W1", &Screens::W1, {1, 1, 80, 24}, attribute(LightCyan, Black), true},
        {"W2", &Screens::W2, {1, 2, 80, 4}, attribute(LightCyan, Blue), true},
        {"W3", &Screens::W3, {1, 1, 80, 5}, attribute(LightGreen, Blue), false},
        {"W4", &Screens::W4, {1, 6, 80, 22}, attribute(LightGray, Black), false},
        {"W5", &Screens::W5, {1, 5, 80, 24}, attribute(LightCyan, Black), true},
        {"W6", &Screens::W6, {1, 1, 80, 1}, attribute(Yellow, Red), true},
        {"W20", &Screens::W20, {1, 20, 80, 20}, attribute(LightRed, Black), true},
        {"W21", &Screens::W21, {1, 21, 80, 22}, attribute(LightMagenta, Black, true), true},
        {"W23", &Screens::W23, {1, 23, 80, 23}, attribute(LightGray, Blue), true},
        {"W24", &Screens::W24, {1, 24, 80, 24}, attribute(LightGray, Blue), true},
        {"W25", &Screens::W25, {1, 25, 80, 25}, attribute(Yellow, Red), true},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.fill_screen();
        // A copy taken before the region is selected; a reference could show the cells after the
        // change and hide a wrong one.
        const CellGrid before = rig.console.cells();
        (rig.screens.*c.select)();

        EXPECT_EQ(rig.console.window(), c.window);
        EXPECT_EQ(rig.console.colours(), c.colours);
        // The cursor counts from the window's own corner, so a region that starts on row 23 is
        // also expected to report 1, 1.
        EXPECT_EQ(rig.console.cursor(), (Position{1, 1}));
        // Mismatches are counted and checked once, so a wrong rectangle gives one failure and not
        // one for each cell.
        int wrong_cells = 0;
        for (int row = 1; row <= kScreenRows; ++row) {
            for (int column = 1; column <= kScreenColumns; ++column) {
                const bool inside = row >= c.window.first_row && row <= c.window.last_row &&
                                    column >= c.window.first_column &&
                                    column <= c.window.last_column;
                // Rows and columns count from 1 and the grid is stored row by row: with 80
                // columns, column 1 of row 21 is index 20 * 80 = 1600.
                const Cell& old =
                    before[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
                const Cell expected = inside && c.cleared ? Cell{' ', c.colours} : old;
                wrong_cells += rig.console.cell(column, row) == expected ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong_cells, 0);
    }
}

TEST(Regions, ColourProceduresChangeOnlyTheForegroundAndStopTheBlinking) {
    Rig rig;
    rig.screens.W21();
    rig.console.write("warning");
    rig.screens.C14();
    EXPECT_EQ(rig.console.colours(), attribute(colour::Yellow, colour::Black));
    rig.screens.C11();
    EXPECT_EQ(rig.console.colours(), attribute(colour::LightCyan, colour::Black));
    EXPECT_EQ(rig.console.window(), (Window{1, 21, 80, 22}));
    // Seven characters were written from column 1, so the cursor stands at 8; the colour
    // procedures must not move it.
    EXPECT_EQ(rig.console.cursor(), (Position{8, 1}));
    EXPECT_EQ(rig.console.row_text(21).substr(0, 7), "warning");
}

TEST(Regions, TextKeepsItsBlinkingAfterTheNextRegionIsSelected) {
    Rig rig;
    rig.screens.W21();
    rig.console.write("!");
    rig.screens.W23();
    EXPECT_EQ(rig.console.colours(), attribute(colour::LightGray, colour::Blue));
    // Colours and blinking belong to the written cell, so selecting another region must leave them
    // as they were.
    EXPECT_EQ(rig.console.cell(1, 21),
              (Cell{'!', attribute(colour::LightMagenta, colour::Black, true)}));
}

TEST(Regions, QuitProgramLeavesABlankLightGrayScreenAndExitsWithStatusZero) {
    Rig rig;
    rig.fill_screen();
    rig.screens.W21();
    try {
        // The program's end arrives as an exception; a plain return would reach FAIL, which leaves
        // the test.
        rig.screens.QUITPROGRAM();
        FAIL() << "QUITPROGRAM returned";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 0);
    }
    const Cell blank{' ', attribute(colour::LightGray, colour::Black)};
    for (const Cell& cell : rig.console.cells()) {
        // ASSERT stops at the first cell that is not blank.
        ASSERT_EQ(cell, blank);
    }
    EXPECT_EQ(rig.console.window(), (Window{1, 1, 80, 25}));
    EXPECT_EQ(rig.console.screen_cursor(), (Position{1, 1}));
}

}  // namespace
