#pragma once
// The 80x25 colour text console as data: cells in code page 437 with their attributes, the
// current window, colours and cursor, and the console operations. All positions are 1-based
// and given column first; the cursor is relative to the current window. The console knows no
// terminal: it reads keys from a Keyboard and shows its cells through a Display.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

struct Position {
    int column = 1;
    int row = 1;
    bool operator==(const Position&) const = default;
};

// Foreground 0-15 and background 0-7 in the PC colour order (1 Blue, 4 Red, 6 Brown, ...).
struct Attribute {
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool blink = false;
    bool operator==(const Attribute&) const = default;
};

struct Cell {
    unsigned char character = ' ';  // code page 437
    Attribute attribute;
    bool operator==(const Cell&) const = default;
};

// The whole screen, row-major: cell (column, row) is at (row - 1) * 80 + (column - 1).
using CellGrid = std::array<Cell, kScreenColumns * kScreenRows>;

struct Window {
    int first_column = 1;
    int first_row = 1;
    int last_column = kScreenColumns;
    int last_row = kScreenRows;
    bool operator==(const Window&) const = default;
};

// Control characters the console understands in written text and in typed keys.
inline constexpr char kBell = '\a';
inline constexpr char kBackspace = '\b';
inline constexpr char kLineFeed = '\n';
inline constexpr char kCarriageReturn = '\r';
inline constexpr char kEscape = '\x1b';
inline constexpr char kEnter = kCarriageReturn;

// Where keys come from. read_key blocks until a key that produces a character is pressed and
// returns it: printable ASCII as itself, Enter as '\r', Backspace as '\b', Escape as '\x1b',
// other control characters but NUL as themselves. Keys without a character (cursor, function
// keys) are never returned. When no key can ever come again it throws.
class Keyboard {
  public:
    virtual ~Keyboard() = default;
    virtual char read_key() = 0;
};

// Where the cells are shown. present is called once each time the console waits for a key,
// with the whole screen and the cursor in screen coordinates.
class Display {
  public:
    virtual ~Display() = default;
    virtual void present(const CellGrid& cells, Position cursor) = 0;
    virtual void bell() = 0;
};

class TextConsole {
  public:
    // A typed line holds at most this many characters.
    static constexpr std::size_t kMaxLineLength = 126;

    TextConsole(Keyboard& keyboard, Display& display);

    // Makes the rectangle the current window and puts the cursor at its top left; a rectangle
    // that is empty or leaves the screen is ignored.
    void select_window(int first_column, int first_row, int last_column, int last_row);
    // 0-15 set the colour and clear blink; 16 and above set n mod 16 and blink.
    void set_foreground(int colour);
    void set_background(int colour);  // n mod 8
    void clear_window();
    void move_cursor(int column, int row);  // window-relative; ignored outside the window
    // Puts text at the cursor with wrap and scroll inside the window; \r \n \b \a act.
    void write(std::string_view text);
    void end_line();

    char read_key();          // no echo
    std::string read_line();  // echoed and editable; the Enter is echoed as an end of line

    const CellGrid& cells() const { return cells_; }
    const Cell& cell(int column, int row) const;  // screen coordinates
    std::string row_text(int row) const;          // the 80 characters of a screen row
    Window window() const { return window_; }
    Attribute colours() const { return colours_; }
    Position cursor() const { return cursor_; }  // window-relative
    Position screen_cursor() const;

  private:
    Cell& at(int column, int row) { return cells_[index(column, row)]; }
    static std::size_t index(int column, int row);
    int window_width() const { return window_.last_column - window_.first_column + 1; }
    int window_height() const { return window_.last_row - window_.first_row + 1; }
    void put(unsigned char character);
    void line_feed();
    void scroll_window_up();
    void erase_last_typed(std::string& line);

    Keyboard& keyboard_;
    Display& display_;
    CellGrid cells_{};
    Window window_{};
    Attribute colours_{};
    Position cursor_{};
};
