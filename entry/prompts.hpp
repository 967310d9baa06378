#pragma once
// The nine parameter prompts. Each one shows its hint lines in rows 23 and 24 and its prompt
// in row 25, reads words until one is a number, moves the number into the parameter's limits
// (refusing one too large for a double where there is no limit on its side), stores it and
// echoes it into the input data panel. Each returns with region W3 selected.

#include "console/text_console.hpp"
#include "engine/design_state.hpp"
#include "entry/number_reader.hpp"
#include "screens/screens.hpp"

class Prompts {
  public:
    Prompts(TextConsole& console, DesignState& state, Screens& screens)
        : con_(console), ds_(state), screens_(screens), reader_(console) {}

    void ENTERFREQ() { ask(Parameter::F); }
    void ENTERRG() { ask(Parameter::RG); }
    void ENTERRIN() { ask(Parameter::RIN); }
    void ENTERXIN() { ask(Parameter::XIN); }
    void ENTERARBPARAM() { ask(Parameter::AA); }
    void ENTERCOILQ() { ask(Parameter::QL); }
    void ENTERCAPQ() { ask(Parameter::QC); }
    void ENTERCMAX() { ask(Parameter::CMAX); }
    void ENTERWATTS() { ask(Parameter::WATTS); }

  private:
    void ask(Parameter field);

    TextConsole& con_;
    DesignState& ds_;
    Screens& screens_;
    // Lives as long as the prompts, because the rest of a typed line is kept for the next one.
    NumberReader reader_;
};
