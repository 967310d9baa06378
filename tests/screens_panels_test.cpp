// The input data panel and the results panel: labels, fields, colours, and what values that
// are too wide or not numbers do to them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/number_format.hpp"
#include "screens/screens.hpp"
#include "tests/screen_dump.hpp"
#include "tests/scripted_keyboard.hpp"

namespace {

// Checks the input and results panels on a console first filled with junk. INPUTSCREEN and
// OUTPUTSCREEN lay down the labels, echo_input fills one input field, and DISPLAYRESULTS writes
// the results held in the shared state. The labels must come before the values, as drawing them
// clears their region. The tests of overlong values copy the screen, write a wide value, write the
// narrow one again and expect the copy back cell for cell.
struct Rig {
    Rig() {
        // Junk on every cell, so that whatever a panel fails to clear or overwrite shows.
        console.set_foreground(colour::White);
        console.set_background(colour::Magenta);
        // One short of the cell count, so the text ends before the bottom right cell and need not
        // push the screen up.
        console.write(std::string(kScreenColumns * kScreenRows - 1, 'x'));
    }
    // The columns first to last of a screen row.
    std::string text(int row, int first, int last) const {
        // Columns count from 1 and the string from 0: columns 23 to 31 become offset 22 and length
        // 9.
        return console.row_text(row).substr(static_cast<std::size_t>(first - 1),
                                            static_cast<std::size_t>(last - first + 1));
    }
    // Members are built in this order: the console needs the keyboard and display, the screens
    // need the console and state. The constructor body runs after them all, when the console can
    // already be written to.
    ScriptedKeyboard keyboard;
    CountingDisplay display;
    TextConsole console{keyboard, display};
    DesignState state;
    Screens screens{console, state};
};

// The design for 7 MHz, 50 ohms, a load of 20 + j30 ohms, "A" 1.5, coil Q 200, capacitor Q
// 1500, maximum capacitor 1000 pF and 100 W, as the engine computes it.
void enter_full_example(Rig& rig) {
    // Set by hand, without calling calculate(), so the panel tests do not depend on the engine's
    // arithmetic.
    DesignState& s = rig.state;
    s.C1 = 218.7495, s.AN = 195.0205, s.C2 = 224.0637, s.L = 1.093928;
    s.WC1 = 0.1387478, s.WC2 = 0.326001, s.WL = 2.770903, s.EFF = 96.76435;
    s.V1 = 207.997, s.V2 = 315.0222;
    s.VIN = 70.66897, s.IIN = 1.415048, s.VCOIL = 163.2898, s.ICOIL = 3.393847;
    s.VOUT = 79.1501, s.IOUT = 2.195229;
    s.RS3 = 49.94104, s.XS3 = 0.1236674, s.RS4 = 21.1586, s.XS4 = -30.68375;

    Screens& screens = rig.screens;
    // The results stay undrawn until the caller runs DISPLAYRESULTS, so a test can alter the state
    // first.
    screens.INPUTSCREEN();
    screens.OUTPUTSCREEN();
    screens.echo_input(Parameter::F, 7);
    screens.echo_input(Parameter::RG, 50);
    screens.echo_input(Parameter::RIN, 20);
    screens.echo_input(Parameter::XIN, 30);
    screens.echo_input(Parameter::AA, 1.5);
    screens.echo_input(Parameter::QL, 200);
    screens.echo_input(Parameter::QC, 1500);
    screens.echo_input(Parameter::CMAX, 1000);
    screens.echo_input(Parameter::WATTS, 100);
}

TEST(InputPanel, DrawsOnlyTheLabelsLightGrayOnBlueInRowsOneToFive) {
    Rig rig;
    rig.screens.INPUTSCREEN();
    const char* const labels[] = {
        " F. Freq, megahertz .....                Q. Q of coil ..............",
        " I. Input resistance ohms                C. Capacitor Q ............",
        " R. Load resistance, ohms                M. Max capacitor setting pF",
        " X. Load reactance,  ohms                W. Watts input .............",
        " A. \"A\"rbitrary parameter",
    };
    for (int row = 1; row <= 5; ++row) {
        // dump_row drops trailing blanks, so only the colour check below covers the cells to the
        // right of the labels.
        EXPECT_EQ(dump_row(rig.console, row), labels[row - 1]) << "row " << row;
        for (int column = 1; column <= kScreenColumns; ++column) {
            const Attribute attribute = rig.console.cell(column, row).attribute;
            ASSERT_EQ(attribute.background, colour::Blue) << column << ", " << row;
            ASSERT_EQ(attribute.foreground, colour::LightGray) << column << ", " << row;
        }
    }
    // Still junk, so the panel ends at row 5.
    EXPECT_EQ(rig.console.row_text(6), std::string(kScreenColumns, 'x'));
}

TEST(InputPanel, EchoWritesTheValueRightJustifiedInItsFieldInLightGreen) {
    struct Case {
        Parameter field;
        double value;
        int row;
        int first_column;
        const char* shown;
    };
    const Case cases[] = {
        {Parameter::F, 7, 1, 26, "    7.000"},
        {Parameter::RG, 50, 2, 26, "     50.0"},
        {Parameter::RIN, 1, 3, 26, "      1.0"},
        {Parameter::XIN, -30.05, 4, 26, "    -30.1"},  // -30.050000000000000711 is past the half
        {Parameter::AA, 1.000001, 5, 26, "    1.000"},
        {Parameter::QL, 99999999, 1, 69, " 99999999"},
        {Parameter::QC, 100, 2, 69, "      100"},
        {Parameter::CMAX, 100000, 3, 69, "   100000"},
        {Parameter::WATTS, 100, 4, 69, "      100"},  // over the label's last dot
        {Parameter::F, 123456789.5, 1, 26, "123456789.500"},
        {Parameter::XIN, -1e20, 4, 26, "-100000000000000000000.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Rig rig;
        rig.screens.INPUTSCREEN();
        rig.screens.W25();  // an echo selects its own region
        rig.screens.echo_input(c.field, c.value);
        // The expected text sets how much is read back: 9 characters cover columns 26 to 34, while
        // the 13 of 123456789.500 reach column 38.
        const auto width = static_cast<int>(std::string(c.shown).size());
        EXPECT_EQ(rig.text(c.row, c.first_column, c.first_column + width - 1), c.shown);
        // A right-justified value ends in a digit, so this cell carries the value's own colour and
        // not that of padding.
        const Cell& last = rig.console.cell(c.first_column + width - 1, c.row);
        EXPECT_EQ(last.attribute, (Attribute{colour::LightGreen, colour::Blue, false}));
    }
}

// The largest magnitude still written in the fixed form: 36 digits.
const double kWidestFixed = std::nextafter(1e36, 0.0);

// Screen cells counted row after row from the top left corner, from 0.
int reading_index(int column, int row) {
    // Column 69 of row 1 gives 68 and column 1 of row 2 gives 80, so a value that wraps into the
    // next row is still one unbroken range.
    return (row - 1) * kScreenColumns + column - 1;
}

// Text for failure messages; it shows no colours, so grids that differ only in colour look alike
// here.
std::string screen_rows(const TextConsole& console, int first, int last) {
    std::string rows;
    for (int row = first; row <= last; ++row) {
        rows += dump_row(console, row) + "\n";
    }
    return rows;
}

TEST(InputPanel, AWideValueRunsOnInFullAndANarrowOneLeavesOnlyTheLabelsBesideIt) {
    struct Case {
        Parameter field;
        double wide;
        int column;
        int row;
        int decimals;
    };
    const Case cases[] = {
        {Parameter::F, -kWidestFixed, 26, 1, 3},      // 41 characters, up to column 66
        {Parameter::F, 1e300, 26, 1, 3},              // the exponent form
        {Parameter::RG, kWidestFixed, 26, 2, 1},      // 38
        {Parameter::RIN, kWidestFixed, 26, 3, 1},     // nudges take it past its prompt's limit
        {Parameter::XIN, -kWidestFixed, 26, 4, 1},    // 39
        {Parameter::AA, kWidestFixed, 26, 5, 3},      // the working "A", 40
        {Parameter::QL, kWidestFixed, 69, 1, 0},      // 36: into row 2, up to column 24
        {Parameter::QC, 1e300, 69, 2, 0},             // into row 3, up to column 14
        {Parameter::CMAX, kWidestFixed, 69, 3, 0},    // into row 4
        {Parameter::WATTS, -kWidestFixed, 69, 4, 0},  // 37: into row 5, up to column 25
    };
    // The full example's values, in the order of Parameter.
    const double narrow[] = {7, 50, 20, 30, 1.5, 200, 1500, 1000, 100};
    for (const Case& c : cases) {
        // The expected text comes from the formatter itself, with the minimum width of 9, so this
        // test judges where the characters land and not how the number is rounded.
        const std::string shown = format_number(c.wide, 9, c.decimals);
        SCOPED_TRACE(shown);
        Rig rig;
        enter_full_example(rig);
        // A copy taken before the wide echo, the reference for both checks below.
        const CellGrid fresh = rig.console.cells();

        rig.screens.echo_input(c.field, c.wide);
        // Written in full, over the cells that follow, and over nothing else.
        const int first = reading_index(c.column, c.row);
        // One past the last cell written: 41 characters from column 26 of row 1 span indexes 25 to
        // 65, so end is 66.
        const int end = first + static_cast<int>(shown.size());
        std::string written;
        for (int at = 0; at < kScreenColumns * kScreenRows; ++at) {
            const Cell& cell = rig.console.cells()[static_cast<std::size_t>(at)];
            if (at >= first && at < end) {
                written += static_cast<char>(cell.character);
            } else {
                ASSERT_EQ(cell, fresh[static_cast<std::size_t>(at)]) << "cell " << at;
            }
        }
        EXPECT_EQ(written, shown);

        // The index is the enum's value, so the table must follow its order. The narrow echo has
        // to bring back labels too: a 36-digit QL covers the first 24 columns of row 2, where the
        // label of the input resistance stands.
        rig.screens.echo_input(c.field, narrow[static_cast<std::size_t>(c.field)]);
        EXPECT_TRUE(rig.console.cells() == fresh) << screen_rows(rig.console, 1, 5);
    }
}

TEST(ResultsPanel, FullExampleMatchesCharacterForCharacter) {
    Rig rig;
    enter_full_example(rig);
    rig.screens.DISPLAYRESULTS();
    EXPECT_TRUE(screen_matches(rig.console, "full_example.txt"));
    // The text dump says nothing of colour, so a second fixture holds the map of foreground
    // letters.
    EXPECT_TRUE(screen_matches(rig.console, "full_example_colours.txt", foreground_row));
}

TEST(ResultsPanel, LabelsClearTheRegionDownToRowTwentyTwoOnly) {
    Rig rig;
    rig.screens.OUTPUTSCREEN();
    for (int row = 6; row <= 22; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            // The junk was on magenta, so a black background proves the cell was cleared or
            // rewritten.
            ASSERT_EQ(rig.console.cell(column, row).attribute.background, colour::Black)
                << column << ", " << row;
        }
    }
    // Rows 20 and 22 lie inside the region but carry no label; rows 5 and 23 border it and must
    // keep their junk.
    EXPECT_EQ(rig.console.row_text(20), std::string(kScreenColumns, ' '));
    EXPECT_EQ(rig.console.row_text(22), std::string(kScreenColumns, ' '));
    EXPECT_EQ(rig.console.row_text(5), std::string(kScreenColumns, 'x'));
    EXPECT_EQ(rig.console.row_text(23), std::string(kScreenColumns, 'x'));
}

TEST(ResultsPanel, TotalLossUsesTheFactorFourPointThreeFourThree) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The loss is -4.343 times the natural logarithm of EFF / 100: 50 gives 3.0103, shown as 3.01.
    // After rounding only 50.0613 tells the factors apart, as 10 / ln 10 would show 3.00. Zero,
    // negative and NaN efficiencies have no finite logarithm and show n/a.
    const struct {
        double efficiency;
        const char* shown;
    } cases[] = {
        {96.76435, "     0.14"}, {100, "     0.00"}, {50, "     3.01"},
        {1, "    20.00"},        // 20.0002 with 4.343; 20.0000 with 10 / ln 10
        {50.0613, "     3.01"},  // 3.00502; 3.00498 with 10 / ln 10
        {100.1, "    -0.00"},    {103, "    -0.13"}, {0, "      n/a"},
        {-0.15, "      n/a"},    {nan, "      n/a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.efficiency);
        Rig rig;
        rig.screens.OUTPUTSCREEN();
        rig.state.EFF = c.efficiency;
        rig.screens.DISPLAYRESULTS();
        EXPECT_EQ(rig.text(16, 23, 31), c.shown);
    }
}

TEST(ResultsPanel, AWideValueIsWrittenInFullAndANarrowOneLeavesOnlyTheLabelsBesideIt) {
    Rig rig;
    enter_full_example(rig);
    rig.screens.DISPLAYRESULTS();
    const CellGrid fresh = rig.console.cells();

    // Eleven characters fill the 9-column field and the two blanks before the unit. Those blanks
    // must return with the narrow value, though they lie outside the field.
    rig.state.C2 = -12345678.9;
    rig.screens.DISPLAYRESULTS();
    EXPECT_EQ(dump_row(rig.console, 8), "   Output capacitor C2-12345678.9pico-F");
    rig.state.C2 = 224.0637;
    rig.screens.DISPLAYRESULTS();
    EXPECT_EQ(dump_row(rig.console, 8), "   Output capacitor C2    224.1  pico-F");
    EXPECT_TRUE(rig.console.cells() == fresh) << screen_rows(rig.console, 6, 20);
}

TEST(ResultsPanel, EveryFieldAtItsWidestLeavesNothingOnceNarrowAgain) {
    Rig rig;
    enter_full_example(rig);
    // A copy of the whole state, since the loop below overwrites its results through a reference.
    const DesignState narrow = rig.state;
    rig.screens.DISPLAYRESULTS();
    const CellGrid fresh = rig.console.cells();

    // The widest fixed form everywhere, and the exponent form in the last pair, which runs
    // from column 58 of row 19 into row 20.
    DesignState& s = rig.state;
    for (double* field : {&s.C1, &s.AN, &s.C2, &s.L, &s.WC1, &s.WC2, &s.WL, &s.EFF, &s.V1, &s.V2,
                          &s.VIN, &s.IIN, &s.VCOIL, &s.ICOIL, &s.VOUT, &s.IOUT, &s.RS3, &s.XS3}) {
        *field = -kWidestFixed;
    }
    // Each takes 26 characters. From column 58 the first has 23 cells left in row 19, so its last
    // three, "300", open row 20 and the second value follows directly.
    s.RS4 = -1e300;
    s.XS4 = -1e300;
    rig.screens.DISPLAYRESULTS();
    EXPECT_EQ(dump_row(rig.console, 20), "300-1.00000000000000005E+0300")
        << screen_rows(rig.console, 6, 20);

    // Assigned into the same object, because the screens read their results from it. The next
    // display must also clear row 20, which holds no results when the values are narrow.
    rig.state = narrow;
    rig.screens.DISPLAYRESULTS();
    EXPECT_TRUE(rig.console.cells() == fresh) << screen_rows(rig.console, 6, 20);
    // Also compared with the fixture, so a fault already present in the copied screen cannot pass
    // unseen.
    EXPECT_TRUE(screen_matches(rig.console, "full_example.txt"));
}

TEST(ResultsPanel, SignedAndNonFiniteValuesKeepToTheirFields) {
    Rig rig;
    enter_full_example(rig);
    const double infinity = std::numeric_limits<double>::infinity();
    rig.state.AN = -200.0;
    rig.state.C1 = infinity;
    // Negative zero shows without its sign, unlike the small negative loss at 100.1 percent, which
    // shows as -0.00.
    rig.state.L = -0.0;
    rig.state.RS3 = std::nan("");
    rig.state.XS3 = -infinity;
    rig.screens.DISPLAYRESULTS();
    EXPECT_EQ(dump_row(rig.console, 7),
              "    Input capacitor C1      n/a  pico-F     Vout/Vin phase lead -200.0  degrees");
    EXPECT_EQ(rig.text(9, 23, 31), "     0.00");
    // One range covers both values of the pair: NaN and negative infinity each become n/a, ending
    // at columns 65 and 75, and the infinity's sign is dropped.
    EXPECT_EQ(rig.text(18, 58, 75), "     n/a       n/a");
}

}  // namespace
