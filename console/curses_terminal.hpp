#pragma once
// The text console on a real terminal, through ncursesw: the program's one Keyboard and
// Display. It draws the 80x25 cells at the terminal's top-left corner when the console waits
// for a key, reads keys without echo and with output flow control off, so that Ctrl-S and
// Ctrl-Q are keys and not a stop of the screen, and gives the terminal back as it found it when
// it is destroyed, which main makes sure of on every way out.

#include <array>
#include <cstdio>
#include <stdexcept>

#include "console/key_decoder.hpp"
#include "console/terminal_signals.hpp"
#include "console/text_console.hpp"

// Why the program cannot run: its input or output is not a terminal, or TERM names no
// terminal that curses can drive full-screen. Thrown by the constructor before anything has
// reached the terminal; the message is one line for standard error.
struct TerminalUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct screen;  // curses' SCREEN

class CursesTerminal final : public Keyboard, public Display {
  public:
    // Takes over the terminal behind input and output: standard input and output, unless a
    // test gives its own.
    explicit CursesTerminal(std::FILE* input = stdin, std::FILE* output = stdout);
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    // Waits, without using the processor, for a key that has a character and returns it as
    // the Keyboard contract says; other keys, bytes that are no UTF-8 (one key each), and text
    // pasted where the terminal brackets pastes, are ignored. Throws TerminationSignal when a
    // signal ends the program, before the next key even when keys are queued, or when the
    // terminal is lost. Ctrl-Z stops the program with the terminal given back, and everything
    // is redrawn when it continues; so it is on a resize. While the terminal is smaller than
    // 80x25 it shows a notice and ignores keys.
    char read_key() override;
    // Shows the cells with the terminal's cursor on the console's. Curses sends only what
    // changed since the last time.
    void present(const CellGrid& cells, Position cursor) override;
    void bell() override;

    // How many colours the terminal has, which decides how the console's sixteen are shown.
    enum class ColourDepth { None, Eight, Sixteen };

  private:
    bool fits() const;
    void show();
    void draw_cells();
    void draw_size_notice();
    void redraw_everything();
    void suspend();
    void set_bracketed_paste(bool on);
    short colour_pair_of(Attribute attribute);
    short allocated_pair(short foreground, short background);

    TerminalSignals signals_;  // first: in place before curses sets up its own handlers
    int input_descriptor_;
    std::FILE* output_;
    struct screen* screen_ = nullptr;
    bool unicode_ = false;
    ColourDepth depth_ = ColourDepth::None;
    // The colour pair of each foreground and background, allocated as they first occur;
    // 0 until then.
    std::array<short, 16 * 8> pairs_{};
    short next_pair_ = 1;
    KeyDecoder decoder_;
    CellGrid shown_cells_{};
    Position shown_cursor_{};
};
