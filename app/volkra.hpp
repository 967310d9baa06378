#pragma once
// The main program: the title page, the data-entry pass and the results loop, each results pass
// ending with one command key of the results screen.

#include "console/text_console.hpp"
#include "engine/design_state.hpp"
#include "entry/prompts.hpp"
#include "screens/screens.hpp"

class Volkra {
  public:
    Volkra(TextConsole& console, DesignState& state)
        : con_(console), ds_(state), screens_(console, state), prompts_(console, state, screens_) {}

    // Runs from the title page until E ends the program by throwing ProgramExit.
    [[noreturn]] void run();

    // A results pass up to its command: bounds, echo of the parameters, the calculation, the
    // working "A", the results, the fault line, the warnings and the legend.
    void show_results();

    // Waits for an accepted key, leaves it in CHOICE and carries out its action.
    void command_step();

  private:
    void data_entry_pass();
    void echo_parameters();
    // The fault line, the warnings that apply and the legend.
    void write_notices();
    // Carries out the command of an upper-case key; false when the key is not a command.
    bool apply_command(char key);

    TextConsole& con_;
    DesignState& ds_;
    Screens screens_;
    Prompts prompts_;
};
