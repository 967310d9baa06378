// A small program that runs the text console on the real terminal as VOLKRA does, for the
// terminal test: regions in the colours of the design screen, a drawing with half blocks, a
// typed word echoed into a field of nine columns, and E to leave through a cleared screen.

#include <cctype>
#include <cstdio>
#include <string>

#include "console/curses_terminal.hpp"
#include "console/program_exit.hpp"
#include "console/text_console.hpp"

namespace {

struct Region {
    int first_row;
    int last_row;
    int foreground;
    int background;
};

constexpr Region kTitle{1, 1, 14, 4};        // Yellow on Red
constexpr Region kPanel{2, 5, 10, 1};        // LightGreen on Blue
constexpr Region kDrawing{6, 20, 11, 0};     // LightCyan on Black
constexpr Region kWarnings{21, 22, 141, 0};  // LightMagenta, blinking, on Black
constexpr Region kLegend{23, 24, 7, 1};      // LightGray on Blue
constexpr Region kKeyLine{25, 25, 14, 4};    // Yellow on Red
constexpr int kFieldColumn = 20;
constexpr std::size_t kFieldWidth = 9;

void select(TextConsole& console, const Region& region) {
    console.select_window(1, region.first_row, kScreenColumns, region.last_row);
    console.set_foreground(region.foreground);
    console.set_background(region.background);
    console.clear_window();
}

void draw_screen(TextConsole& console) {
    select(console, kTitle);
    console.write("  VOLKRA terminal check");
    select(console, kPanel);
    console.write("  Typed word");
    select(console, kDrawing);
    console.move_cursor(1, 3);
    console.write("   C1 \xDD\xDD  L  \xDD\xDD C2");
    select(console, kWarnings);
    console.write("  This warning blinks");
    console.end_line();
    console.write("  and so does this one");
    select(console, kLegend);
    console.write("  T type a word into the field   E exit");
}

// The word right-justified in the field, in Yellow like the values of the input panel.
void echo_word(TextConsole& console, const std::string& word) {
    const std::string shown = word.substr(0, kFieldWidth);
    console.select_window(1, kPanel.first_row, kScreenColumns, kPanel.last_row);
    console.set_foreground(14);
    console.set_background(kPanel.background);
    console.move_cursor(kFieldColumn, 1);
    console.write(std::string(kFieldWidth - shown.size(), ' ') + shown);
}

[[noreturn]] void quit(TextConsole& console) {
    console.select_window(1, 1, kScreenColumns, kScreenRows);
    console.set_background(0);
    console.set_foreground(7);
    console.clear_window();
    throw ProgramExit{0};
}

[[noreturn]] void run(TextConsole& console) {
    draw_screen(console);
    for (;;) {
        select(console, kKeyLine);
        console.write("  Press T or E ....   ");
        switch (std::toupper(static_cast<unsigned char>(console.read_key()))) {
            case 'E':
                quit(console);
            case 'T':
                select(console, kKeyLine);
                console.write("  Type a word ....   ");
                echo_word(console, console.read_line());
                break;
            default:
                break;
        }
    }
}

}  // namespace

// The same frame as VOLKRA's main: the terminal is given back (the destructor) before an exit
// status is returned, a message written or the signal's default action taken.
int main() {
    try {
        CursesTerminal terminal;
        TextConsole console(terminal, terminal);
        try {
            run(console);
        } catch (const ProgramExit& exit) {
            // Shown once more, so that a terminal without an alternate screen is left blank.
            terminal.present(console.cells(), console.screen_cursor());
            return exit.status;
        }
    } catch (const TerminationSignal& signal) {
        signal.end_process();
    } catch (const TerminalUnavailable& error) {
        std::fprintf(stderr, "terminal_check: %s\n", error.what());
        return 1;
    }
}
