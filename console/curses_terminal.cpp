// The only code that knows curses. Cells are written into curses' screen and shown by its own
// minimal update; bytes and the keys it names come from curses in no-delay mode, and the wait
// between them is the terminal signals' wait, so that a signal or a resize ends it.

#include "console/curses_terminal.hpp"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>  // setupterm: a look at the terminal type before curses takes over
// term.h names each terminal capability by a macro; this one is also a member's name.
#undef bell
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/cp437.hpp"

namespace {

// Long enough for the rest of an escape sequence to follow its ESC, short enough that Escape,
// which clears a typed line, acts at once.
constexpr int kEscapeDelayMilliseconds = 25;

// The console numbers its colours the PC way (1 blue, 2 green, 4 red), terminals the ANSI way
// (1 red, 2 green, 4 blue); brown is the terminal's dark yellow.
constexpr short kTerminalColourOfPc[8] = {
    COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE,
};

// The named keys that have a meaning for the console; curses names many more.
constexpr struct {
    int code;
    KeyDecoder::NamedKey key;
} kNamedKeys[] = {
    {KEY_BACKSPACE, KeyDecoder::NamedKey::Backspace},
    {KEY_ENTER, KeyDecoder::NamedKey::Enter},  // the keypad's Enter
};

KeyDecoder::NamedKey named_key(int code) {
    for (const auto& named : kNamedKeys) {
        if (named.code == code) {
            return named.key;
        }
    }
    return KeyDecoder::NamedKey::Other;
}

void require_terminal(std::FILE* stream, const char* name) {
    if (isatty(fileno(stream)) == 0) {
        throw TerminalUnavailable(std::string("standard ") + name +
                                  " is not a terminal; VOLKRA runs on a terminal of 80 x 25");
    }
}

std::string unusable_terminal_message() {
    const char* type = std::getenv("TERM");
    const std::string advice = "; set it to the type of your terminal, e.g. xterm-256color";
    if (type == nullptr || *type == '\0') {
        return "TERM is not set" + advice;
    }
    return std::string("cannot use the terminal type \"") + type + "\" named by TERM" + advice;
}

// Bright foregrounds are bold where the terminal has only eight colours; a terminal without
// colours shows a coloured background as reverse video.
attr_t attributes_of(Attribute attribute, CursesTerminal::ColourDepth depth) {
    attr_t attributes = attribute.blink ? A_BLINK : A_NORMAL;
    if (depth != CursesTerminal::ColourDepth::Sixteen && attribute.foreground >= 8) {
        attributes |= A_BOLD;
    }
    if (depth == CursesTerminal::ColourDepth::None && attribute.background != 0) {
        attributes |= A_REVERSE;
    }
    return attributes;
}

wchar_t glyph_of(unsigned char character, bool unicode) {
    return static_cast<wchar_t>(unicode ? cp437_to_unicode(character)
                                        : static_cast<char32_t>(cp437_to_ascii(character)));
}

// Whether curses knows the terminal type that TERM names and the terminal can move its cursor
// anywhere, as a full screen needs. Asked before curses takes over, so that nothing reaches a
// terminal that cannot be used.
bool terminal_type_is_usable(int output_descriptor) {
    int status = 0;
    if (setupterm(nullptr, output_descriptor, &status) != OK) {
        return false;
    }
    const bool addressable =
        cursor_address != nullptr && cursor_address != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    return addressable;
}

// Ctrl-S and Ctrl-Q become keys like any other: with output flow control on, Ctrl-S stops all
// output until Ctrl-Q and the program seems frozen. Set on the descriptor whose modes curses
// keeps, and made part of the program's mode, which curses sets again after a stop; endwin
// gives back the terminal's modes from before, the user's flow control with them.
void turn_off_output_flow_control(int terminal_descriptor) {
    termios modes{};
    if (tcgetattr(terminal_descriptor, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
        tcsetattr(terminal_descriptor, TCSADRAIN, &modes);
    }
    def_prog_mode();
}

bool locale_is_utf8() {
    std::setlocale(LC_CTYPE, "");  // the character set only: numbers keep their C form
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace

CursesTerminal::CursesTerminal(std::FILE* input, std::FILE* output)
    : input_descriptor_(fileno(input)), output_(output) {
    require_terminal(input, "input");
    require_terminal(output, "output");
    unicode_ = locale_is_utf8();
    use_tioctl(TRUE);  // the real size wins over LINES and COLUMNS left in the environment
    if (terminal_type_is_usable(fileno(output))) {
        screen_ = newterm(nullptr, output, input);
    }
    if (screen_ == nullptr) {
        throw TerminalUnavailable(unusable_terminal_message());
    }
    set_escdelay(kEscapeDelayMilliseconds);
    cbreak();  // keys one by one; Ctrl-C, Ctrl-\ and Ctrl-Z still raise their signals
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    turn_off_output_flow_control(fileno(output));
    if (has_colors()) {
        start_color();
        // Pair 0, the colour of blank screen, becomes the console's own LightGray on Black.
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        depth_ = COLORS >= 16 ? ColourDepth::Sixteen : ColourDepth::Eight;
    }
    set_bracketed_paste(true);
}

CursesTerminal::~CursesTerminal() {
    set_bracketed_paste(false);
    endwin();
    delscreen(screen_);
}

bool CursesTerminal::fits() const {
    return LINES >= kScreenRows && COLS >= kScreenColumns;
}

char CursesTerminal::read_key() {
    for (;;) {
        // Asked before every key, so that a signal that came while the last key was worked
        // on acts before the next, however many keys are queued behind it.
        if (const int number = signals_.take_received(); number == SIGTSTP) {
            suspend();
        } else if (number != 0) {
            throw TerminationSignal{number};
        }
        // Bytes, not curses' wide characters: the key decoder frames the UTF-8 itself, so that
        // an invalid byte cannot make the read swallow the bytes that follow it. In a locale
        // with another character set, its bytes above 7F are characters without a key all
        // the same.
        const int sent = wgetch(stdscr);
        std::optional<char> key;
        if (sent == ERR) {
            // Nothing more has come: a sequence in progress ends here, or the wait begins.
            if (decoder_.in_sequence()) {
                key = decoder_.pause();
            } else if (!signals_.wait_for_input(input_descriptor_)) {
                throw TerminationSignal{SIGHUP};
            }
        } else if (sent == KEY_RESIZE) {
            redraw_everything();
        } else if (sent >= KEY_MIN) {
            key = decoder_.named_key(named_key(sent));
        } else {
            key = decoder_.byte(static_cast<unsigned char>(sent));
        }
        if (key && fits()) {
            return *key;
        }
    }
}

void CursesTerminal::present(const CellGrid& cells, Position cursor) {
    shown_cells_ = cells;
    shown_cursor_ = cursor;
    show();
}

void CursesTerminal::bell() {
    beep();
}

void CursesTerminal::show() {
    if (fits()) {
        draw_cells();
    } else {
        draw_size_notice();
    }
    wrefresh(stdscr);
}

void CursesTerminal::draw_cells() {
    std::array<cchar_t, kScreenColumns> row_cells;
    for (int row = 0; row < kScreenRows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            const Cell& cell =
                shown_cells_[static_cast<std::size_t>(row * kScreenColumns + column)];
            const wchar_t glyph[] = {glyph_of(cell.character, unicode_), L'\0'};
            setcchar(&row_cells[static_cast<std::size_t>(column)], glyph,
                     attributes_of(cell.attribute, depth_), colour_pair_of(cell.attribute),
                     nullptr);
        }
        mvwadd_wchnstr(stdscr, row, 0, row_cells.data(), kScreenColumns);
    }
    wmove(stdscr, shown_cursor_.row - 1, shown_cursor_.column - 1);
}

// Short lines, so that the notice can be read on small terminals too.
void CursesTerminal::draw_size_notice() {
    const std::string notice[] = {
        "VOLKRA needs 80 x 25 characters;",
        "this terminal has " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".",
        "Please make it larger.",
    };
    werase(stdscr);
    int row = 0;
    for (const std::string& line : notice) {
        mvwaddnstr(stdscr, row++, 0, line.c_str(), COLS);
    }
}

void CursesTerminal::redraw_everything() {
    clearok(curscr, TRUE);
    show();
}

// Asks the terminal to bracket pasted text, where its description says how, so that the key
// decoder can tell a paste from typing. Written straight to the terminal: curses has nothing
// of its own pending whenever this is called, before its first update or after its last.
void CursesTerminal::set_bracketed_paste(bool on) {
    const char* sequence = tigetstr_sp(screen_, on ? "BE" : "BD");
    if (sequence != nullptr && sequence != reinterpret_cast<char*>(-1)) {
        std::fputs(sequence, output_);
        std::fflush(output_);
    }
}

void CursesTerminal::suspend() {
    set_bracketed_paste(false);
    endwin();
    signals_.stop_process();
    set_bracketed_paste(true);
    redraw_everything();  // the first update after endwin takes the terminal back
}

short CursesTerminal::colour_pair_of(Attribute attribute) {
    short foreground = kTerminalColourOfPc[attribute.foreground % 8];
    const short background = kTerminalColourOfPc[attribute.background % 8];
    switch (depth_) {
        case ColourDepth::None:
            return 0;
        case ColourDepth::Eight:
            break;  // brightness is bold
        case ColourDepth::Sixteen:
            foreground = static_cast<short>(foreground + (attribute.foreground >= 8 ? 8 : 0));
            break;
    }
    return allocated_pair(foreground, background);
}

// Pair 0 is LightGray on Black already; when a terminal has no pair left, a cell falls back
// to it rather than take another cell's colours.
short CursesTerminal::allocated_pair(short foreground, short background) {
    if (foreground == COLOR_WHITE && background == COLOR_BLACK) {
        return 0;
    }
    short& pair = pairs_[static_cast<std::size_t>(foreground * 8 + background)];
    if (pair == 0 && next_pair_ < COLOR_PAIRS) {
        init_pair(next_pair_, foreground, background);
        pair = next_pair_++;
    }
    return pair;
}
