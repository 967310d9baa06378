// The screen regions: each procedure makes its rectangle the current window, sets its colours
// and, unless it holds a panel whose values are overwritten in place, clears it.

#include "console/program_exit.hpp"
#include "screens/screens.hpp"

namespace {

using namespace colour;

// One row of the table below: the window's inclusive screen corners and everything select_region
// applies with it. Both colours are in every entry, so a region never inherits those of the one
// selected before.
struct Region {
    Window window;
    int foreground;
    int background;
    // False for the two panels because their procedures are called again before new values are
    // written; clearing there would wipe labels and neighbouring fields.
    bool cleared;
};

// clang-format off
// Window: first column, first row, last column, last row.
constexpr Region kNotesPage     {{1, 1, 80, 24},  LightCyan,             Black, true};
constexpr Region kTitleHeading  {{1, 2, 80, 4},   LightCyan,             Blue,  true};
constexpr Region kInputPanel    {{1, 1, 80, 5},   LightGreen,            Blue,  false};
// Overlaps kFaultLine and kWarnings. The 15 rows DISPLAYRESULTS redraws here reach screen row 6 +
// 15 - 1 = 20, so the fault line has to be written after the results or it is blanked.
constexpr Region kResultsPanel  {{1, 6, 80, 22},  LightGray,             Black, false};
constexpr Region kTitleBody     {{1, 5, 80, 24},  LightCyan,             Black, true};
constexpr Region kTitleTopLine  {{1, 1, 80, 1},   Yellow,                Red,   true};
constexpr Region kFaultLine     {{1, 20, 80, 20}, LightRed,              Black, true};
// 13 + 128 = 141, well over the 16 from which the console blinks a foreground.
constexpr Region kWarnings      {{1, 21, 80, 22}, LightMagenta + kBlink, Black, true};
constexpr Region kFirstHintLine {{1, 23, 80, 23}, LightGray,             Blue,  true};
constexpr Region kSecondHintLine{{1, 24, 80, 24}, LightGray,             Blue,  true};
constexpr Region kKeyLine       {{1, 25, 80, 25}, Yellow,                Red,   true};
// clang-format on

void select_region(TextConsole& console, const Region& region) {
    const Window& w = region.window;
    console.select_window(w.first_column, w.first_row, w.last_column, w.last_row);
    console.set_foreground(region.foreground);
    console.set_background(region.background);
    // Clearing comes last, since it fills the window just selected with the colours just set.
    if (region.cleared) {
        console.clear_window();
    }
}

}  // namespace

void Screens::W1() {
    select_region(con_, kNotesPage);
}
void Screens::W2() {
    select_region(con_, kTitleHeading);
}
void Screens::W3() {
    select_region(con_, kInputPanel);
}
void Screens::W4() {
    select_region(con_, kResultsPanel);
}
void Screens::W5() {
    select_region(con_, kTitleBody);
}
void Screens::W6() {
    select_region(con_, kTitleTopLine);
}
void Screens::W20() {
    select_region(con_, kFaultLine);
}
void Screens::W21() {
    select_region(con_, kWarnings);
}
void Screens::W23() {
    select_region(con_, kFirstHintLine);
}
void Screens::W24() {
    select_region(con_, kSecondHintLine);
}
void Screens::W25() {
    select_region(con_, kKeyLine);
}

// Changes the foreground alone; window and background stay those of the region selected last.
void Screens::C11() {
    con_.set_foreground(colour::LightCyan);
}
void Screens::C14() {
    con_.set_foreground(colour::Yellow);
}

// The full window is selected first because clearing reaches only the current one, which after a
// page prompt is just row 25.
void Screens::QUITPROGRAM() {
    con_.select_window(1, 1, kScreenColumns, kScreenRows);
    con_.set_background(colour::Black);
    con_.set_foreground(colour::LightGray);
    con_.clear_window();
    throw ProgramExit{0};
}
