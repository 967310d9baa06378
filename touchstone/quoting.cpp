// Escaped with the text library's rules, cut at a character's start.

#include "touchstone/quoting.hpp"

std::string shown_name(std::string_view file_name) {
    constexpr std::size_t kLongestPath = 4096;
    if (file_name.size() <= kLongestPath) {
        return escaped_text(file_name);
    }
    std::size_t shown_size = kLongestPath;
    while (shown_size > 0 && (static_cast<unsigned char>(file_name[shown_size]) & 0xc0) == 0x80) {
        --shown_size;  // not inside a UTF-8 sequence
    }
    return escaped_text(file_name.substr(0, shown_size)) + "...";
}

std::string in_quotes(std::string_view text) {
    if (text.empty()) {
        return "nothing";
    }
    std::string quoted(1, '\'');
    quoted += quoted_text(text);
    quoted += '\'';
    return quoted;
}
