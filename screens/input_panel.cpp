// The input data panel in rows 1 to 5: one label per parameter, and beside each label a field
// of 9 columns into which the prompts and every results pass write the parameter's value.

#include <array>
#include <string>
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
constexpr int kRightLabelsColumn = 42;  // the left labels begin in column 2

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

// A cell of the panel counted row after row from its top left corner, from 0.
int cell_index(int column, int row) {
    return (row - 1) * kScreenColumns + (column - 1);
}

// The panel as the labels leave it, each row padded with blanks to the full width.
const std::string& fixed_text() {
    static const std::string text = [] {
        std::string rows;
        for (const std::string_view row : kLabelRows) {
            rows += row;
            rows.resize(rows.size() + kScreenColumns - row.size(), ' ');
        }
        return rows;
    }();
    return text;
}

// Cells of the panel, counted as cell_index counts them, from `first` up to before `end`.
struct Span {
    int first;
    int end;
};

// The cells after a field up to the next field in reading order: where a value wider than its
// field runs on, from a right-hand field into the next row. No value runs past them. The widest
// text on the left is 41 characters (36 digits, the most below the exponent form's 1e36, a sign,
// a point and three decimals), 32 beyond the field of the 34 cells up to the right-hand field;
// on the right it is 37 (no decimals), 28 beyond the field, just the cells up to the next row's
// field. The panel's last cell is left out, for writing it would scroll the panel.
Span overflow_cells(const FieldPlace& field) {
    const int first = cell_index(field.column, field.row) + kFieldWidth;
    int end = static_cast<int>(kLabelRows.size()) * kScreenColumns - 1;
    for (const FieldPlace& other : kFieldPlaces) {
        const int start = cell_index(other.column, other.row);
        if (start >= first && start < end) {
            end = start;
        }
    }
    return {first, end};
}

}  // namespace

char change_key(Parameter parameter) {
    const FieldPlace& place = kFieldPlaces[static_cast<std::size_t>(parameter)];
    // A right field follows its label, a left one the left label of its row.
    const int label_column = place.column > kRightLabelsColumn ? kRightLabelsColumn : 2;
    return kLabelRows[static_cast<std::size_t>(place.row - 1)]
                     [static_cast<std::size_t>(label_column - 1)];
}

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
    // The labels again where an earlier, wider value of the field may have run on, so that
    // nothing of it stays beside the new one.
    const Span overflow = overflow_cells(place);
    W3();
    con_.set_foreground(colour::LightGray);
    con_.move_cursor(overflow.first % kScreenColumns + 1, overflow.first / kScreenColumns + 1);
    con_.write(std::string_view(fixed_text())
                   .substr(static_cast<std::size_t>(overflow.first),
                           static_cast<std::size_t>(overflow.end - overflow.first)));
    W3();
    con_.move_cursor(place.column, place.row);
    con_.write(format_number(value, kFieldWidth, place.decimals));
}
