// Number and field reading for the command line, with messages that quote the text refused,
// escaped and cut short.

#include "plan/command/option_values.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "text/outside_text.hpp"

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

double read_number_beyond_range(std::string_view text) {
    std::string_view digits = trimmed(text);
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') {
        digits.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars also reads "inf" and "nan", which are no values to design with.
    if (digits.empty() || end != digits.data() + digits.size() ||
        (error != std::errc{} && error != std::errc::result_out_of_range) ||
        (error == std::errc{} && !std::isfinite(value))) {
        throw UsageError(fmt::format("'{}' is not a number", quoted_text(text)));
    }
    if (error == std::errc::result_out_of_range) {
        // A number the syntax allows but a double cannot hold: the C library's reading of it
        // (the program keeps the "C" locale, whose decimal point from_chars also reads) tells a
        // tiny magnitude, read as 0, from a huge one.
        const double beyond = std::strtod(std::string(digits).c_str(), nullptr);
        return std::fabs(beyond) < 1
                   ? 0.0
                   : std::copysign(std::numeric_limits<double>::infinity(), beyond);
    }
    return value + 0.0;  // no -0
}

double read_number(std::string_view text) {
    const double value = read_number_beyond_range(text);
    if (!std::isfinite(value)) {
        throw UsageError(fmt::format("'{}' is too large for a number (the largest is about {:.1e})",
                                     quoted_text(text), std::numeric_limits<double>::max()));
    }
    return value;
}

namespace {

// `text` as a number that is whole; refused as not a whole number otherwise.
double read_whole(std::string_view text) {
    double value = 0;
    try {
        value = read_number_beyond_range(text);
    } catch (const UsageError&) {
        throw UsageError(fmt::format("'{}' is not a whole number", quoted_text(text)));
    }
    if (std::isfinite(value) && value != std::floor(value)) {
        throw UsageError(fmt::format("'{}' is not a whole number", quoted_text(text)));
    }
    return value;
}

}  // namespace

void check_planned(std::size_t given, std::size_t more, std::string_view what) {
    if (more > kMostPlanned - std::min(given, kMostPlanned)) {
        throw UsageError(fmt::format("{} {} in all are too many: at most {} are planned",
                                     given + more, what, kMostPlanned));
    }
}

void check_frequency(double mhz) {
    if (mhz <= 0) {
        throw UsageError(fmt::format("a frequency of {} MHz is not above 0", mhz));
    }
}

int read_count(std::string_view text) {
    const std::string_view digits = trimmed(text);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A whole number may be written with a fraction or an exponent, "1e3" or "100.0".
    const bool exact = !digits.empty() && end == digits.data() + digits.size() &&
                       (error == std::errc{} || error == std::errc::result_out_of_range);
    const double number = exact ? value : read_whole(text);
    // A count beyond an int is too many, or with a minus sign too few, like any other.
    const bool beyond_int = exact ? error == std::errc::result_out_of_range
                                  : std::fabs(number) > std::numeric_limits<int>::max();
    if (beyond_int ? number < 0 || digits.front() == '-' : number < 1) {
        throw UsageError(
            fmt::format("a count of {} is too few: at least 1 is needed", quoted_text(digits)));
    }
    if (beyond_int || number > static_cast<double>(kMostPlanned)) {
        throw UsageError(fmt::format("a count of {} is too many: at most {} are planned",
                                     quoted_text(digits), kMostPlanned));
    }
    return static_cast<int>(number);
}

std::vector<std::string_view> split_fields(std::string_view text, char separator, std::size_t count,
                                           std::string_view form) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        fields.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    if (fields.size() != count) {
        throw UsageError(fmt::format("'{}' is not of the form {}", quoted_text(text), form));
    }
    return fields;
}

Range read_range(std::string_view text, std::string_view form) {
    const auto ends = split_fields(text, ':', 2, form);
    const Range range{read_number(ends[0]), read_number(ends[1])};
    if (range.min > range.max) {
        throw UsageError(fmt::format("the ends of {} are reversed", quoted_text(text)));
    }
    return range;
}
