// The command keys of the results screen: the nudges and S against the engine, the change keys,
// and the keys that are not commands.

#include <string>

#include "engine/number_format.hpp"
#include "tests/app_session.hpp"
#include "tests/example_designs.hpp"

namespace {

using AppCommands = AppSession;

// The results the program shows must be the engine's for the changed parameters.
void expect_same_design(const DesignState& shown, DesignState expected) {
    // `expected` is a by-value copy, so bounding and calculating it leaves the caller's design
    // alone. Bounds go first, as the results must come from the limited parameters.
    expected.apply_bounds();
    expected.calculate();
    // Compared exactly, with no tolerance: equal parameters through the same engine must give
    // identical doubles. A NaN on either side would fail, as it equals nothing.
    EXPECT_EQ(shown.C1, expected.C1);
    EXPECT_EQ(shown.C2, expected.C2);
    EXPECT_EQ(shown.L, expected.L);
    EXPECT_EQ(shown.A, expected.A);
    EXPECT_EQ(shown.EFF, expected.EFF);
    EXPECT_EQ(shown.AN, expected.AN);
    EXPECT_EQ(shown.RS4, expected.RS4);
}

// Every expected value is worked out from the example's start value, not from the previous case,
// so each key is tried on a freshly entered design.
TEST_F(AppCommands, EachNudgeChangesItsParameterAndTheResults) {
    struct Case {
        char key;
        // A pointer to member lets one table entry both read the program's parameter and set the
        // same one in the expected design.
        double DesignState::*parameter;
        double expected;
    };
    const DesignState start = full_example;
    // The expressions copy the form of the nudge, division for down and multiplication for up,
    // because x / 1.01 and x * (1 / 1.01) can differ in the last bit and the check is exact. The
    // constant added for RIN and XIN moves them even where a factor alone would do little: 30 ohms
    // becomes 30 * 1.002 + 0.5 = 30.56. K and L appear in both cases, as letter keys must work
    // either way.
    const Case cases[] = {
        {'1', &DesignState::AA, start.AA / 1.002},
        {'2', &DesignState::AA, start.AA * 1.002},
        {'3', &DesignState::RIN, start.RIN / 1.002 - 0.05},
        {'4', &DesignState::RIN, start.RIN * 1.002 + 0.05},
        {'5', &DesignState::XIN, start.XIN / 1.002 - 0.5},
        {'6', &DesignState::XIN, start.XIN * 1.002 + 0.5},
        {'7', &DesignState::QL, start.QL / 1.01},
        {'8', &DesignState::QL, start.QL * 1.01},
        {'9', &DesignState::QC, start.QC / 1.01},
        {'0', &DesignState::QC, start.QC * 1.01},
        {'K', &DesignState::CMAX, start.CMAX / 1.01},
        {'L', &DesignState::CMAX, start.CMAX * 1.01},
        {'k', &DesignState::CMAX, start.CMAX / 1.01},
        {'l', &DesignState::CMAX, start.CMAX * 1.01},
        {'[', &DesignState::F, start.F / 1.01},
        {']', &DesignState::F, start.F * 1.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        ASSERT_EQ(run_full_example(std::string(1, c.key)), std::nullopt);
        EXPECT_EQ(state.*c.parameter, c.expected);
        // Only the nudged parameter differs from the example, so a key that also disturbed another
        // one shows up in the results that depend on it.
        DesignState expected = full_example;
        expected.*c.parameter = c.expected;
        expect_same_design(state, expected);
    }
}

TEST_F(AppCommands, NudgesRepeatOnTheStoredValue) {
    ASSERT_EQ(run_full_example("666"), std::nullopt);
    // The steps are 30.56, 31.12112 and 31.68336, shown as 31.7. Nudging the displayed, rounded
    // figure instead would give 30.6, 31.2 and 31.8.
    EXPECT_EQ(state.XIN, ((30 * 1.002 + 0.5) * 1.002 + 0.5) * 1.002 + 0.5);
    EXPECT_EQ(console.row_text(4).substr(25, 9), "     31.7");
}

TEST_F(AppCommands, ANudgePastALowerBoundIsUndoneByTheNextPass) {
    struct Case {
        std::string_view entry;
        char key;
        double DesignState::*parameter;
        double bound;
        Position field;
        std::string_view shown;
    };
    // An entry holds nine answers, each ended by a carriage return, in the order F, RG, RIN, XIN,
    // AA, QL, QC, CMAX, WATTS. In the first case "A" is entered as 1 and is stored as 1.000001,
    // which three decimals show as 1.000.
    const Case cases[] = {
        {"7\r50\r20\r30\r1\r200\r1500\r1000\r100\r",
         '1',
         &DesignState::AA,
         1.000001,
         {26, 5},
         "    1.000"},
        {"7\r50\r20\r30\r20\r200\r1500\r1000\r100\r",
         '2',
         &DesignState::AA,
         20,
         {26, 5},
         "   20.000"},
        {"7\r50\r1\r30\r1.5\r200\r1500\r1000\r100\r",
         '3',
         &DesignState::RIN,
         1,
         {26, 3},
         "      1.0"},
        {"7\r50\r20\r30\r1.5\r50\r1500\r1000\r100\r",
         '7',
         &DesignState::QL,
         50,
         {69, 1},
         "       50"},
        {"7\r50\r20\r30\r1.5\r200\r100\r1000\r100\r",
         '9',
         &DesignState::QC,
         100,
         {69, 2},
         "      100"},
        {"7\r50\r20\r30\r1.5\r200\r1500\r20\r100\r",
         'K',
         &DesignState::CMAX,
         20,
         {69, 3},
         "       20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        ASSERT_EQ(run_design(c.entry, std::string(1, c.key)), std::nullopt);
        EXPECT_EQ(state.*c.parameter, c.bound);
        const std::string row = console.row_text(c.field.row);
        // Screen columns count from 1 and string offsets from 0, so column 26 is offset 25.
        EXPECT_EQ(row.substr(static_cast<std::size_t>(c.field.column - 1), 9), c.shown) << row;
    }
}

TEST_F(AppCommands, SSetsBothQsToSevenNines) {
    ASSERT_EQ(run_full_example("S"), std::nullopt);
    EXPECT_EQ(state.QL, 9999999);
    EXPECT_EQ(state.QC, 9999999);
    DesignState expected = full_example;
    expected.QL = 9999999;
    expected.QC = 9999999;
    expect_same_design(state, expected);
    EXPECT_EQ(console.row_text(1).substr(68, 9), "  9999999");
    EXPECT_EQ(console.row_text(2).substr(68, 9), "  9999999");

    // A new run, in which 8 follows S: 9999999 * 1.01 = 10099998.99 is stored with its fraction
    // and shown rounded to 10099999. The value set by S is therefore no ceiling for later nudges.
    ASSERT_EQ(run_full_example("S8"), std::nullopt);
    EXPECT_EQ(state.QL, 9999999 * 1.01);
    EXPECT_EQ(console.row_text(1).substr(68, 9), " 10099999");
}

TEST_F(AppCommands, AChangeKeyAsksForItsParameterAndTheResultsFollow) {
    // With no answer typed, the run stops at the question, so its help lines and prompt can be
    // read from rows 23 to 25.
    ASSERT_EQ(run_full_example("R"), std::nullopt);
    expect_rows(23, {
                        " Load Z may be the feedpoint impedance of an antenna or its feedline.",
                        " This is the series resistive component of load Z = R+/-jX",
                        " Enter resistive component of load impedance, ohms ....   ",
                    });

    // The lower case r must act as R. Once the answer is taken, row 25 has to show the command
    // keys again in place of the prompt.
    ASSERT_EQ(run_full_example("r30\r"), std::nullopt);
    EXPECT_EQ(state.RIN, 30);
    DesignState expected = full_example;
    expected.RIN = 30;
    expect_same_design(state, expected);
    EXPECT_EQ(console.row_text(3).substr(25, 9), "     30.0");
    EXPECT_EQ(
        console.row_text(25),
        padded_row(" Hit F,I,R,X,A,Q,C,M,W to change data.  B(egin again), E(xit program) ... "));
}

TEST_F(AppCommands, EachChangeKeyAsksItsOwnParameter) {
    struct Case {
        char key;
        double DesignState::*parameter;
        std::string_view prompt;
        double stored;  // what 12345 becomes within the parameter's limits
    };
    // 12345 lies within the limits of every parameter here but "A", which is cut to 20.
    const Case cases[] = {
        {'F', &DesignState::F, " Enter operating frequency, Mega-hertz ....   ", 12345},
        {'I', &DesignState::RG, " Enter the required network input resistance, ohms ....   ",
         12345},
        {'R', &DesignState::RIN, " Enter resistive component of load impedance, ohms ....   ",
         12345},
        {'X', &DesignState::XIN, " Enter +/- reactive component of load impedance, ohms ....   ",
         12345},
        {'A', &DesignState::AA, " Enter value of arbitrary parameter \"A\" ....   ", 20},
        {'Q', &DesignState::QL, " Enter coil Q ....   ", 12345},
        {'C', &DesignState::QC, " Enter Q of capacitors C1 and C2 ....   ", 12345},
        {'M', &DesignState::CMAX, " Enter maximum capacitor settings, picofarads ....   ", 12345},
        {'W', &DesignState::WATTS, " Enter RF power input to the network, watts ....   ", 12345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        // The key alone leaves its prompt on the screen; the second run repeats the key with an
        // answer to see where the value is stored.
        ASSERT_EQ(run_full_example(std::string(1, c.key)), std::nullopt);
        EXPECT_EQ(console.row_text(25), padded_row(c.prompt));
        ASSERT_EQ(run_full_example(std::string(1, c.key) + "12345\r"), std::nullopt);
        EXPECT_EQ(state.*c.parameter, c.stored);
    }
    // I asks for the input resistance only; it starts no new data-entry pass.
    ASSERT_EQ(run_full_example("I75\r"), std::nullopt);
    // A new pass would begin with the frequency and take 75 for it; RG at 75 and the frequency
    // field still at 7.000 rule that out.
    EXPECT_EQ(state.RG, 75);
    EXPECT_EQ(console.row_text(1).substr(25, 9), "    7.000");
}

TEST_F(AppCommands, KeysOutsideTheAcceptedSetAreIgnored) {
    // The run without commands supplies the reference screen and parameters for the run with the
    // ignored keys.
    ASSERT_EQ(run_full_example(""), std::nullopt);
    const CellGrid before = console.cells();
    const DesignState parameters = state;
    // The twelve letters, in both cases, are those left over from the fourteen commands A, B, C,
    // E, F, I, K, L, M, Q, R, S, W and X. Digits and square brackets are absent because they are
    // nudges; a new command key has to be taken out of this string and the one in the next test.
    const std::string ignored =
        "{}DGHJNOPTUVYZdghjnoptuvyz \r\x1b\b\t!@#$%^&*()-=+;:'\",.<>/?\\|`~";
    ASSERT_EQ(run_full_example(ignored), std::nullopt);
    // An unread key would leave the screen unchanged too, so the comparison counts only if the
    // whole string was consumed.
    EXPECT_TRUE(keyboard.exhausted());
    EXPECT_TRUE(console.cells() == before) << rows(1, 25);
    EXPECT_EQ(state.F, parameters.F);
    EXPECT_EQ(state.AA, parameters.AA);
    EXPECT_EQ(state.QL, parameters.QL);
    EXPECT_EQ(state.CMAX, parameters.CMAX);
    // The command prompt is 74 characters long, which leaves the cursor waiting in column 75.
    EXPECT_EQ(console.screen_cursor(), (Position{75, 25}));
}

// A key taken as a command that does nothing would redraw the same screen, so the screen alone
// cannot tell it from an ignored one: the command step must still be waiting when B comes.
TEST_F(AppCommands, TheCommandStepWaitsThroughEveryKeyOutsideTheAcceptedSet) {
    for (const char key : std::string_view("{}DGHJNOPTUVYZdghjnoptuvyz \r\x1b\b\t!-=+;,./\\`~")) {
        SCOPED_TRACE(testing::Message() << "key code " << int{key});
        // The braces build a string of two characters, the key under test and then B.
        keyboard = ScriptedKeyboard{std::string{key, 'B'}};
        volkra.command_step();
        // Had the step accepted the first key, it would have returned with that key in CHOICE and
        // B still unread; the two checks together show that one call passed over it and took B.
        EXPECT_EQ(state.CHOICE, 'B');
        EXPECT_TRUE(keyboard.exhausted());
    }
}

}  // namespace
