// Number and field reading for the command line, with messages that quote the text refused.

#include "plan/points/option_values.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Turns option text into checked values: blanks are trimmed, the whole remainder must parse, and
// the result must lie in range, or a UsageError quotes what was refused. Ranges are built from the
// other readers, cut into fields first and each field then read as a number. A blank text trims to
// an empty one, which the number readers refuse.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

double read_number(std::string_view text) {
    std::string_view digits = trimmed(text);
    // from_chars takes no leading '+', so one is dropped, but not from "+-5", which would
    // otherwise read as -5.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') {
        digits.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars also reads "inf" and "nan", which are no values to design with.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
        !std::isfinite(value)) {
        throw UsageError(fmt::format("'{}' is not a number", text));
    }
    return value;
}

void check_frequency(double mhz) {
    if (mhz <= 0) {
        throw UsageError(fmt::format("a frequency of {} MHz is not above 0", mhz));
    }
}

// The parse must reach the end, so "3.5" is refused at its point; a number too large for int is
// refused the same way, while "0" parses and is then too few.
int read_count(std::string_view text) {
    const std::string_view digits = trimmed(text);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        throw UsageError(fmt::format("'{}' is not a whole number", text));
    }
    if (value < 1) {
        throw UsageError(fmt::format("a count of {} is too few: at least 1 is needed", value));
    }
    return value;
}

std::vector<std::string_view> split_fields(std::string_view text, char separator, std::size_t count,
                                           std::string_view form) {
    // The fields are views into `text`, which must outlive them.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // The last field runs to the end and may be empty: "50," gives "50" and "".
        fields.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    if (fields.size() != count) {
        throw UsageError(fmt::format("'{}' is not of the form {}", text, form));
    }
    return fields;
}

Range read_range(std::string_view text, std::string_view form) {
    const auto ends = split_fields(text, ':', 2, form);
    const Range range{read_number(ends[0]), read_number(ends[1])};
    // Equal ends pass, so "7:7" is a range of one value.
    if (range.min > range.max) {
        throw UsageError(fmt::format("the ends of {} are reversed", text));
    }
    return range;
}
