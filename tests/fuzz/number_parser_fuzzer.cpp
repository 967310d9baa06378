// Any word: parse_number accepts exactly the number grammar, and its value is the C library's
// own conversion of the word, also beyond the range of a double (an infinity for a magnitude too
// large, zero for one too small); never a NaN.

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
    const auto value = parse_number(word);
    if (value.has_value() != grammatical) {
        fail();
    }
    // This program never sets a locale, so strtod reads the point as a decimal point. A NaN
    // equals nothing, so it fails here too.
    if (value && !(*value == std::strtod(word.c_str(), nullptr))) {
        fail();
    }
    return 0;
}
