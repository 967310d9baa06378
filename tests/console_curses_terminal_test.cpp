// The curses terminal on a pseudo-terminal: the bytes it sends for an update, the keys it
// delivers for what a terminal sends, and how a signal, a hang-up, a small terminal and a
// missing terminal end or hold up the wait.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "console/curses_terminal.hpp"

namespace {

// Text that no update contains, written to the terminal after the program's own output so that
// the test knows when it has read all of that.
constexpr std::string_view kEndOfOutput = "<end of output>";

// Bytes with the control characters spelled out, for failure messages.
std::string visible(std::string_view bytes) {
    std::string shown;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code == 0x1b) {
            shown += "\\e";
        } else if (code < 0x20 || code >= 0x7f) {
            shown += "\\x" + std::string(1, "0123456789abcdef"[code >> 4]) +
                     "0123456789abcdef"[code & 15];
        } else {
            shown += byte;
        }
    }
    return shown;
}

// A pseudo-terminal of the given size: the terminal side is the program's input and output,
// the other side is the test's keyboard and screen.
class PseudoTerminal {
  public:
    PseudoTerminal(int columns, int rows) {
        controller_ = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(controller_);
        unlockpt(controller_);
        const int terminal = open(ptsname(controller_), O_RDWR | O_NOCTTY);
        resize(columns, rows);
        input = fdopen(terminal, "r");
        output = fdopen(dup(terminal), "w");
    }
    ~PseudoTerminal() {
        std::fclose(input);
        std::fclose(output);
        hang_up();
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    void resize(int columns, int rows) {
        const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns),
                           0, 0};
        ioctl(controller_, TIOCSWINSZ, &size);
    }
    void type(std::string_view keys) {
        ASSERT_EQ(write(controller_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Everything the program has written since the last call.
    std::string output_so_far() {
        const std::string marker(kEndOfOutput);
        EXPECT_EQ(write(fileno(output), marker.data(), marker.size()),
                  static_cast<ssize_t>(marker.size()));
        std::string bytes = read_until(marker);
        const auto end = bytes.rfind(marker);
        return end == std::string::npos ? bytes : bytes.substr(0, end);
    }
    // Reads the screen side until `text` has come, for at most a minute (a guard against a hang,
    // not a measure).
    std::string read_until(std::string_view text) {
        std::string bytes;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (bytes.find(text) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd screen{controller_, POLLIN, 0};
            if (poll(&screen, 1, 100) == 1) {
                char buffer[4096];
                const ssize_t count = read(controller_, buffer, sizeof buffer);
                if (count > 0) {
                    bytes.append(buffer, static_cast<std::size_t>(count));
                }
            }
        }
        EXPECT_NE(bytes.find(text), std::string::npos)
            << "never came: " << text << "\ncame: " << visible(bytes);
        return bytes;
    }
    void hang_up() {
        if (controller_ >= 0) {
            close(controller_);
            controller_ = -1;
        }
    }

    std::FILE* input = nullptr;
    std::FILE* output = nullptr;

  private:
    int controller_ = -1;
};

class CursesTerminalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        unsetenv("LINES");
        unsetenv("COLUMNS");
    }
    void TearDown() override { unsetenv("LC_ALL"); }
};

// A screen like the program's: coloured regions with labels and values.
void draw_design_screen(TextConsole& console) {
    const struct {
        int first_row;
        int last_row;
        int foreground;
        int background;
        const char* text;
    } regions[] = {
        {1, 5, 10, 1, "  Frequency MHz      14.0000   Load resistance ohms    50.0000"},
        {6, 20, 7, 0, "  C1 pF             123.4567   L uH                  1.2345"},
        {21, 22, 141, 0, "  WARNING: capacitor C2 is negative"},
        {23, 23, 7, 1, "  1/2 Parameter \"A\"   3/4 Load resistance"},
        {25, 25, 14, 4, "  Press a key ....   "},
    };
    for (const auto& region : regions) {
        console.select_window(1, region.first_row, kScreenColumns, region.last_row);
        console.set_foreground(region.foreground);
        console.set_background(region.background);
        console.clear_window();
        console.write(region.text);
    }
}

