// volkra: takes over the terminal, runs the program until it ends, and gives the terminal back
// before it reports anything. Every way out passes through here, so that the terminal's
// destructor always runs first.

#include <exception>
#include <iostream>

#include "app/volkra.hpp"
#include "console/curses_terminal.hpp"
#include "console/program_exit.hpp"

int main() {
    try {
        CursesTerminal terminal;
        TextConsole console(terminal, terminal);
        DesignState state;
        try {
            Volkra(console, state).run();
        } catch (const ProgramExit& exit) {
            // The program ends on a cleared screen; show it before the terminal is given back,
            // for terminals without an alternate screen to restore.
            terminal.present(console.cells(), console.screen_cursor());
            return exit.status;
        }
    } catch (const TerminationSignal& signal) {
        signal.end_process();
    } catch (const std::exception& error) {
        // TerminalUnavailable (no terminal to run on), or anything unforeseen.
        std::cerr << "volkra: " << error.what() << '\n';
        return 1;
    }
}
