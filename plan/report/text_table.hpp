#pragma once
// Tables for a person at a terminal: columns under group rules and headings, cells aligned by
// the columns they take on the terminal, and a table too wide for the terminal written as
// several, one under another, each headed by the columns that name its rows. Any table of the
// planner's is laid out by this one renderer, so that every one keeps to the same width.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The width every table and note of the planner's keeps to unless asked to be wide.
inline constexpr std::size_t kTextWidth = 100;

struct TextColumn {
    std::string_view group;  // named in a rule of dashes over its columns; "" for none
    std::string_view heading;
    bool left = false;  // aligned left, as a name is; numbers are aligned right
    // The most columns a cell may take; a longer one is cut in its middle, an ellipsis there,
    // so that names alike to their ends stay apart (0: no bound).
    std::size_t most = 0;
    // Whether a new table begins with this column, whatever room the one before has left.
    bool starts_table = false;
};

// The lines of a table whose first `key_columns` columns name its rows. With `width` 0 it is
// one table however wide; otherwise the columns after the key are packed group by group into
// tables of at most `width` columns (a group wider than that alone gets one of its own, split
// where it must be), each repeating the key columns. Cells are escaped text; no line ends
// with a blank.
std::string render_table(std::span<const TextColumn> columns,
                         const std::vector<std::vector<std::string>>& rows, std::size_t key_columns,
                         std::size_t width);

// `text` with each line longer than `width` columns broken at blanks into lines that are not,
// each keeping the indentation of the line it came from; a line that fits is left as it is, and
// a word longer than a line stands on a line of its own.
std::string wrap_text(std::string_view text, std::size_t width = kTextWidth);

// A piece of a line of text and what joins it to the next: ", " or "; " (or "" for the last).
struct LinePiece {
    std::string text;
    std::string_view joint;
};

// `pieces` in lines of at most `width` columns, each begun with `indent`: as many pieces to a
// line as fit, a line broken only after a piece and ended with its joint's mark (the joint
// without its blank), a piece too wide alone wrapped at blanks; each line ends in a newline.
std::string piece_lines(std::span<const LinePiece> pieces, std::string_view indent,
                        std::size_t width = kTextWidth);

// A title's clauses (parted by "; ") in lines of at most kTextWidth columns, broken between
// two clauses, and a clause too wide alone between its items (parted by ", "), so that a
// phrase stays whole and a figure beside its unit.
std::string title_lines(std::string_view title);
