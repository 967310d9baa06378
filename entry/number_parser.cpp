// The number grammar is checked by hand first, because std::from_chars alone would also take
// "inf", "nan", hexadecimal digits and a leading point; only then is the value converted.

#include "entry/number_parser.hpp"

#include <charconv>
#include <limits>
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

// For a word of the grammar whose value is not zero: whether its magnitude is 1 or more, told
// from the decade of its first significant digit plus its exponent. A word beyond the range of
// a double lies some 300 decades or more away from 1, so an exponent whose magnitude exceeds
// every decade the digits can give decides alone and need not be read to its end.
bool is_one_or_more(std::string_view word) {
    std::size_t at = 0;
    skip_sign(word, at);
    const std::size_t integer_start = at;
    skip_digits(word, at);
    const std::string_view integer = word.substr(integer_start, at - integer_start);
    const std::size_t first_significant = integer.find_first_not_of('0');
    long decade = 0;
    if (first_significant != std::string_view::npos) {
        decade = static_cast<long>(integer.size() - first_significant) - 1;
    } else if (at < word.size() && word[at] == '.') {
        const std::size_t fraction_start = ++at;
        skip_digits(word, at);
        const std::string_view fraction = word.substr(fraction_start, at - fraction_start);
        decade = -static_cast<long>(fraction.find_first_not_of('0')) - 1;
    }
    while (at < word.size() && word[at] != 'e' && word[at] != 'E') {
        ++at;
    }
    const long far_enough = static_cast<long>(word.size()) + 1000;
    long exponent = 0;
    bool negative_exponent = false;
    if (at < word.size()) {
        ++at;
        negative_exponent = word[at] == '-';
        skip_sign(word, at);
        for (; at < word.size() && exponent < far_enough; ++at) {
            exponent = exponent * 10 + (word[at] - '0');
        }
    }
    return decade + (negative_exponent ? -exponent : exponent) >= 0;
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
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double, as the C library's strtod reads it too: a huge
        // magnitude is an infinity of its sign, a tiny one is zero.
        if (!is_one_or_more(word)) {
            return 0.0;
        }
        const double infinity = std::numeric_limits<double>::infinity();
        return word.front() == '-' ? -infinity : infinity;
    }
    // Adding zero turns a typed -0 into 0, so that a zero is never shown with a sign.
    return value + 0.0;
}
