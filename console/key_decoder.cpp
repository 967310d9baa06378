// Bytes are framed into characters by the rules of well-formed UTF-8 first, so that a stray byte
// can hide nothing behind it: every ASCII byte, ESC among them, ends whatever sequence came
// before it and is read as itself. Escape sequences are then recognised by their ECMA-48 shape
// alone, so that a key is ignored whether or not the terminal's description knows it.

#include "console/key_decoder.hpp"

#include "console/text_console.hpp"

namespace {

constexpr char32_t kEscapeSent = kEscape;

// Control characters that stand for a key of their own.
constexpr struct {
    char32_t sent;
    char key;
} kControlKeys[] = {
    {0x7F, kBackspace},  // DEL: what most terminals send for Backspace
    {0x08, kBackspace},  // BS: Ctrl-H, and Backspace on the others
    {'\r', kEnter},
    {'\n', kEnter},  // Ctrl-J, and Enter where the line discipline turns CR into LF
};

// A key typed outside any escape sequence.
std::optional<char> plain_key(char32_t sent) {
    for (const auto& control : kControlKeys) {
        if (control.sent == sent) {
            return control.key;
        }
    }
    // NUL is what PC keyboards reported before the code of a key without a character; the
    // console's keys are ASCII, so a typed letter outside it has no key either.
    if (sent == 0 || sent > 0x7F) {
        return std::nullopt;
    }
    return static_cast<char>(sent);
}

bool is_parameter_or_intermediate(char32_t sent) {
    return sent >= 0x20 && sent <= 0x3F;
}
bool is_final(char32_t sent) {
    return sent >= 0x40 && sent <= 0x7E;
}

// The brackets around pasted text are ESC [ 200 ~ and ESC [ 201 ~.
constexpr int kPasteStart = 200;
constexpr int kPasteEnd = 201;
// A parameter above every number of interest, so that a long row of digits cannot overflow.
constexpr int kLargestSequenceNumber = 999;

// What a byte that is no part of well-formed UTF-8, or a sequence cut short, stands for: the
// replacement character, which like every character outside ASCII has no key.
constexpr char32_t kNotACharacter = 0xFFFD;

// The lead bytes of well-formed UTF-8: how many continuation bytes follow, and the range the
// first of them must lie in (those after it lie in 80 to BF). The narrower first ranges leave
// out the overlong forms, which would let C1 B2 pass for the command key 'r', the UTF-16
// surrogates, and code points above 10FFFF. Every other byte at the start of a character, C0,
// C1, F5 to FF or a continuation byte, is one character of its own that is not in the set.
constexpr struct {
    unsigned char first_lead;
    unsigned char last_lead;
    int continuation_bytes;
    unsigned char lowest_next;
    unsigned char highest_next;
} kUtf8Leads[] = {
    {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};
constexpr unsigned char kLowestContinuation = 0x80;
constexpr unsigned char kHighestContinuation = 0xBF;

int with_parameter(int number, char32_t sent) {
    if (number < 0 || sent < '0' || sent > '9') {
        return -1;
    }
    const int longer = number * 10 + static_cast<int>(sent - '0');
    return longer > kLargestSequenceNumber ? -1 : longer;
}

}  // namespace

std::optional<char> KeyDecoder::byte(unsigned char sent) {
    if (utf8_missing_ > 0) {
        if (sent >= utf8_lowest_next_ && sent <= utf8_highest_next_) {
            utf8_code_ = utf8_code_ << 6 | static_cast<char32_t>(sent & 0x3F);
            utf8_lowest_next_ = kLowestContinuation;
            utf8_highest_next_ = kHighestContinuation;
            return --utf8_missing_ == 0 ? character(utf8_code_) : std::nullopt;
        }
        cut_utf8_short();  // and the byte that cut it short begins anew
    }
    if (sent <= 0x7F) {
        return character(sent);
    }
    for (const auto& lead : kUtf8Leads) {
        if (sent >= lead.first_lead && sent <= lead.last_lead) {
            // The lead byte holds the code point's top bits below its run of ones and a zero.
            utf8_code_ = static_cast<char32_t>(sent & (0x7F >> (lead.continuation_bytes + 1)));
            utf8_missing_ = lead.continuation_bytes;
            utf8_lowest_next_ = lead.lowest_next;
            utf8_highest_next_ = lead.highest_next;
            return std::nullopt;
        }
    }
    return character(kNotACharacter);
}

void KeyDecoder::cut_utf8_short() {
    if (utf8_missing_ > 0) {
        utf8_missing_ = 0;
        character(kNotACharacter);  // outside ASCII: no key, whatever the state
    }
}

std::optional<char> KeyDecoder::character(char32_t sent) {
    switch (state_) {
        case State::Ground:
            if (sent == kEscapeSent) {
                state_ = State::Escape;
                return std::nullopt;
            }
            return pasting_ ? std::nullopt : plain_key(sent);
        case State::Escape:
            // ESC with another character at once is a key pressed with Alt (a second ESC may
            // still begin a sequence): a key without a character of its own.
            state_ = sent == '['           ? State::ControlSequence
                     : sent == 'O'         ? State::SingleShift
                     : sent == kEscapeSent ? State::Escape
                                           : State::Ground;
            sequence_number_ = 0;
            return std::nullopt;
        case State::ControlSequence:
            if (is_parameter_or_intermediate(sent)) {
                sequence_number_ = with_parameter(sequence_number_, sent);
                return std::nullopt;
            }
            state_ = State::Ground;
            if (is_final(sent)) {
                end_control_sequence(sent);
                return std::nullopt;
            }
            // Anything but a final character cuts the sequence short and counts on its own.
            return character(sent);
        case State::SingleShift:
            state_ = State::Ground;
            return is_final(sent) || is_parameter_or_intermediate(sent) ? std::nullopt
                                                                        : character(sent);
    }
    return std::nullopt;
}

void KeyDecoder::end_control_sequence(char32_t final_character) {
    if (final_character != '~') {
        return;
    }
    if (sequence_number_ == kPasteStart) {
        pasting_ = true;
    } else if (sequence_number_ == kPasteEnd) {
        pasting_ = false;
    }
}

std::optional<char> KeyDecoder::named_key(NamedKey key) {
    cut_utf8_short();
    const bool after_escape = state_ != State::Ground;
    state_ = State::Ground;
    if (after_escape || pasting_) {
        return std::nullopt;  // the named key pressed with Alt, or pasted text it was read as
    }
    switch (key) {
        case NamedKey::Backspace:
            return kBackspace;
        case NamedKey::Enter:
            return kEnter;
        case NamedKey::Other:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<char> KeyDecoder::pause() {
    if (pasting_) {
        return std::nullopt;
    }
    cut_utf8_short();
    const bool lone_escape = state_ == State::Escape;
    state_ = State::Ground;
    return lone_escape ? std::optional<char>(kEscape) : std::nullopt;
}
