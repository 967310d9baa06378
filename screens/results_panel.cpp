// The results panel in rows 6 to 19: the fixed labels, and the designed network and its power
// budget written into fields beside them.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/number_format.hpp"
#include "screens/screens.hpp"

namespace {

// Region rows 1 to 14. Left labels end in column 22 and left units begin in column 34, around
// the value fields in columns 23 to 31; the headings on the right stand over the two columns
// of paired values.
constexpr std::array<std::string_view, 14> kLabelRows = {
    "",
    "    Input capacitor C1           pico-F     Vout/Vin phase lead         degrees",
    "   Output capacitor C2           pico-F",
    "       Coil inductance           micro-H                     Rms       Rms",
    "                                                             Volts     Amps",
    "     Dissipation in C1           watts              Input",
    "     Dissipation in C2           watts               Coil",
    "   Dissipation in coil           watts             Output",
    "",
    "      Power efficiency           percent ",
    "            Total loss           decibels           Network Image Impedances",
    "                                                              Ri       jXi",
    "     Voltage across C1           peak volts         Input",
    "     Voltage across C2           peak volts        Output",
};

struct Shown {
    double value;
    int width;
    int decimals;
};

std::string formatted(const Shown& shown) {
    return format_number(shown.value, shown.width, shown.decimals);
}

// A field at a position of the region, and optionally a second value written straight after
// it, as the pairs of rms volts and amps and of image resistance and reactance are.
struct ResultField {
    Position at;
    Shown first;
    std::optional<Shown> second;
};

// The label rows, each padded with blanks to the full width, and the blank row below them: every
// row that a value reaches, for a value wider than its field runs on to the right and, from the
// right-hand columns, into the next row.
void draw_labels(TextConsole& console) {
    for (int row = 1; row <= static_cast<int>(kLabelRows.size()) + 1; ++row) {
        std::string text(row <= static_cast<int>(kLabelRows.size())
                             ? kLabelRows[static_cast<std::size_t>(row - 1)]
                             : std::string_view{});
        text.resize(kScreenColumns, ' ');
        console.move_cursor(1, row);
        console.write(text);
    }
}

}  // namespace

void Screens::OUTPUTSCREEN() {
    W4();
    con_.set_foreground(colour::LightGray);
    con_.clear_window();
    draw_labels(con_);
}

void Screens::DISPLAYRESULTS() {
    const std::array<ResultField, 16> fields = {{
        {{23, 2}, {ds_.C1, 9, kShownPartPlaces.capacitance_pf}, {}},
        {{65, 2}, {ds_.AN, 6, 1}, {}},
        {{23, 3}, {ds_.C2, 9, kShownPartPlaces.capacitance_pf}, {}},
        {{23, 4}, {ds_.L, 9, kShownPartPlaces.inductance_uh}, {}},
        {{23, 6}, {ds_.WC1, 9, 1}, {}},
        {{23, 7}, {ds_.WC2, 9, 1}, {}},
        {{23, 8}, {ds_.WL, 9, 1}, {}},
        {{23, 10}, {ds_.EFF, 9, 1}, {}},
        {{23, 11}, {total_loss_db(ds_), 9, 2}, {}},
        {{23, 13}, {ds_.V1, 9, 0}, {}},
        {{23, 14}, {ds_.V2, 9, 0}, {}},
        {{58, 6}, {ds_.VIN, 8, 0}, Shown{ds_.IIN, 10, 2}},
        {{58, 7}, {ds_.VCOIL, 8, 0}, Shown{ds_.ICOIL, 10, 2}},
        {{58, 8}, {ds_.VOUT, 8, 0}, Shown{ds_.IOUT, 10, 2}},
        {{58, 13}, {ds_.RS3, 8, 1}, Shown{ds_.XS3, 10, 1}},
        {{58, 14}, {ds_.RS4, 8, 1}, Shown{ds_.XS4, 10, 1}},
    }};

    // The labels first: nothing of an earlier, wider value stays beside the new ones. Where
    // the cells do not change, the terminal is sent nothing.
    W4();
    con_.set_foreground(colour::LightGray);
    draw_labels(con_);
    con_.set_foreground(colour::Yellow);
    for (const ResultField& field : fields) {
        con_.move_cursor(field.at.column, field.at.row);
        con_.write(formatted(field.first));
        if (field.second) {
            con_.write(formatted(*field.second));
        }
    }
}