TEST_F(CursesTerminalTest, AChangedFieldSendsOnlyThatField) {
    PseudoTerminal pty(80, 25);
    CursesTerminal terminal(pty.input, pty.output);
    TextConsole console(terminal, terminal);
    draw_design_screen(console);
    terminal.present(console.cells(), console.screen_cursor());
    const std::string first = pty.output_so_far();
    EXPECT_NE(first.find("WARNING: capacitor C2 is negative"), std::string::npos);

    console.select_window(1, 1, 80, 5);
    console.set_foreground(14);
    console.set_background(1);
    console.move_cursor(18, 1);
    console.write("  14.1400");
    console.select_window(1, 25, 80, 25);
    terminal.present(console.cells(), console.screen_cursor());
    const std::string update = pty.output_so_far();

    EXPECT_NE(update.find("14.14"), std::string::npos) << visible(update);
    EXPECT_LT(update.size(), 100U) << visible(update);
    EXPECT_EQ(update.find("Frequency"), std::string::npos) << visible(update);

    terminal.present(console.cells(), console.screen_cursor());
    EXPECT_EQ(pty.output_so_far(), "");
}

// The rendition in force where `text` is first shown, from the SGR sequences before it: bold
// (1) and blink (5) if set, then the foreground and the background parameter, e.g. "5,95,40".
std::string rendition_at(std::string_view bytes, std::string_view text) {
    const std::size_t end = bytes.find(text);
    if (end == std::string_view::npos) {
        return "(not shown)";
    }
    bool bold = false;
    bool blink = false;
    int foreground = 0;
    int background = 0;
    for (std::size_t at = bytes.find("\x1b["); at < end; at = bytes.find("\x1b[", at + 1)) {
        const std::size_t final_at = bytes.find_first_not_of("0123456789;", at + 2);
        if (final_at >= end || bytes[final_at] != 'm') {
            continue;
        }
        std::string parameters(bytes.substr(at + 2, final_at - at - 2));
        for (std::size_t from = 0; from <= parameters.size();) {
            const std::size_t to = std::min(parameters.find(';', from), parameters.size());
            const int n = to == from ? 0 : std::stoi(parameters.substr(from, to - from));
            from = to + 1;
            if (n == 0) {
                bold = blink = false;
                foreground = background = 0;
            } else if (n == 1) {
                bold = true;
            } else if (n == 5) {
                blink = true;
            } else if ((n >= 30 && n <= 39) || (n >= 90 && n <= 97)) {
                foreground = n == 39 ? 0 : n;
            } else if (n >= 40 && n <= 49) {
                background = n == 49 ? 0 : n;
            }
        }
    }
    std::string shown = std::string(bold ? "1," : "") + (blink ? "5," : "");
    return shown + std::to_string(foreground) + "," + std::to_string(background);
}

// The console numbers its colours the PC way; terminals number them the ANSI way, with the
// bright ones above 8 in sixteen colours and bold in eight.
TEST_F(CursesTerminalTest, ShowsEveryColourAsTheTerminalNumbersIt) {
    const struct {
        int foreground;
        int background;
        std::string_view xterm_256color;
        std::string_view xterm;
    } cases[] = {
        {0, 7, "30,47", "30,47"},    {1, 0, "34,40", "34,40"},         {2, 0, "32,40", "32,40"},
        {3, 0, "36,40", "36,40"},    {4, 0, "31,40", "31,40"},         {5, 0, "35,40", "35,40"},
        {6, 0, "33,40", "33,40"},    {7, 1, "37,44", "37,44"},         {8, 0, "90,40", "1,30,40"},
        {9, 0, "94,40", "1,34,40"},  {10, 0, "92,40", "1,32,40"},      {11, 0, "96,40", "1,36,40"},
        {12, 0, "91,40", "1,31,40"}, {13, 0, "95,40", "1,35,40"},      {14, 4, "93,41", "1,33,41"},
        {15, 6, "97,43", "1,37,43"}, {7, 2, "37,42", "37,42"},         {7, 3, "37,46", "37,46"},
        {7, 5, "37,45", "37,45"},    {141, 0, "5,95,40", "1,5,35,40"},
    };
    for (const char* type : {"xterm-256color", "xterm"}) {
        setenv("TERM", type, 1);
        for (const auto& c : cases) {
            PseudoTerminal pty(80, 25);
            CursesTerminal terminal(pty.input, pty.output);
            TextConsole console(terminal, terminal);
            console.set_foreground(c.foreground);
            console.set_background(c.background);
            console.write("colour");
            terminal.present(console.cells(), console.screen_cursor());
            const std::string expected(std::string_view(type) == "xterm" ? c.xterm
                                                                         : c.xterm_256color);
            const std::string shown = pty.output_so_far();
            EXPECT_EQ(rendition_at(shown, "colour"), expected)
                << type << ", foreground " << c.foreground << ", background " << c.background
                << ": " << visible(shown);
        }
    }
}

