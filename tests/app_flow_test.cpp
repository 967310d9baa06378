// The program flow: title page, data-entry pass, results screen, the two warnings, and the
// ways back to the title page and out.

#include <string>

#include "engine/number_format.hpp"
#include "tests/app_session.hpp"

namespace {

using AppFlow = AppSession;

// Compared through padded_row, which fills the text with blanks to the full row width, so the
// trailing blanks here do not affect the match.
constexpr std::string_view kFreqPrompt = " Enter operating frequency, Mega-hertz ....   ";
constexpr std::string_view kTitleTopLine = " Program name: VOLKRA.exe";
// 1.8 MHz, 50 ohms into 1 - j100 ohms, "A" 5, Q 50 and 100, 1000 pF, 100 W: C2 comes out
// negative, at a fair efficiency.
constexpr std::string_view kNegativeC2Entry = "1.8\r50\r1\r-100\r5\r50\r100\r1000\r100\r";

TEST_F(AppFlow, TheFullExampleGivesItsResultsScreen) {
    // No exit status means that the keys ran out while the program was waiting for another one. If
    // it had ended instead, comparing the screen would prove nothing, hence ASSERT.
    ASSERT_EQ(run_full_example(""), std::nullopt);
    // All 25 rows are listed and each is padded to full width, so an empty string demands a blank
    // row. The figures agree with each other: losses of 0.1 + 0.3 + 2.8 = 3.2 W out of 100 W leave
    // the 96.8 percent shown.
    expect_rows(
        1, {
               " F. Freq, megahertz .....    7.000       Q. Q of coil ..............      200",
               " I. Input resistance ohms     50.0       C. Capacitor Q ............     1500",
               " R. Load resistance, ohms     20.0       M. Max capacitor setting pF     1000",
               " X. Load reactance,  ohms     30.0       W. Watts input ............      100",
               " A. \"A\"rbitrary parameter    1.500",
               "",
               "    Input capacitor C1    218.7  pico-F     Vout/Vin phase lead  195.0  degrees",
               "   Output capacitor C2    224.1  pico-F",
               "       Coil inductance     1.09  micro-H                     Rms       Rms",
               "                                                             Volts     Amps",
               "     Dissipation in C1      0.1  watts              Input      71      1.42",
               "     Dissipation in C2      0.3  watts               Coil     163      3.39",
               "   Dissipation in coil      2.8  watts             Output      79      2.20",
               "",
               "      Power efficiency     96.8  percent",
               "            Total loss     0.14  decibels           Network Image Impedances",
               "                                                              Ri       jXi",
               "     Voltage across C1      208  peak volts         Input    49.9       0.1",
               "     Voltage across C2      315  peak volts        Output    21.2     -30.7",
               "",
               "",
               "",
               " Parameter \"A\" 1,2    Load resistance 3,4    Load reactance 5,6    S(et Q=inf)",
               " Coil Q: 7,8     Capacitor Q: 9,0     Capacitor max: K,L     Frequency: [,]",
               " Hit F,I,R,X,A,Q,C,M,W to change data.  B(egin again), E(xit program) ... ",
           });
    // The command waits after the legend, in its colours.
    EXPECT_EQ(console.screen_cursor(), (Position{75, 25}));
    // Cells are addressed column first, counted from 1. The last row's text is 74 characters long,
    // which is why the cursor above stands at column 75.
    EXPECT_EQ(console.cell(1, 23).attribute, (Attribute{7, 1, false}));
    EXPECT_EQ(console.cell(1, 25).attribute, (Attribute{14, 4, false}));
}

TEST_F(AppFlow, TheDataEntryPassAsksTheNineParametersInOrder) {
    struct Step {
        std::string_view typed_before;  // the keys that bring this prompt up
        std::string_view prompt;
    };
    const Step steps[] = {
        {"", kFreqPrompt},
        {"7\r", " Enter the required network input resistance, ohms ....   "},
        {"50\r", " Enter resistive component of load impedance, ohms ....   "},
        {"20\r", " Enter +/- reactive component of load impedance, ohms ....   "},
        {"30\r", " Enter value of arbitrary parameter \"A\" ....   "},
        {"1.5\r", " Enter coil Q ....   "},
        {"200\r", " Enter Q of capacitors C1 and C2 ....   "},
        {"1500\r", " Enter maximum capacitor settings, picofarads ....   "},
        {"1000\r", " Enter RF power input to the network, watts ....   "},
    };
    // Each run starts again on the title page, so the script has to grow from step to step: "I",
    // then "I7\r", then "I7\r50\r". The ninth value is never typed, so the loop stops at the last
    // prompt.
    std::string keys = "I";
    for (const Step& step : steps) {
        keys += step.typed_before;
        SCOPED_TRACE(keys);
        ASSERT_EQ(run(keys), std::nullopt);
        EXPECT_EQ(console.row_text(25), padded_row(step.prompt));
    }
}

TEST_F(AppFlow, DuringEntryThePanelsShowLabelsWithEmptyFields) {
    // With only the frequency answered, its field is filled while the labels and units of the
    // others already stand without values.
    ASSERT_EQ(run("I7\r"), std::nullopt);
    expect_rows(1, {
                       " F. Freq, megahertz .....    7.000       Q. Q of coil ..............",
                       " I. Input resistance ohms                C. Capacitor Q ............",
                   });
    expect_rows(
        7, {
               "    Input capacitor C1           pico-F     Vout/Vin phase lead         degrees",
           });
}

TEST_F(AppFlow, BLeadsToTheTitlePageAndINewEntryPass) {
    ASSERT_EQ(run_full_example("B"), std::nullopt);
    EXPECT_EQ(console.row_text(1), padded_row(kTitleTopLine));

    // The console and the design state carry over from the run above, and this run computes a full
    // design before B. The blank fields below therefore show that old values do not reappear in a
    // new pass.
    ASSERT_EQ(run_full_example("BI"), std::nullopt);
    expect_rows(1, {" F. Freq, megahertz .....                Q. Q of coil .............."});
    expect_rows(
        7, {
               "    Input capacitor C1           pico-F     Vout/Vin phase lead         degrees",
           });
    EXPECT_EQ(console.row_text(25), padded_row(kFreqPrompt));

    // The second pass asks all nine again and computes from the new values.
    ASSERT_EQ(run_full_example("BI14\r50\r20\r30\r1.5\r200\r1500\r1000\r100\r"), std::nullopt);
    EXPECT_EQ(state.F, 14);
    // The label takes the first 25 characters of the row, so the value is the nine characters from
    // index 25.
    EXPECT_EQ(console.row_text(1).substr(25, 9), "   14.000");
}

TEST_F(AppFlow, EEndsWithStatusZeroOnABlankScreen) {
    for (const std::string_view keys : {"E", "e", "MMMME", "MME"}) {
        SCOPED_TRACE(keys);
        // An empty result does not equal 0, so a program still waiting for a key fails here as
        // well as one ending with another status.
        EXPECT_EQ(run(keys), 0);
    }
    EXPECT_EQ(run_full_example("E"), 0);
    // The screen checked is the one left by the last run, which ended from a filled results
    // screen. That gives the blank rows something to have erased.
    for (int row = 1; row <= kScreenRows; ++row) {
        EXPECT_EQ(console.row_text(row), padded_row("")) << "row " << row;
    }
    // row_text compares characters only, so a blank left in another colour would pass the loop.
    // This cell lies in the rows where warnings appear.
    EXPECT_EQ(console.cell(40, 21).attribute, (Attribute{7, 0, false}));
    EXPECT_EQ(console.screen_cursor(), (Position{1, 1}));
}

TEST_F(AppFlow, TheNotesLeadToDataEntryOrBackToTheTitlePage) {
    ASSERT_EQ(run("MMMMI"), std::nullopt);
    EXPECT_EQ(console.row_text(25), padded_row(kFreqPrompt));

    ASSERT_EQ(run("MMMMB"), std::nullopt);
    EXPECT_EQ(console.row_text(1), padded_row(kTitleTopLine));
    EXPECT_EQ(state.CHOICE, 'B');
}

// Rows 21 and 22 for the designs of each warning case.
TEST_F(AppFlow, WarningsUnderTheResults) {
    struct Case {
        std::string_view name;
        std::string_view entry;
        std::string_view row21;
        std::string_view row22;
    };
    const Case cases[] = {
        {"no warning", kFullExampleEntry, "", ""},
        {"negative C2 only", kNegativeC2Entry,
         " Results invalid.  Negative C1 or C2.  Try varying \"A\".  If unsuccessful, to",
         " obtain an impedance match a capacitor will have to be changed to an inductor."},
        {"low efficiency only", "0.1\r30\r5\r-500\r1\r50\r100\r20\r100\r",
         "  Results may be invalid.  Very low efficiency.  Change impractical values.",
         "  First try increasing maximum capacitor values to reduce \"A\"."},
        // The second warning starts after the first one's second line and scrolls it away.
        {"both", "1.8\r50\r1\r-100\r1\r50\r100\r1000\r100\r",
         " Negative C1 or C2.  Try varying \"A\".  If unsuccessful, to",
         " obtain an impedance match a capacitor will have to be changed to an inductor."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one console, so each design also has to replace the warning rows left by
        // the one before it.
        ASSERT_EQ(run_design(c.entry), std::nullopt);
        expect_rows(21, {c.row21, c.row22});
        EXPECT_EQ(console.row_text(20), padded_row(""));  // no fault in any of them
    }
    // Taken after the loop, so this is the screen of the last case, "both". Column 2 holds the
    // first letter of row 21, as the text starts with a blank.
    EXPECT_EQ(console.cell(2, 21).attribute, (Attribute{13, 0, true}));
}

TEST_F(AppFlow, AWarningGoesOnThePassItNoLongerHolds) {
    // The negative-C2 design, and then the same with a load reactance of +30 ohms.
    ASSERT_EQ(run_design(kNegativeC2Entry), std::nullopt);
    // Both signs of C2 are asserted, here and after the change. If the first design gave no
    // negative value, the blank rows at the end would not show that a warning had been removed.
    ASSERT_LT(state.C2, 0);
    // The same nine values are typed again, then X on the results screen changes only the
    // reactance, so the warning is drawn first and must go when the design is recomputed.
    ASSERT_EQ(run_design(kNegativeC2Entry, "X30\r"), std::nullopt);
    ASSERT_GE(state.C2, 0);
    expect_rows(21, {"", ""});
}

TEST_F(AppFlow, TheWorkingAIsShownWhenTheCapacitorLimitRaisedIt) {
    // 50 ohms into 50 ohms with at most 100 pF: C1 and C2 only fit with a larger "A".
    ASSERT_EQ(run_design("7\r50\r50\r0\r1.5\r200\r1500\r100\r100\r"), std::nullopt);
    // AA keeps the value as typed, while A is the one the design works with.
    EXPECT_EQ(state.AA, 1.5);
    // The field shows three decimals. Only above 1.5005 does A print differently from the typed
    // 1.500, so a smaller rise could not tell which of the two is on the screen.
    ASSERT_GT(state.A, 1.5005);
    EXPECT_EQ(console.row_text(5).substr(25, 9), format_number(state.A, 9, 3));
}

// A number beyond the range of a double goes to the limit as any number past it does.
TEST_F(AppFlow, ALoadResistanceOfTenToTheFourHundredGivesTheScreenOfOneAtItsLimit) {
    // 1e300 still fits in a double, so this run gives the ordinary result of a value past the
    // limit: RIN becomes 100000.
    ASSERT_EQ(run_design("7\r50\r1e300\r30\r1.5\r200\r1500\r1000\r100\r"), std::nullopt);
    ASSERT_EQ(state.RIN, 100000);
    // A copy, because the next run draws on the same console.
    const CellGrid at_the_limit = console.cells();
    // 1e400 is beyond the largest double, about 1.8e308, so it cannot be converted like 1e300, yet
    // the whole screen must be the same.
    ASSERT_EQ(run_design("7\r50\r1e400\r30\r1.5\r200\r1500\r1000\r100\r"), std::nullopt);
    EXPECT_TRUE(console.cells() == at_the_limit) << rows(1, 25);
    // The same number by the other way in, the R command on the results screen. The full example
    // differs from the entries above only in its load resistance, so the screens can be compared
    // cell by cell.
    ASSERT_EQ(run_full_example("R1e400\r"), std::nullopt);
    EXPECT_TRUE(console.cells() == at_the_limit) << rows(1, 25);
}

}  // namespace
