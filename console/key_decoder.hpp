#pragma once
// Turns what a terminal sends into the keys of the console's Keyboard contract: typed ASCII
// characters, Backspace and Enter in each of their common forms, and nothing at all for keys
// without a character, not even for those the terminal's description does not name, whose
// escape sequences would otherwise arrive as a row of ordinary characters ("[15~" would be
// commands). Text pasted between the brackets ESC [ 200 ~ and ESC [ 201 ~ gives no keys
// either: it was not typed, and on the results screen every letter or digit is a command.

#include <optional>

class KeyDecoder {
  public:
    // The keys that the terminal library recognised by name and that the console cares about;
    // every other named key (cursor, function, editing keys) is Other.
    enum class NamedKey { Backspace, Enter, Other };

    // One character as the terminal sent it; the key it completes, if any.
    std::optional<char> character(char32_t sent);
    // A key recognised by name.
    std::optional<char> named_key(NamedKey key);
    // Nothing more arrived at once: an Escape that nothing followed was the Escape key. Inside
    // a paste nothing ends, as pasted text may come in pieces.
    std::optional<char> pause();
    // Whether an escape sequence has begun that a pause would end.
    bool in_sequence() const { return state_ != State::Ground && !pasting_; }

  private:
    enum class State {
        Ground,           // between keys
        Escape,           // after ESC
        ControlSequence,  // after ESC [: parameters up to a final character
        SingleShift,      // after ESC O: one character names the key
    };
    void end_control_sequence(char32_t final_character);

    State state_ = State::Ground;
    // The parameter of the control sequence under way while it is one plain number (200 in
    // ESC [ 200 ~), else -1.
    int sequence_number_ = 0;
    bool pasting_ = false;
};
