#pragma once
// Turns the bytes a terminal sends into the keys of the console's Keyboard contract: typed ASCII
// characters, Backspace and Enter in each of their common forms, and nothing at all for keys
// without a character, not even for those the terminal's description does not name, whose
// escape sequences would otherwise arrive as a row of ordinary characters ("[15~" would be
// commands). Characters outside ASCII come as UTF-8 and give no key; a byte that is no part of
// well-formed UTF-8, or a sequence cut short, is one key without a character, and the bytes
// after it are read as usual. Text pasted between the brackets ESC [ 200 ~ and ESC [ 201 ~
// gives no keys either: it was not typed, and on the results screen every letter or digit is a
// command.

#include <optional>

class KeyDecoder {
  public:
    // The keys that the terminal library recognised by name and that the console cares about;
    // every other named key (cursor, function, editing keys) is Other.
    enum class NamedKey { Backspace, Enter, Other };

    // One byte as the terminal sent it; the key it completes, if any.
    std::optional<char> byte(unsigned char sent);
    // A key recognised by name.
    std::optional<char> named_key(NamedKey key);
    // Nothing more arrived at once: an Escape that nothing followed was the Escape key, and a
    // UTF-8 sequence still missing bytes was cut short. Inside a paste nothing ends, as pasted
    // text may come in pieces.
    std::optional<char> pause();
    // Whether an escape or UTF-8 sequence has begun that a pause would end.
    bool in_sequence() const { return (state_ != State::Ground || utf8_missing_ > 0) && !pasting_; }

  private:
    enum class State {
        Ground,           // between keys
        Escape,           // after ESC
        ControlSequence,  // after ESC [: parameters up to a final character
        SingleShift,      // after ESC O: one character names the key
    };
    // One character, decoded from its bytes, through the escape-sequence states.
    std::optional<char> character(char32_t sent);
    void end_control_sequence(char32_t final_character);
    // Ends a UTF-8 sequence that has not had all its bytes: it counts as one character that is
    // not in the character set, which gives no key but ends an escape sequence like any other.
    void cut_utf8_short();

    State state_ = State::Ground;
    // The parameter of the control sequence under way while it is one plain number (200 in
    // ESC [ 200 ~), else -1.
    int sequence_number_ = 0;
    bool pasting_ = false;
    // The UTF-8 sequence under way: the bits of its code point so far, how many continuation
    // bytes are still to come, and the range the next one must lie in.
    char32_t utf8_code_ = 0;
    int utf8_missing_ = 0;
    unsigned char utf8_lowest_next_ = 0x80;
    unsigned char utf8_highest_next_ = 0xBF;
};
