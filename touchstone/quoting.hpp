#pragma once
// How the reader's messages show the file's name and the pieces of its lines they quote.

#include <cstddef>
#include <string>
#include <string_view>

#include "text/outside_text.hpp"

// A file's name as a message shows it: whole, as no path longer than PATH_MAX (4096 bytes)
// names a file that opens, and beyond that cut short.
std::string shown_name(std::string_view file_name);

// A piece of a line as a message quotes it, escaped and cut short when long (quoted_text), or
// "nothing".
std::string in_quotes(std::string_view text);

// The most bytes of a word that in_quotes may show: every one of its kLongestQuoted
// characters may take four, and one more tells that the word goes on.
inline constexpr std::size_t kQuotedBytes = 4 * kLongestQuoted + 1;
