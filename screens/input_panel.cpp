// The input data panel in rows 1 to 5: one label per parameter, and beside each label a field
// of 9 columns into which the prompts and every results pass write the parameter's value.

#include <array>
#include <string_view>

#include "engine/number_format.hpp"
#include "screens/screens.hpp"

namespace {

// The label's first letter is the key that changes the parameter on the results screen.
constexpr std::array<std::string_view, 5> kLabelRows = {
    " F. Freq, megahertz .....                Q. Q of coil ..............",
    " I. Input resistance ohms                C. Capacitor Q ............",
    " R. Load resistance, ohms                M. Max capacitor setting pF",
    " X. Load reactance,  ohms                W. Watts input .............",
    " A. \"A\"rbitrary parameter  ",
};

constexpr int kFieldWidth = 9;

struct FieldPlace {
    int column;
    int row;
    int decimals;
};

// Indexed by Parameter. The left fields sit in the blank columns between the two label
// columns; the right fields follow their labels, and the Watts field overwrites the last dot
// of its label.
constexpr std::array<FieldPlace, 9> kFieldPlaces = {{
    {26, 1, 3},  // F, MHz
    {26, 2, 1},  // RG, ohm
    {26, 3, 1},  // RIN, ohm
    {26, 4, 1},  // XIN, ohm
    {26, 5, 3},  // AA, and the working A after the calculation
    {69, 1, 0},  // QL
    {69, 2, 0},  // QC
    {69, 3, 0},  // CMAX, pF
    {69, 4, 0},  // WATTS
}};

}  // namespace

void Screens::INPUTSCREEN() {
    W3();
    con_.set_foreground(colour::LightGray);
    con_.clear_window();
    // No line end after the last row: it would scroll the five-row region.
    for (std::size_t row = 0; row < kLabelRows.size(); ++row) {
        if (row > 0) {
            con_.end_line();
        }
        con_.write(kLabelRows[row]);
    }
}

void Screens::echo_input(Parameter field, double value) {
    const FieldPlace& place = kFieldPlaces[static_cast<std::size_t>(field)];
    W3();
    con_.move_cursor(place.column, place.row);
    con_.write(format_number(value, kFieldWidth, place.decimals));
}
