// Words are separated by blanks; a line ends the word too, so a word never spans two lines.

#include "entry/number_reader.hpp"

#include "entry/number_parser.hpp"

namespace {

constexpr char kBlank = ' ';

}  // namespace

std::optional<double> NumberReader::read_number() {
    return parse_number(next_word());
}

std::string NumberReader::next_word() {
    std::size_t start = pending_.find_first_not_of(kBlank);
    while (start == std::string::npos) {
        pending_ = console_.read_line();
        start = pending_.find_first_not_of(kBlank);
    }
    const std::size_t end = pending_.find(kBlank, start);
    std::string word = pending_.substr(start, end - start);
    pending_.erase(0, end);
    return word;
}
