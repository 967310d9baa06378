#pragma once
// A stretch of a Touchstone file cut into its lines, each line stripped of its comment and its
// blanks and, when it holds one to three numbers and nothing else, those numbers read. Lines
// are scanned without knowing where in the file they stand, so that stretches of one file can
// be scanned side by side; what a line means is left to the reader that takes them in order.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// What a line holds once its comment and its blanks are gone: numbers only, anything else
// (an option line, a keyword, a word that is no number, more than three words), or more bytes
// than a line may have.
enum class LineKind : std::uint8_t { Numbers, Other, TooLong };

// A line that is not blank, nor a comment alone.
struct ScannedLine {
    long long line;         // its place among the lines of its stretch, from 0
    std::string_view text;  // without its comment and the blanks around; empty for TooLong
    LineKind kind;
    std::uint8_t count;  // of its numbers, for Numbers
    double numbers[3];
};

// The lines of a stretch: when any of those that are not blank is other than a point (a line
// of three numbers), all of those; else none, and the points they are.
// A point as written: the frequency in the file's unit and the pair in the file's format, and
// the line it begins on, without its comment and the blanks around (in the text read), or, once
// kept, as much of its first word, the frequency's, as a message quotes.
struct WrittenPoint {
    long long line;  // counted from its block's first line
    std::string_view text;
    double frequency;
    double first;
    double second;
};

struct ScannedStretch {
    std::vector<ScannedLine> lines;
    std::vector<WrittenPoint> points;  // their lines counted from the stretch's first
    long long line_count = 0;
};

// Whether a character is a blank between words.
inline bool is_blank(char character) {
    return character == ' ' || character == '\t';
}

inline bool is_digit(char character) {
    return character >= '0' && character <= '9';
}

// Hands each word of `text` (a run of characters that are not blanks) to `take` in order, until
// `take` returns false; whether it took every word.
template <typename Take>
bool each_word(std::string_view text, Take take) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (is_blank(text[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && !is_blank(text[at])) {
            ++at;
        }
        if (!take(text.substr(start, at - start))) {
            return false;
        }
    }
    return true;
}

// `text` without the blanks at its ends.
std::string_view trimmed(std::string_view text);

// The first word of `text`, a line without blanks at its start, as much of it as a message
// quotes.
std::string_view frequency_word(std::string_view text);

// The value of a whole word written as a decimal number: an optional sign, digits with an
// optional point (leading and trailing points included), an optional exponent. Not "inf",
// "nan" or hexadecimal, which from_chars would also take, nor what a double cannot hold.
std::optional<double> number_of(std::string_view word);

// Scans `text`, a stretch of whole lines (the last one may lack its end); a line ends at LF,
// CR LF or a lone CR, and a byte-order mark opens the first line of a file (`opens_file`).
// Lines longer than `longest_line` bytes, their ends not counted, are TooLong. The lines are
// put in `stretch`, whose vectors are reused.
void scan_lines(std::string_view text, bool opens_file, std::size_t longest_line,
                ScannedStretch& stretch);

// The first place at or after `at` where a line of `text` starts (or the end of `text`):
// never between the CR and the LF of one line end.
std::size_t line_start_from(std::string_view text, std::size_t at);

// How many bytes of `text`, which more bytes may follow, are whole lines: up to the last line
// end, but not a CR at the very end, whose LF may be still to come.
std::size_t whole_lines_size(std::string_view text);
