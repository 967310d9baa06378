// Values too wide for their fields on the design screen: written in full while they hold, and
// once narrow again, not a character of them left beside the fields.

#include <string>

#include "engine/number_format.hpp"
#include "tests/app_session.hpp"
#include "tests/screen_dump.hpp"

namespace {

using AppRedraw = AppSession;

// The standard example typed fresh on a console of its own: its cells and its cursor.
struct FreshScreen {
    FreshScreen() {
        try {
            volkra.run();
        } catch (const ScriptExhausted&) {
        }
    }
    ScriptedKeyboard keyboard{std::string("I") + std::string(kFullExampleEntry)};
    CountingDisplay display;
    TextConsole console{keyboard, display};
    DesignState state;
    Volkra volkra{console, state};
};

// 0.001 MHz with at most 20 pF: "A" is raised to some 460, and the coil, the image impedances
// and the voltages come out far wider than their fields.
constexpr std::string_view kSlowEntry = "0.001\r50\r20\r30\r1.5\r200\r1500\r20\r100\r";

TEST_F(AppRedraw, NarrowValuesAfterWideOnesGiveTheScreenOfTheNarrowOnesTypedFresh) {
    const FreshScreen fresh;
    struct Case {
        std::string_view name;
        std::string_view entry;
        std::string keys;
    };
    const Case cases[] = {
        {"the slow design, then F 7 and M 1000", kSlowEntry, "F7\rM1000\r"},
        // 1e30 runs over the right-hand label; 1e300 is the 26-character exponent form, which
        // runs from the Watts field into row 5, and makes every power field as wide.
        {"F 1e30 and W 1e300, changed back", kFullExampleEntry, "F1e30\rW1e300\rF7\rW100\r"},
        {"I 1e200, changed back", kFullExampleEntry, "I1e200\rI50\r"},
        // Capacitor Q grows to 14 digits, two of them at the start of row 3.
        {"2,300 presses of 0, then C 1500", kFullExampleEntry, std::string(2300, '0') + "C1500\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run_design(c.entry, c.keys), std::nullopt);
        EXPECT_TRUE(console.cells() == fresh.console.cells()) << rows(1, 25);
        EXPECT_TRUE(screen_matches(console, "full_example.txt"));
        EXPECT_EQ(console.screen_cursor(), fresh.console.screen_cursor());
    }
}

TEST_F(AppRedraw, AWideValueIsWrittenInFullWhileItHolds) {
    ASSERT_EQ(run_full_example(std::string(2300, '0')), std::nullopt);
    ASSERT_EQ(format_number(state.QC, 9, 0).size(), 14U);
    const std::string digits = format_number(state.QC, 9, 0);
    EXPECT_EQ(console.row_text(2).substr(68), digits.substr(0, 12));
    EXPECT_EQ(console.row_text(3).substr(0, 27), digits.substr(12) + ". Load resistance, ohms  ");

    ASSERT_EQ(run_full_example("W1e300\r"), std::nullopt);
    expect_rows(4,
                {" X. Load reactance,  ohms     30.0       W. Watts input ............ 1.000000000",
                 "00000005E+0300y parameter    1.500"});
}

}  // namespace