TEST_F(CursesTerminalTest, TheHalfBlockIsUnicodeInAUtf8LocaleAndAStandInOtherwise) {
    const struct {
        const char* locale;
        std::string_view shown;
    } cases[] = {{"C.UTF-8", "a\u258Cb"}, {"C", "a|b"}};
    for (const auto& c : cases) {
        setenv("LC_ALL", c.locale, 1);
        PseudoTerminal pty(80, 25);
        CursesTerminal terminal(pty.input, pty.output);
        TextConsole console(terminal, terminal);
        console.write(
            "a\xDD"
            "b");
        terminal.present(console.cells(), console.screen_cursor());
        const std::string shown = pty.output_so_far();
        EXPECT_NE(shown.find(c.shown), std::string::npos) << c.locale << ": " << visible(shown);
    }
}

TEST_F(CursesTerminalTest, DeliversKeysAsTheConsoleExpectsThemAndIgnoresTheRest) {
    PseudoTerminal pty(80, 25);
    CursesTerminal terminal(pty.input, pty.output);
    pty.type("a\x7f\x08\r\n");
    pty.type(
        "\x1bOA\x1b[A\x1b[15~\x1b[99~\x1b[1;5C\x1b"
        "x");              // keys without a character
    pty.type("\xc3\xa9");  // a letter outside ASCII
    pty.type(
        "\x1bOM"
        "z");  // the keypad's Enter
    for (const char expected : std::string_view("a\b\b\r\r\rz")) {
        EXPECT_EQ(terminal.read_key(), expected) << visible(std::string(1, expected));
    }
    pty.type("\x1b");
    EXPECT_EQ(terminal.read_key(), '\x1b');
}

// On the results screen every letter and digit is a command: a paste, which the terminal is
// asked to bracket, must not act as typed keys, nor end the program.
TEST_F(CursesTerminalTest, IgnoresPastedTextAndGivesTheTerminalBackWithoutBracketing) {
    PseudoTerminal pty(80, 25);
    {
        CursesTerminal terminal(pty.input, pty.output);
        EXPECT_NE(pty.output_so_far().find("\x1b[?2004h"), std::string::npos);
        pty.type("\x1b[200~12e\x7f\r\x1b[A\x1b[201~z");
        EXPECT_EQ(terminal.read_key(), 'z');
    }
    EXPECT_NE(pty.output_so_far().find("\x1b[?2004l"), std::string::npos);
}

// Bytes that are no UTF-8, in one write with what follows them: each is one key without a
// character, and the digits and the paste after them are read as usual.
TEST_F(CursesTerminalTest, ABytePastUtf8HidesNoKeysAndNoPasteBehindIt) {
    PseudoTerminal pty(80, 25);
    CursesTerminal terminal(pty.input, pty.output);
    pty.type(
        "\xff"
        "2222\xe9"
        "3\xc3"
        "4\xff\x1b[200~" +
        std::string(137, 'z') + "e\x1b[201~x");
    for (const char expected : std::string_view("222234x")) {
        EXPECT_EQ(terminal.read_key(), expected) << visible(std::string(1, expected));
    }
}

// A signal that comes while a key is worked on ends the program before the next key, however
// many the terminal holds.
TEST_F(CursesTerminalTest, ASignalActsBeforeTheNextOfTheQueuedKeys) {
    for (const int number : {SIGTERM, SIGINT, SIGQUIT, SIGHUP}) {
        PseudoTerminal pty(80, 25);
        CursesTerminal terminal(pty.input, pty.output);
        pty.type(std::string(200, '2'));
        EXPECT_EQ(terminal.read_key(), '2');
        std::raise(number);  // held back, as while the key is worked on
        int keys_after_the_signal = 0;
        try {
            while (terminal.read_key() == '2' && keys_after_the_signal < 200) {
                ++keys_after_the_signal;
            }
            ADD_FAILURE() << "read_key went on despite signal " << number;
        } catch (const TerminationSignal& signal) {
            EXPECT_EQ(signal.number, number);
        }
        EXPECT_EQ(keys_after_the_signal, 0) << "signal " << number;
    }
}

// Output flow control would make Ctrl-S stop the screen until Ctrl-Q; while the program runs
// both are keys, and the terminal's own setting comes back with the rest of its modes.
TEST_F(CursesTerminalTest, CtrlSAndCtrlQAreKeysAndFlowControlComesBackAtTheEnd) {
    PseudoTerminal pty(80, 25);
    termios before{};
    ASSERT_EQ(tcgetattr(fileno(pty.input), &before), 0);
    ASSERT_NE(before.c_iflag & IXON, 0U) << "a new pseudo-terminal has flow control";
    {
        CursesTerminal terminal(pty.input, pty.output);
        TextConsole console(terminal, terminal);
        pty.type(
            "\x13"
            "2\x11");
        for (const char expected : std::string_view("\x13"
                                                    "2\x11")) {
            EXPECT_EQ(terminal.read_key(), expected) << visible(std::string(1, expected));
        }
        pty.type("\x13");
        EXPECT_EQ(terminal.read_key(), '\x13');
        console.write("shown after Ctrl-S");
        terminal.present(console.cells(), console.screen_cursor());
        EXPECT_NE(pty.output_so_far().find("shown after Ctrl-S"), std::string::npos);
    }
    termios after{};
    ASSERT_EQ(tcgetattr(fileno(pty.input), &after), 0);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
}

