// Any word: parse_number accepts only the number grammar, never yields a value that is not
// finite, and agrees with the C library's own conversion on every word it accepts.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "entry/number_parser.hpp"

namespace {

// The grammar, said a second way.
const std::regex kNumber{"[+-]?[0-9]+(\\.[0-9]+)?([eE][+-]?[0-9]+)?"};

[[noreturn]] void fail() {
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string word(reinterpret_cast<const char*>(data), size);
    const bool grammatical = std::regex_match(word, kNumber);
    // This program never sets a locale, so strtod reads the point as a decimal point.
    errno = 0;
    const double expected = grammatical ? std::strtod(word.c_str(), nullptr) + 0.0 : 0;
    const bool in_range = grammatical && errno == 0;

    const auto value = parse_number(word);
    if (value && (!grammatical || !std::isfinite(*value) || *value != expected)) {
        fail();
    }
    if (!value && in_range) {
        fail();
    }
    return 0;
}
