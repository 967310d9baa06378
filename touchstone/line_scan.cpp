// Lines found with memchr (a CR alone is rare, so it is looked for only within a line that
// ends at LF), words split by hand, numbers read with from_chars.

#include "touchstone/line_scan.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>

#include "touchstone/quoting.hpp"

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Where the line that starts at `from` ends: at its CR or LF, or at `end`.
const char* line_end(const char* from, const char* end) {
    const auto size = static_cast<std::size_t>(end - from);
    const char* const lf = static_cast<const char*>(std::memchr(from, '\n', size));
    const char* const until = lf != nullptr ? lf : end;
    const char* const cr =
        static_cast<const char*>(std::memchr(from, '\r', static_cast<std::size_t>(until - from)));
    return cr != nullptr ? cr : until;
}

// Reads the words of `text` (not blank, without its comment) as numbers into `line`: Numbers
// when there are one to three and each is one, else Other.
void read_numbers(std::string_view text, ScannedLine& line) {
    line.kind = LineKind::Other;
    if (text.front() == '#' || text.front() == '[') {
        return;
    }
    std::uint8_t count = 0;
    const bool all_numbers = each_word(text, [&](std::string_view word) {
        const auto value = count < 3 ? number_of(word) : std::nullopt;
        if (value) {
            line.numbers[count++] = *value;
        }
        return value.has_value();
    });
    if (!all_numbers) {
        return;
    }
    line.count = count;
    line.kind = LineKind::Numbers;
}

}  // namespace

std::string_view frequency_word(std::string_view text) {
    std::size_t size = 0;
    while (size < text.size() && !is_blank(text[size])) {
        ++size;
    }
    // One character past what a message quotes tells it that the word goes on.
    return text.substr(0, std::min(size, kQuotedBytes));
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<double> number_of(std::string_view word) {
    std::string_view unsigned_part = word;
    if (!unsigned_part.empty() && (unsigned_part.front() == '+' || unsigned_part.front() == '-')) {
        unsigned_part.remove_prefix(1);
    }
    if (unsigned_part.empty() ||
        !(is_digit(unsigned_part.front()) || unsigned_part.front() == '.')) {
        return std::nullopt;
    }
    const char* const first = word.front() == '+' ? word.data() + 1 : word.data();
    const char* const last = word.data() + word.size();
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) {
        return std::nullopt;
    }
    return value;
}

namespace {

// Goes through the lines of `text` one by one, giving `take` each (its place among them, from
// 0, and the line, TooLong or without its comment and blanks, empty when blank) until `take`
// returns false; the lines gone through.
template <typename Take>
long long each_line(std::string_view text, bool opens_file, std::size_t longest_line, Take take) {
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    long long count = 0;
    while (at != end) {
        const char* const stop = line_end(at, end);
        std::string_view line(at, static_cast<std::size_t>(stop - at));
        at = stop;
        if (at != end) {
            at += *at == '\r' && at + 1 != end && at[1] == '\n' ? 2 : 1;
        }
        const long long number = count++;
        const bool too_long = line.size() > longest_line;
        if (!too_long) {
            if (number == 0 && opens_file && line.starts_with(kUtf8ByteOrderMark)) {
                line.remove_prefix(kUtf8ByteOrderMark.size());
            }
            line = trimmed(line.substr(0, line.find('!')));
        }
        if (!take(number, line, too_long)) {
            return -1;
        }
    }
    return count;
}

}  // namespace

void scan_lines(std::string_view text, bool opens_file, std::size_t longest_line,
                ScannedStretch& stretch) {
    stretch.lines.clear();
    stretch.points.clear();
    // Room for a point in every 16 bytes, about half the least a point of a megahertz and
    // three decimals takes, so that a stretch's points are seldom moved as they come.
    stretch.points.reserve(text.size() / 16);
    // Most stretches are points alone, and their lines need not be kept: the lines are kept
    // only once one is something else, and then from the first.
    stretch.line_count = each_line(
        text, opens_file, longest_line,
        [&stretch](long long number, std::string_view line, bool too_long) {
            if (line.empty() && !too_long) {
                return true;
            }
            ScannedLine scanned{number, line, LineKind::Other, 0, {}};
            if (!too_long) {
                read_numbers(line, scanned);
            }
            if (too_long || scanned.kind != LineKind::Numbers || scanned.count != 3) {
                return false;
            }
            const double* const numbers = scanned.numbers;
            stretch.points.push_back({number + 1, line, numbers[0], numbers[1], numbers[2]});
            return true;
        });
    if (stretch.line_count >= 0) {
        return;
    }
    stretch.points.clear();
    stretch.line_count =
        each_line(text, opens_file, longest_line,
                  [&stretch](long long number, std::string_view line, bool too_long) {
                      if (too_long) {
                          stretch.lines.push_back({number, {}, LineKind::TooLong, 0, {}});
                      } else if (!line.empty()) {
                          read_numbers(line, stretch.lines.emplace_back(ScannedLine{
                                                 number, line, LineKind::Other, 0, {}}));
                      }
                      return true;
                  });
}

std::size_t line_start_from(std::string_view text, std::size_t at) {
    for (; at < text.size(); ++at) {
        const char before = at == 0 ? '\n' : text[at - 1];
        if (before == '\n' || (before == '\r' && text[at] != '\n')) {
            return at;
        }
    }
    return text.size();
}

std::size_t whole_lines_size(std::string_view text) {
    std::size_t size = text.size();
    if (size > 0 && text[size - 1] == '\r') {
        --size;
    }
    const std::size_t last =
        size == 0 ? std::string_view::npos : text.substr(0, size).find_last_of("\r\n");
    return last == std::string_view::npos ? 0 : last + 1;
}
