// The console operations over the cell grid; everything here works on window-relative cursor
// positions and screen-absolute cells.

#include "console/text_console.hpp"

#include <algorithm>

// Text passes through write, which acts on control characters and hands the rest to put; put
// stores a cell in the current colours, wraps at the window's right edge and scrolls at its
// bottom. Apart from the bell, output only changes the grid, which read_key presents just before
// it waits for a key. read_line builds on these, echoing accepted keys itself and taking them back
// with erase_last_typed. Window and cursor requests that are out of bounds change nothing.
TextConsole::TextConsole(Keyboard& keyboard, Display& display)
    : keyboard_(keyboard), display_(display) {}

// Positions count from 1 and cells lie row by row: with 80 columns, column 5 of row 2 is 1 * 80 +
// 4 = 84. Nothing is checked here, so callers must pass a position on the screen.
std::size_t TextConsole::index(int column, int row) {
    return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}

const Cell& TextConsole::cell(int column, int row) const {
    return cells_[index(column, row)];
}

std::string TextConsole::row_text(int row) const {
    std::string text;
    for (int column = 1; column <= kScreenColumns; ++column) {
        text += static_cast<char>(cell(column, row).character);
    }
    return text;
}

Position TextConsole::screen_cursor() const {
    // Both terms count from 1, hence the -1: cursor column 3 in a window starting at column 10 is
    // screen column 12.
    return {window_.first_column + cursor_.column - 1, window_.first_row + cursor_.row - 1};
}

void TextConsole::select_window(int first_column, int first_row, int last_column, int last_row) {
    // A window that passes holds at least one cell and lies wholly on the screen, which the
    // unchecked cell accesses below rely on.
    if (first_column < 1 || first_column > last_column || last_column > kScreenColumns ||
        first_row < 1 || first_row > last_row || last_row > kScreenRows) {
        return;
    }
    window_ = {first_column, first_row, last_column, last_row};
    cursor_ = {1, 1};
}

void TextConsole::set_foreground(int colour) {
    if (colour < 0) {
        return;
    }
    // Colour 20 gives foreground 4 with blink; a colour below 16 turns blink off again.
    colours_.foreground = static_cast<std::uint8_t>(colour % 16);
    colours_.blink = colour >= 16;
}

void TextConsole::set_background(int colour) {
    if (colour < 0) {
        return;
    }
    colours_.background = static_cast<std::uint8_t>(colour % 8);
}

void TextConsole::clear_window() {
    for (int row = window_.first_row; row <= window_.last_row; ++row) {
        for (int column = window_.first_column; column <= window_.last_column; ++column) {
            at(column, row) = Cell{' ', colours_};
        }
    }
    cursor_ = {1, 1};
}

void TextConsole::move_cursor(int column, int row) {
    if (column < 1 || column > window_width() || row < 1 || row > window_height()) {
        return;
    }
    cursor_ = {column, row};
}

// The window's rows move up by one; its top row is lost and its bottom row is blanked.
void TextConsole::scroll_window_up() {
    // Going from the top down, each row is copied before it is overwritten. A window of one row
    // skips the loop and is just blanked.
    for (int row = window_.first_row; row < window_.last_row; ++row) {
        std::copy_n(&at(window_.first_column, row + 1), window_width(),
                    &at(window_.first_column, row));
    }
    std::fill_n(&at(window_.first_column, window_.last_row), window_width(), Cell{' ', colours_});
}

void TextConsole::line_feed() {
    if (cursor_.row < window_height()) {
        ++cursor_.row;
    } else {
        scroll_window_up();
    }
}

void TextConsole::put(unsigned char character) {
    const Position screen = screen_cursor();
    at(screen.column, screen.row) = Cell{character, colours_};
    // The wrap comes at once, not with the next character, so filling the window's bottom right
    // cell already scrolls it.
    if (cursor_.column < window_width()) {
        ++cursor_.column;
    } else {
        cursor_.column = 1;
        line_feed();
    }
}

void TextConsole::write(std::string_view text) {
    for (const char character : text) {
        switch (character) {
            case kCarriageReturn:
                cursor_.column = 1;
                break;
            case kLineFeed:
                line_feed();
                break;
            case kBackspace:
                // Moves without erasing, and stops at column 1 rather than going back to the row
                // above.
                cursor_.column = std::max(1, cursor_.column - 1);
                break;
            case kBell:
                display_.bell();
                break;
            default:
                put(static_cast<unsigned char>(character));
        }
    }
}

void TextConsole::end_line() {
    write("\r\n");
}

char TextConsole::read_key() {
    display_.present(cells_, screen_cursor());
    return keyboard_.read_key();
}

// Removes the last typed character from the line and blanks its cell. In column 1 that
// character wrapped: it stands at the end of the row above, or, in the window's top row, it
// has scrolled out of the window and only the line forgets it.
void TextConsole::erase_last_typed(std::string& line) {
    // The line must not be empty; both callers check this first.
    line.pop_back();
    if (cursor_.column > 1) {
        --cursor_.column;
    } else if (cursor_.row > 1) {
        cursor_ = {window_width(), cursor_.row - 1};
    } else {
        return;
    }
    const Position screen = screen_cursor();
    at(screen.column, screen.row) = Cell{' ', colours_};
}

std::string TextConsole::read_line() {
    std::string line;
    for (;;) {
        const char key = read_key();
        const auto code = static_cast<unsigned char>(key);
        if (key == kEnter || key == kLineFeed) {
            end_line();
            return line;
        }
        if (key == kBackspace || code == 0x7F) {
            if (!line.empty()) {
                erase_last_typed(line);
            }
        } else if (key == kEscape) {
            // Erasing one character at a time also clears text that wrapped over several rows.
            while (!line.empty()) {
                erase_last_typed(line);
            }
        } else if (code >= 0x20 && code < 0x7F && line.size() < kMaxLineLength) {
            // Each accepted key adds one character and fills one cell, so erasing can step back
            // cell by cell. Once the line is full, further characters are dropped, but Enter,
            // Backspace and Escape still work.
            line += key;
            put(code);
        }
    }
}
