// Designs that cannot be computed in full: the line in row 20 that says why, the fields shown
// as n/a, and hostile input that must neither crash nor hang the program.

#include <optional>
#include <string>
#include <vector>

#include "app/fault_line.hpp"
#include "engine/parameters.hpp"
#include "tests/app_session.hpp"
#include "tests/example_designs.hpp"

namespace {

using AppFaults = AppSession;

const std::string kNoFault = "";
const std::string kZeroFrequency = "  No design: the frequency is zero.  Change it with F.";
const std::string kCapacitorLimit =
    "  No design below the capacitor maximum.  Raise it with M, or check F.";
const std::string kNoPower = "  No power budget: the power is not above zero.  Change it with W.";
const std::string kNoInputResistance =
    "  No power budget: the input resistance is not above zero.  Change A, X or Q.";
// An overflow, or data so extreme that the advice of the fault's own line does not mend it:
// the keys of the inputs that do follow.
std::string too_extreme(std::string_view keys) {
    return "  Data too extreme for some results.  Change " + std::string(keys);
}

// 7 MHz, 30 ohms into 1 - j500 ohms, "A" 20, Q 50 and 100, 100000 pF: the losses outweigh
// the terminations and the input image resistance comes out negative.
constexpr std::string_view kNegativeInputResistanceEntry =
    "7\r30\r1\r-500\r20\r50\r100\r100000\r100\r";

TEST_F(AppFaults, RowTwentyNamesTheFaultAndTheKeyThatMendsIt) {
    struct Case {
        std::string_view name;
        std::string_view entry;
        std::string line;
        std::string_view keys = {};  // typed on the results screen
    };
    const Case cases[] = {
        {"zero frequency", "0\r50\r20\r30\r1.5\r200\r1500\r1000\r100\r", kZeroFrequency},
        {"frequency far too low", "1e-60\r50\r20\r30\r1.5\r200\r1500\r20\r100\r", kCapacitorLimit},
        {"zero power", "7\r50\r20\r30\r1.5\r200\r1500\r1000\r0\r", kNoPower},
        {"negative power", "7\r50\r20\r30\r1.5\r200\r1500\r1000\r-5\r", kNoPower},
        {"negative input resistance", kNegativeInputResistanceEntry, kNoInputResistance},
        {"overflowing frequency", "1e308\r50\r20\r30\r1.5\r200\r1500\r1000\r100\r",
         too_extreme("F.")},
        // Every result is n/a, the capacitors too; the source resistance is the cause.
        {"input resistance 1e200", "7\r1e200\r20\r30\r1.5\r200\r1500\r1000\r100\r",
         too_extreme("I.")},
        {"1e30 MHz and 1e300 W, then I 1e200", kFullExampleEntry, too_extreme("I."),
         "F1e30\rW1e300\rI1e200\r"},
        {"load resistance at its limit and reactance 1e200",
         "7\r50\r1e5\r1e200\r1.5\r200\r1500\r1000\r100\r", too_extreme("X.")},
        {"input resistance and load reactance 1e200",
         "7\r1e200\r20\r-1e200\r1.5\r200\r1500\r1000\r100\r", too_extreme("I and X.")},
        {"1e300 W, which the budget holds", "7\r50\r20\r30\r1.5\r200\r1500\r1000\r1e300\r",
         kNoFault},
        // "A", load reactance and Q are practical, and still the input resistance comes out
        // negative: the frequency is what lies far out.
        {"1e-40 MHz and 1e47 ohms", "1e-40\r1e47\r20\r30\r1.5\r200\r1500\r1000\r100\r",
         too_extreme("F.")},
        // When several hold, the one the calculation meets first.
        {"zero frequency and power", "0\r50\r20\r30\r1.5\r200\r1500\r1000\r0\r", kZeroFrequency},
        {"no fault", kFullExampleEntry, kNoFault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run_design(c.entry, c.keys), std::nullopt);
        EXPECT_EQ(console.row_text(20), padded_row(c.line)) << rows(1, 25);
        EXPECT_EQ(console.cell(3, 20).attribute, (Attribute{12, 0, false}));
        EXPECT_EQ(console.screen_cursor(), (Position{75, 25}));  // waiting for a command
    }
}

TEST_F(AppFaults, FieldsWithoutAValueShowNotAvailable) {
    ASSERT_EQ(run_design("0\r50\r20\r30\r1.5\r200\r1500\r1000\r100\r"), std::nullopt);
    expect_rows(
        7, {
               "    Input capacitor C1      n/a  pico-F     Vout/Vin phase lead  195.0  degrees",
               "   Output capacitor C2      n/a  pico-F",
               "       Coil inductance      n/a  micro-H                     Rms       Rms",
           });
    // The reactances do not depend on the frequency: the power budget stands.
    EXPECT_EQ(console.row_text(15).substr(22, 9), "     96.8");

    ASSERT_EQ(run_design("7\r50\r20\r30\r1.5\r200\r1500\r1000\r0\r"), std::nullopt);
    EXPECT_EQ(console.row_text(15).substr(22, 9), "      n/a");
}

TEST_F(AppFaults, TheLineGoesOnThePassThatMendsTheData) {
    ASSERT_EQ(run_design("0\r50\r20\r30\r1.5\r200\r1500\r1000\r100\r", "F7\r"), std::nullopt);
    EXPECT_EQ(console.row_text(20), padded_row(kNoFault));
    EXPECT_EQ(console.row_text(7).substr(22, 9), "    218.7");

    // S raises both Q values so far that the losses no longer eat the input resistance.
    ASSERT_EQ(run_design(kNegativeInputResistanceEntry, "S"), std::nullopt);
    EXPECT_EQ(console.row_text(20), padded_row(kNoFault));
}

TEST_F(AppFaults, WarningsStillShowWithAFault) {
    ASSERT_EQ(run_design(kNegativeInputResistanceEntry), std::nullopt);
    ASSERT_EQ(state.FLAG, 'A');
    ASSERT_LT(state.C2, 0);
    expect_rows(
        20, {
                kNoInputResistance,
                " Negative C1 or C2.  Try varying \"A\".  If unsuccessful, to",
                " obtain an impedance match a capacitor will have to be changed to an inductor.",
            });
}

TEST_F(AppFaults, HostileInputEndsOnAResultsScreen) {
    const std::string letters(TextConsole::kMaxLineLength, 'x');
    const std::string digits(TextConsole::kMaxLineLength, '9');
    const std::string_view entries[] = {
        "7\r50\r20\r-1e9\r1.5\r200\r1500\r1000\r100\r",
        "0.000001\r50\r20\r30\r1.5\r200\r1500\r1000\r100\r",
        "1e999\r7\r50\r20\r30\r1.5\r200\r1500\r1000\r100\r",
        "-7\r50\r20\r30\r1.5\r200\r1500\r1000\r-1e300\r",
    };
    for (const std::string_view entry : entries) {
        SCOPED_TRACE(entry);
        ASSERT_EQ(run_design(entry), std::nullopt);
        EXPECT_EQ(console.screen_cursor(), (Position{75, 25}));
    }
    // A line of 126 letters is one word and is refused; one of 126 digits is a number.
    ASSERT_EQ(run_design(letters + "\r" + digits + "\r50\r20\r30\r1.5\r200\r1500\r1000\r100\r"),
              std::nullopt);
    EXPECT_EQ(state.F, 1e126);
    EXPECT_EQ(console.screen_cursor(), (Position{75, 25}));
}

// Designs the nudge keys reach only after a great many presses, and mixtures: the line names
// the inputs that mend the overflow and no other, and changing those does mend it.
TEST(FaultNotice, NamesJustTheInputsWhoseChangeMendsAnOverflow) {
    const struct {
        const char* name;
        DesignState design;
        std::vector<Parameter> inputs;
    } cases[] = {
        {"load resistance",
         with_parameter(full_example, &DesignState::RIN, 1e200),
         {Parameter::RIN}},
        {"coil Q", with_parameter(full_example, &DesignState::QL, 1.7e308), {Parameter::QL}},
        {"input resistance among other huge but harmless values",
         with_parameter(with_parameter(with_parameter(full_example, &DesignState::RG, 1e200),
                                       &DesignState::F, 1e30),
                        &DesignState::WATTS, 1e300),
         {Parameter::RG}},
        {"input resistance and load reactance",
         with_parameter(with_parameter(full_example, &DesignState::RG, 1e200), &DesignState::XIN,
                        -1e200),
         {Parameter::RG, Parameter::XIN}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState design = c.design;
        design.apply_bounds();
        design.calculate();
        const std::optional<FaultNotice> notice = fault_notice(design);
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->fault, Fault::NonFiniteResult);
        EXPECT_EQ(notice->inputs_to_change, c.inputs);
        for (const Parameter input : notice->inputs_to_change) {
            design.*parameter_spec(input).field = full_example.*parameter_spec(input).field;
        }
        design.calculate();
        EXPECT_TRUE(design.faults.empty());
    }
}

}  // namespace
