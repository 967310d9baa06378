#pragma once
// The screen regions and colours, the title and notes pages, and the two panels of the design
// screen, all drawn on the text console from the design state.

#include <optional>
#include <string_view>
#include <vector>

#include "console/text_console.hpp"
#include "engine/design_state.hpp"
#include "engine/parameters.hpp"

// The PC text colours by number; backgrounds use the first eight only.
namespace colour {
enum : int {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGray,
    DarkGray,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};
// Added to a foreground, makes it blink (the console blinks any foreground of 16 or more).
inline constexpr int kBlink = 128;
}  // namespace colour

// The letter that heads the parameter's label in the input data panel: the key that changes it
// on the results screen.
char change_key(Parameter parameter);

// What the line under the results says: a fault of the calculation, with its own advice when
// `inputs_to_change` is empty; otherwise that the data are too extreme, and these inputs to
// change, which mend it.
struct FaultNotice {
    Fault fault;
    std::vector<Parameter> inputs_to_change;
};

class Screens {
  public:
    Screens(TextConsole& console, DesignState& state) : con_(console), ds_(state) {}

    // Regions: each selects its window and colours; all but W3 and W4 clear it.
    void W1();   // rows 1-24, LightCyan on Black: a notes page
    void W2();   // rows 2-4, LightCyan on Blue: title page heading
    void W3();   // rows 1-5, LightGreen on Blue, not cleared: input data panel
    void W4();   // rows 6-22, LightGray on Black, not cleared: results panel
    void W5();   // rows 5-24, LightCyan on Black: title page body
    void W6();   // row 1, Yellow on Red: title page identification
    void W20();  // row 20, LightRed on Black: the line that names a calculation fault
    void W21();  // rows 21-22, LightMagenta blinking on Black: warnings
    void W23();  // row 23, LightGray on Blue: first hint or legend row
    void W24();  // row 24, LightGray on Blue: second hint or legend row
    void W25();  // row 25, Yellow on Red: key line and prompt line
    void C11();  // foreground LightCyan
    void C14();  // foreground Yellow
    // Clears the whole screen to LightGray on Black and ends the program with status 0
    // (throws ProgramExit).
    [[noreturn]] void QUITPROGRAM();

    // Pages: each leaves the accepted key, upper case, in CHOICE.
    void INTRODUCTION();  // title page; I returns, M runs NOTES, E ends the program
    void NOTES();         // the four notes pages; returns with I or B

    // Panels.
    void INPUTSCREEN();   // labels of the input data panel, fields blank
    void OUTPUTSCREEN();  // labels of the results panel, fields blank
    // Every result into its field, Yellow, over the labels drawn again: a value too wide for its
    // field runs on over the row, and nothing of it stays once the value is narrow again.
    void DISPLAYRESULTS();
    // Selects W3 and writes `value` into the parameter's field of the input data panel, after
    // the labels again where an earlier value of the field ran on beyond it.
    void echo_input(Parameter field, double value);

    // The rows under the results panel.
    void write_fault_line(const std::optional<FaultNotice>& notice);         // row 20: fault, mend
    void write_warnings(bool very_low_efficiency, bool negative_capacitor);  // rows 21-22
    void write_legend();  // rows 23-25: the command keys

  private:
    // Shows `prompt` in row 25 and waits for one of `keys` (upper case letters); a lower case
    // letter counts as its upper case, every other key is ignored. Leaves the key in CHOICE.
    void read_page_key(std::string_view prompt, std::string_view keys);

    TextConsole& con_;
    DesignState& ds_;
};
