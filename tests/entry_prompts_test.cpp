// The nine prompts: their rows 23 to 25, refusal of words that are not numbers, the limits and
// the echo into the input data panel.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "entry/prompts.hpp"
#include "tests/scripted_keyboard.hpp"

namespace {

using PromptProcedure = void (Prompts::*)();

// Types keys at one prompt at a time and compares the stored parameter and the screen cells with
// the expected ones. run() calls the prompt, and a prompt that wants more keys than were typed is
// ended by an exception, which leaves the screen as it stood and sets waiting. Console, state and
// prompts last for a whole test, so a pending word or a stored value from one run() is there for
// the next. Expected rows are padded to full width, which also proves that nothing is left over to
// the right of the text.
std::string padded(std::string_view text) {
    std::string row(text);
    row.resize(kScreenColumns, ' ');
    return row;
}

class PromptsTest : public ::testing::Test {
  protected:
    // Runs the prompt on what has been typed; a prompt still waiting for a line when the keys
    // run out is left there, so that the test can look at the screen it waits on.
    void run(PromptProcedure prompt, std::string_view keys) {
        keyboard.type(keys);
        try {
            (prompts.*prompt)();
        } catch (const ScriptExhausted&) {
            // Nothing in run() clears this again, so a test that checks it after several runs
            // resets it itself.
            waiting = true;
        }
    }

