#pragma once
// Code page 437, the PC character set the console stores, as a terminal can show it: the
// Unicode character that looks like each byte's glyph, or a plain ASCII stand-in for terminals
// whose locale is not Unicode.

// The Unicode character of the byte's glyph; the blank of byte 0 is a space.
char32_t cp437_to_unicode(unsigned char code);

// A printable ASCII character that comes closest to the glyph: ASCII itself, the base letter
// of an accented one, '-' '|' '+' for box lines, '#' for blocks and shades.
char cp437_to_ascii(unsigned char code);