TEST_F(CursesTerminalTest, ASignalEndsTheWaitForAKey) {
    for (const int number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
        PseudoTerminal pty(80, 25);
        CursesTerminal terminal(pty.input, pty.output);
        // Held back until the wait, like a signal that comes while the program computes.
        std::raise(number);
        try {
            terminal.read_key();
            ADD_FAILURE() << "read_key returned despite signal " << number;
        } catch (const TerminationSignal& signal) {
            EXPECT_EQ(signal.number, number);
        }
    }
}

TEST_F(CursesTerminalTest, AHangUpEndsTheWaitForAKey) {
    PseudoTerminal pty(80, 25);
    CursesTerminal terminal(pty.input, pty.output);
    pty.type("k");
    EXPECT_EQ(terminal.read_key(), 'k');
    pty.hang_up();
    try {
        terminal.read_key();
        ADD_FAILURE() << "read_key returned after the hang-up";
    } catch (const TerminationSignal& signal) {
        EXPECT_EQ(signal.number, SIGHUP);
    }
}

TEST_F(CursesTerminalTest, ASmallTerminalShowsTheSizeNeededUntilItIsLargeEnough) {
    PseudoTerminal pty(80, 24);
    CursesTerminal terminal(pty.input, pty.output);
    TextConsole console(terminal, terminal);
    draw_design_screen(console);
    terminal.present(console.cells(), console.screen_cursor());
    const std::string notice = pty.output_so_far();
    EXPECT_NE(notice.find("VOLKRA needs 80 x 25 characters;"), std::string::npos)
        << visible(notice);
    EXPECT_NE(notice.find("this terminal has 80 x 24."), std::string::npos) << visible(notice);
    EXPECT_EQ(notice.find("Frequency"), std::string::npos) << visible(notice);

    // A key typed now is ignored; once the terminal is large enough the whole screen comes
    // back, and only then is the next key taken.
    pty.type("a");
    pty.resize(80, 25);
    std::raise(SIGWINCH);  // what the terminal sends on a resize; held back until the wait
    std::thread typist([&pty] {
        pty.read_until("  Press a key ....");
        pty.type("b");
    });
    EXPECT_EQ(terminal.read_key(), 'b');
    typist.join();
}

TEST_F(CursesTerminalTest, RefusesInputOrOutputThatIsNoTerminal) {
    PseudoTerminal pty(80, 25);
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    std::FILE* pipe_input = fdopen(pipe_ends[0], "r");
    std::FILE* pipe_output = fdopen(pipe_ends[1], "w");
    const struct {
        std::FILE* input;
        std::FILE* output;
        std::string_view message;
    } cases[] = {
        {pipe_input, pty.output, "standard input is not a terminal"},
        {pty.input, pipe_output, "standard output is not a terminal"},
    };
    for (const auto& c : cases) {
        try {
            CursesTerminal terminal(c.input, c.output);
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const TerminalUnavailable& error) {
            EXPECT_NE(std::string_view(error.what()).find(c.message), std::string_view::npos)
                << error.what();
        }
    }
    std::fclose(pipe_input);
    std::fclose(pipe_output);
    EXPECT_EQ(pty.output_so_far(), "");
}

TEST_F(CursesTerminalTest, NamesATerminalTypeThatCannotBeUsed) {
    const struct {
        const char* type;
        std::string_view message;
    } cases[] = {
        {"no-such-terminal", "cannot use the terminal type \"no-such-terminal\" named by TERM"},
        {"dumb", "cannot use the terminal type \"dumb\""},  // it cannot move its cursor
        {nullptr, "TERM is not set"},
    };
    for (const auto& c : cases) {
        if (c.type == nullptr) {
            unsetenv("TERM");
        } else {
            setenv("TERM", c.type, 1);
        }
        PseudoTerminal pty(80, 25);
        try {
            CursesTerminal terminal(pty.input, pty.output);
            ADD_FAILURE() << "no error for TERM " << (c.type ? c.type : "unset");
        } catch (const TerminalUnavailable& error) {
            EXPECT_NE(std::string_view(error.what()).find(c.message), std::string_view::npos)
                << error.what();
        }
        EXPECT_EQ(pty.output_so_far(), "");
    }
}

}  // namespace
