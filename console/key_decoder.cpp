// Escape sequences are recognised by their ECMA-48 shape alone, so that a key is ignored
// whether or not the terminal's description knows it.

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

int with_parameter(int number, char32_t sent) {
    if (number < 0 || sent < '0' || sent > '9') {
        return -1;
    }
    const int longer = number * 10 + static_cast<int>(sent - '0');
    return longer > kLargestSequenceNumber ? -1 : longer;
}

}  // namespace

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
    const bool lone_escape = state_ == State::Escape;
    state_ = State::Ground;
    return lone_escape ? std::optional<char>(kEscape) : std::nullopt;
}
