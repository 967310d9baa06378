// Wrapping of the help texts at blanks.

#include "plan/command/help_format.hpp"

#include <algorithm>

namespace {

// Fills lines greedily: a word joins the line being filled while it fits and otherwise starts a
// new one under the same indentation. No newline is written at the end, since wrap_text puts those
// between the lines it passes in.
void append_wrapped_line(std::string& out, std::string_view line, std::size_t width) {
    if (line.size() <= width) {
        out += line;
        return;
    }
    // A long line of blanks alone finds no word; the minimum then makes the indentation the whole
    // line, the loop does not run and nothing is written.
    const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
    const std::string_view indentation = line.substr(0, indent);
    std::size_t column = 0;  // of the line being filled; 0 before its first word
    std::size_t at = indent;
    while (at < line.size()) {
        const std::size_t word_end = std::min(line.find(' ', at), line.size());
        const std::string_view word = line.substr(at, word_end - at);
        // A run of blanks yields empty words, skipped here, so inside a broken line it shrinks to
        // one blank.
        if (!word.empty()) {
            // At width 80 and column 76, a word of 3 ends at 80 and stays, one of 4 would end at
            // 81 and moves down. Without the test of `column`, an overlong first word would leave
            // an empty line above it.
            if (column > 0 && column + 1 + word.size() > width) {
                out += '\n';
                column = 0;
            }
            if (column == 0) {
                out += indentation;
                column = indent;
            } else {
                out += ' ';
                ++column;
            }
            out += word;
            column += word.size();
        }
        at = word_end + 1;
    }
}

}  // namespace

std::string wrap_text(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t line_end = text.find('\n', at);
        // On the last line `line_end` is npos; the length is then more than what remains, and
        // substr stops at the end of the text.
        append_wrapped_line(out, text.substr(at, line_end - at), width);
        if (line_end == std::string_view::npos) {
            return out;
        }
        out += '\n';
        at = line_end + 1;
    }
}

WrappingHelpFormatter::WrappingHelpFormatter(std::size_t width, std::size_t name_column)
    : width_(width) {
    column_width(name_column);
}

std::string WrappingHelpFormatter::make_description(const CLI::App* app) const {
    return wrap_text(CLI::Formatter::make_description(app), width_);
}

// CLI11 indents every line after the first to the name column itself.
std::string WrappingHelpFormatter::make_option_desc(const CLI::Option* option) const {
    // With 80 columns and names in the first 30, descriptions get 50. The subtraction is unsigned,
    // so the width must not be below the name column.
    return wrap_text(CLI::Formatter::make_option_desc(option), width_ - get_column_width());
}

std::string WrappingHelpFormatter::make_footer(const CLI::App* app) const {
    return wrap_text(CLI::Formatter::make_footer(app), width_);
}
