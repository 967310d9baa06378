// The line under the results that names a fault, and the change keys it names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/screens.hpp"
#include "tests/scripted_keyboard.hpp"

namespace {

TEST(ChangeKeys, AreTheLettersThatHeadTheLabels) {
    std::string keys;
    for (const ParameterSpec& parameter : kParameters) {
        keys += change_key(parameter.id);
    }
    EXPECT_EQ(keys, "FIRXAQCMW");
}

TEST(FaultLine, NamesTheInputsToChangeInOneRowEvenWhenTheyAreAllNine) {
    struct Case {
        std::vector<Parameter> inputs;
        const char* line;
    };
    // The joining depends on the count: nothing for one input, "and" for two, commas before the
    // final "and" beyond that. All nine make 74 characters.
    const Case cases[] = {
        {{Parameter::RG}, "  Data too extreme for some results.  Change I."},
        {{Parameter::RG, Parameter::XIN}, "  Data too extreme for some results.  Change I and X."},
        {{Parameter::F, Parameter::RG, Parameter::XIN},
         "  Data too extreme for some results.  Change F, I and X."},
        {{Parameter::F, Parameter::RG, Parameter::RIN, Parameter::XIN, Parameter::AA, Parameter::QL,
          Parameter::QC, Parameter::CMAX, Parameter::WATTS},
         "  Data too extreme for some results.  Change F, I, R, X, A, Q, C, M and W."},
    };
    for (const Case& c : cases) {
        ScriptedKeyboard keyboard;
        CountingDisplay display;
        TextConsole console{keyboard, display};
        DesignState state;
        Screens screens{console, state};
        screens.write_fault_line(FaultNotice{Fault::NonFiniteResult, c.inputs});
        std::string row(c.line);
        // Padded to full width, so leftovers after the text fail too.
        row.resize(kScreenColumns, ' ');
        EXPECT_EQ(console.row_text(20), row);
        EXPECT_EQ(console.screen_cursor().row, 20);  // the one-row region did not scroll
    }
}

}  // namespace
