// The number grammar is checked by hand first, because std::from_chars alone would also take
// "inf", "nan", hexadecimal digits and a leading point; only then is the value converted.

#include "entry/number_parser.hpp"

#include <charconv>
#include <system_error>

namespace {

bool is_digit(char character) {
    return character >= '0' && character <= '9';
}

// Advances `at` past a run of digits and returns how many there were.
std::size_t skip_digits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && is_digit(text[at])) {
        ++at;
    }
    return at - start;
}

void skip_sign(std::string_view text, std::size_t& at) {
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
}

bool is_number_syntax(std::string_view word) {
    std::size_t at = 0;
    skip_sign(word, at);
    if (skip_digits(word, at) == 0) {
        return false;
    }
    if (at < word.size() && word[at] == '.') {
        ++at;
        if (skip_digits(word, at) == 0) {
            return false;
        }
    }
    if (at < word.size() && (word[at] == 'E' || word[at] == 'e')) {
        ++at;
        skip_sign(word, at);
        if (skip_digits(word, at) == 0) {
            return false;
        }
    }
    return at == word.size();
}

}  // namespace

std::optional<double> parse_number(std::string_view word) {
    if (!is_number_syntax(word)) {
        return std::nullopt;
    }
    if (word.front() == '+') {
        word.remove_prefix(1);  // from_chars takes a minus sign only
    }
    double value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (result.ec != std::errc{}) {
        return std::nullopt;  // beyond the range of a double
    }
    // Adding zero turns a typed -0 into 0, so that a zero is never shown with a sign.
    return value + 0.0;
}
