#pragma once
// The signals that end or suspend a program on a terminal, made safe to act on: their handlers
// only record the signal, and they are held back except while the program waits for input or
// asks for them between two keys, so those are the places where they arrive and the terminal is
// put right by ordinary code, never from inside a handler.

#include <array>
#include <csignal>

// Thrown out of the key wait when a signal ends the program: Ctrl-C, Ctrl-\, SIGTERM, or a
// hang-up (the terminal was closed). Caught by main once the terminal has been restored.
struct TerminationSignal {
    int number;
    // Ends the process the way the signal would have, by its default action, so that the
    // parent sees what ended it.
    [[noreturn]] void end_process() const;
};

class TerminalSignals {
  public:
    // Installs the handlers, except for signals the program was started with ignored (as under
    // nohup), and holds all of them back, with SIGWINCH, outside wait_for_input and
    // take_received.
    TerminalSignals();
    // Restores the handlers and the signal mask the program had.
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // The signal received since the last call, held back until now or not, or 0. A signal that
    // ends the program is never replaced by a later Ctrl-Z. A held-back SIGWINCH reaches curses'
    // handler here too.
    int take_received();
    // Blocks until the file descriptor has input or a signal has arrived. Returns false when
    // the terminal behind it has hung up.
    bool wait_for_input(int file_descriptor);
    // Stops the process as Ctrl-Z would have, by the default action of SIGTSTP, and returns
    // once it is continued.
    void stop_process();

    // The signals whose default action would end or stop the program with the terminal still
    // in the program's modes.
    static constexpr std::array kHandled = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP};

  private:
    std::array<struct sigaction, kHandled.size()> saved_actions_{};
    std::array<bool, kHandled.size()> installed_{};
    sigset_t saved_mask_;
    sigset_t wait_mask_;  // the mask while waiting: the saved one, letting these signals in
};
