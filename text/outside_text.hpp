#pragma once
// Text that comes from outside the program (values typed on the command line, the names of
// files) as it is safe to show: in a message on a terminal, in the summary's columns, in the
// picture's XML. Such text may hold anything: newlines that would split a line, escape
// sequences that would drive the terminal, bytes that are not UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

// `text` with every byte that is not printable text written as the escape \xNN: control
// characters (C0, DEL and the C1 controls U+0080 to U+009F), the bidirectional controls
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), the noncharacters (U+FDD0 to
// U+FDEF, U+FFFE, U+FFFF and their like in every plane), each by all its bytes, and bytes
// that are no part of valid UTF-8. A backslash is written \\, so that two different texts never
// look alike. The result is valid UTF-8 without control characters, and valid in XML.
std::string escaped_text(std::string_view text);

// The longest piece of outside text a message quotes, in characters as shown.
inline constexpr std::size_t kLongestQuoted = 60;

// `text` escaped for a message, and when it would show longer than kLongestQuoted characters,
// its beginning and "..." in that many (never cutting a character or an escape in two).
std::string quoted_text(std::string_view text);

// The columns valid UTF-8 `text` takes on a terminal, counting each cluster a terminal draws as
// one once: one column for a character, two for those of the East Asian wide blocks (CJK,
// Hangul, fullwidth forms, the emoji blocks), none for combining marks, variation selectors
// and zero-width characters, which are drawn with the character before them; emoji joined by
// U+200D and a flag of two regional indicators take the columns of one.
std::size_t display_width(std::string_view text);

// Escaped `shown` text cut to at most `width` columns: whole when it fits, else its beginning
// and an ellipsis, never cutting a cluster or an escape in two.
std::string cut_to_width(std::string_view shown, std::size_t width);

// Escaped `shown` text cut to at most `width` columns keeping both its ends, as a name that
// differs only at its end must: whole when it fits, else its beginning, an ellipsis and its
// end (the end given the larger half), never cutting a cluster or an escape in two.
std::string cut_in_middle(std::string_view shown, std::size_t width);