    // Members are constructed in the order of declaration, and the later ones are handed the
    // earlier ones, so the order matters.
    ScriptedKeyboard keyboard;
    CountingDisplay display;
    TextConsole console{keyboard, display};
    DesignState state;
    Screens screens{console, state};
    Prompts prompts{console, state, screens};
    bool waiting = false;
};

// The trailing blanks belong to the prompt: this text has 46 characters, so the number is typed
// from column 47.
constexpr std::string_view kFreqPrompt = " Enter operating frequency, Mega-hertz ....   ";
constexpr std::string_view kRgPrompt = " Enter the required network input resistance, ohms ....   ";
constexpr std::string_view kXinPrompt =
    " Enter +/- reactive component of load impedance, ohms ....   ";

TEST_F(PromptsTest, LimitsStoresAndEchoesEachParameter) {
    struct Case {
        PromptProcedure prompt;
        std::string_view typed;
        double DesignState::*parameter;
        double stored;
        Position field;  // first column of the 9-column field, and its row
        std::string_view shown;
    };
    // A number outside a limit is moved to it, not refused: 10 becomes 30 for RG, and 25 becomes
    // 20 for AA. The lowest AA, 1.000001, shows as 1.000, so only the stored value tells it from
    // 1. A number too long for its field is shown whole, as -1000000000.0 with its 13 characters
    // is.
    const Case cases[] = {
        {&Prompts::ENTERFREQ, "14.2", &DesignState::F, 14.2, {26, 1}, "   14.200"},
        {&Prompts::ENTERFREQ, "0", &DesignState::F, 0, {26, 1}, "    0.000"},
        {&Prompts::ENTERRG, "10", &DesignState::RG, 30, {26, 2}, "     30.0"},
        {&Prompts::ENTERRG, "5000", &DesignState::RG, 5000, {26, 2}, "   5000.0"},
        {&Prompts::ENTERRIN, "0.5", &DesignState::RIN, 1, {26, 3}, "      1.0"},
        {&Prompts::ENTERRIN, "1e6", &DesignState::RIN, 100000, {26, 3}, " 100000.0"},
        {&Prompts::ENTERXIN, "-75", &DesignState::XIN, -75, {26, 4}, "    -75.0"},
        {&Prompts::ENTERXIN, "-1e9", &DesignState::XIN, -1e9, {26, 4}, "-1000000000.0"},
        {&Prompts::ENTERARBPARAM, "1", &DesignState::AA, 1.000001, {26, 5}, "    1.000"},
        {&Prompts::ENTERARBPARAM, "1.000001", &DesignState::AA, 1.000001, {26, 5}, "    1.000"},
        {&Prompts::ENTERARBPARAM, "25", &DesignState::AA, 20, {26, 5}, "   20.000"},
        {&Prompts::ENTERARBPARAM, "20", &DesignState::AA, 20, {26, 5}, "   20.000"},
        {&Prompts::ENTERCOILQ, "20", &DesignState::QL, 50, {69, 1}, "       50"},
        {&Prompts::ENTERCOILQ, "1e9", &DesignState::QL, 99999999, {69, 1}, " 99999999"},
        {&Prompts::ENTERCAPQ, "50", &DesignState::QC, 100, {69, 2}, "      100"},
        {&Prompts::ENTERCAPQ, "1e9", &DesignState::QC, 99999999, {69, 2}, " 99999999"},
        {&Prompts::ENTERCMAX, "5", &DesignState::CMAX, 20, {69, 3}, "       20"},
        {&Prompts::ENTERCMAX, "1e6", &DesignState::CMAX, 100000, {69, 3}, "   100000"},
        {&Prompts::ENTERWATTS, "100", &DesignState::WATTS, 100, {69, 4}, "      100"},
        {&Prompts::ENTERWATTS, "-5", &DesignState::WATTS, -5, {69, 4}, "       -5"},
        // Beyond the range of a double: to the limit like any number so large or so small.
        {&Prompts::ENTERRIN, "1e400", &DesignState::RIN, 100000, {26, 3}, " 100000.0"},
        {&Prompts::ENTERRIN, "1e-400", &DesignState::RIN, 1, {26, 3}, "      1.0"},
        {&Prompts::ENTERRG, "-1e400", &DesignState::RG, 30, {26, 2}, "     30.0"},
        {&Prompts::ENTERARBPARAM, "1e-400", &DesignState::AA, 1.000001, {26, 5}, "    1.000"},
        {&Prompts::ENTERCOILQ, "1e400", &DesignState::QL, 99999999, {69, 1}, " 99999999"},
        {&Prompts::ENTERCMAX, "1e400", &DesignState::CMAX, 100000, {69, 3}, "   100000"},
        // Too small for a double is zero, also where there is no limit.
        {&Prompts::ENTERFREQ, "1e-400", &DesignState::F, 0, {26, 1}, "    0.000"},
        {&Prompts::ENTERXIN, "-1e-400", &DesignState::XIN, 0, {26, 4}, "      0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed " << c.typed);
        run(c.prompt, std::string(c.typed) + "\r");
        // Stops at the first prompt left waiting, because the rows share one console and one state
        // and later results would mean little.
        ASSERT_FALSE(waiting);
        EXPECT_EQ(state.*c.parameter, c.stored);
        const std::string row = console.row_text(c.field.row);
        // Screen columns count from 1 and string positions from 0, so column 26 is position 25.
        // The length compared is that of the expected text, since a long number runs past the 9
        // columns.
        EXPECT_EQ(row.substr(static_cast<std::size_t>(c.field.column - 1), c.shown.size()), c.shown)
            << "row " << c.field.row << ": " << row;
        EXPECT_EQ(console.cell(c.field.column, c.field.row).attribute,
                  (Attribute{10, 1, false}));  // light green on blue
    }
}

TEST_F(PromptsTest, ShowsItsHintsAndPromptAndReturnsInTheInputPanel) {
    run(&Prompts::ENTERRG, "50\r");
    EXPECT_EQ(console.row_text(23),
              padded(" Required input impedance is always purely resistive, eg 50 or 75 ohms."));
    EXPECT_EQ(console.row_text(24),
              padded(" It is not necessarily equal to the transmitter's internal resistance."));
    // The Enter that ended the line scrolled the one-row prompt region blank.
    EXPECT_EQ(console.row_text(25), padded(""));
    // The colours stay although the text has scrolled away: yellow on red for the prompt row,
    // light grey on blue for the hints.
    EXPECT_EQ(console.cell(1, 25).attribute, (Attribute{14, 4, false}));
    EXPECT_EQ(console.cell(1, 23).attribute, (Attribute{7, 1, false}));
    // Later output goes to rows 1 to 5, not to the one-row prompt region.
    EXPECT_EQ(console.window(), (Window{1, 1, 80, 5}));
}

TEST_F(PromptsTest, WaitsForTheNumberRightAfterThePrompt) {
    run(&Prompts::ENTERFREQ, "");
    ASSERT_TRUE(waiting);
    EXPECT_EQ(console.row_text(23), padded(""));  // the frequency prompt has no hints
    EXPECT_EQ(console.row_text(24), padded(""));
    EXPECT_EQ(console.row_text(25), padded(kFreqPrompt));
    EXPECT_EQ(console.screen_cursor(), (Position{static_cast<int>(kFreqPrompt.size()) + 1, 25}));
}

TEST_F(PromptsTest, WritesThePromptAgainAfterAWordThatIsNoNumber) {
    // 1e999 fits the number grammar but reads as infinity, and RG has no upper limit to bring it
    // back to, so it is refused like a word that is no number.
    for (const std::string_view refused : {"abc", "50ohms", "1.2.3", "1e999", "-"}) {
        SCOPED_TRACE(refused);
        waiting = false;
        run(&Prompts::ENTERRG, std::string(refused) + "\r");
        ASSERT_TRUE(waiting);
        EXPECT_EQ(console.row_text(25), padded(kRgPrompt));
        EXPECT_EQ(console.screen_cursor(), (Position{static_cast<int>(kRgPrompt.size()) + 1, 25}));
        // The exception ended the first call, so the retry is a new call of the prompt and not a
        // continuation of the old one.
        run(&Prompts::ENTERRG, "75\r");
        EXPECT_EQ(state.RG, 75);
    }
}

// Which side the limit stands on decides: for RG, -1e400 is raised to 30 in the table of limits
// above, while 1e400 has no limit to stop at and is refused here. XIN has no limit on either side.
TEST_F(PromptsTest, ANumberTooLargeForADoubleIsRefusedWhereNoLimitStandsOnItsSide) {
    const struct {
        PromptProcedure prompt;
        std::string_view typed;
        std::string_view prompt_text;
        double DesignState::*parameter;
    } cases[] = {
        {&Prompts::ENTERFREQ, "1e400", kFreqPrompt, &DesignState::F},
        {&Prompts::ENTERFREQ, "-1e400", kFreqPrompt, &DesignState::F},
        {&Prompts::ENTERRG, "1e400", kRgPrompt, &DesignState::RG},
        {&Prompts::ENTERXIN, "-1e400", kXinPrompt, &DesignState::XIN},
        {&Prompts::ENTERWATTS, "1e400", " Enter RF power input to the network, watts ....   ",
         &DesignState::WATTS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        waiting = false;
        run(c.prompt, std::string(c.typed) + "\r");
        ASSERT_TRUE(waiting);
        EXPECT_EQ(console.row_text(25), padded(c.prompt_text));
        // An ordinary number is then accepted, so the refused infinity has not stayed pending.
        run(c.prompt, "75\r");
        EXPECT_EQ(state.*c.parameter, 75);
    }
}

// The reader skips an empty line by itself, so the prompt never learns of it and does not write
// its text again. The Enter has already scrolled the text out of the one-row region, which leaves
// the cursor in column 1.
TEST_F(PromptsTest, AnEmptyLineBlanksThePromptRowAndWaitsWithoutThePrompt) {
    run(&Prompts::ENTERFREQ, "\r");
    ASSERT_TRUE(waiting);
    EXPECT_EQ(console.row_text(25), padded(""));
    EXPECT_EQ(console.screen_cursor(), (Position{1, 25}));
    run(&Prompts::ENTERFREQ, "7\r");
    EXPECT_EQ(state.F, 7);
}

TEST_F(PromptsTest, TheRestOfALineGoesToTheNextPrompt) {
    run(&Prompts::ENTERFREQ, "14.2 50\r");
    run(&Prompts::ENTERRG, "");
    // No keys were typed for this run, so the value can only have come from the rest of the first
    // line.
    EXPECT_FALSE(waiting);  // 50 was taken at once
    EXPECT_EQ(state.F, 14.2);
    EXPECT_EQ(state.RG, 50);
    EXPECT_EQ(console.row_text(23),
              padded(" Required input impedance is always purely resistive, eg 50 or 75 ohms."));
    // The prompt text is still there because no Enter was typed after it to scroll the row.
    EXPECT_EQ(console.row_text(25), padded(kRgPrompt));
}

TEST_F(PromptsTest, APendingWordThatIsNoNumberMakesTheNextPromptAskTwice) {
    run(&Prompts::ENTERRIN, "50 ohms\r");
    EXPECT_EQ(state.RIN, 50);
    run(&Prompts::ENTERXIN, "");
    // The word "ohms" fails at once and is used up, so the prompt is written a second time and
    // then waits for a new line.
    ASSERT_TRUE(waiting);
    // The second prompt text runs on from the first and wraps the one-row region.
    const std::string twice = std::string(kXinPrompt) + std::string(kXinPrompt);
    // The prompt has 61 characters, so two make 122. The first 80 fill a row that scrolls away,
    // and the last 42 are what remains on row 25.
    EXPECT_EQ(console.row_text(25), padded(twice.substr(kScreenColumns)));
    run(&Prompts::ENTERXIN, "-75\r");
    EXPECT_EQ(state.XIN, -75);
}

}  // namespace
