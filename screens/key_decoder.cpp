// Escape sequences are recognised by their ECMA-48 shape alone, so that a key is ignored
// whether or not the terminal's description knows it.

#include "screens/key_decoder.hpp"

#include "screens/text_console.hpp"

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

}  // namespace

std::optional<char> KeyDecoder::character(char32_t sent) {
    switch (state_) {
        case State::Ground:
            if (sent == kEscapeSent) {
                state_ = State::Escape;
                return std::nullopt;
            }
            return plain_key(sent);
        case State::Escape:
            // ESC with another character at once is a key pressed with Alt (a second ESC may
            // still begin a sequence): a key without a character of its own.
            state_ = sent == '['           ? State::ControlSequence
                     : sent == 'O'         ? State::SingleShift
                     : sent == kEscapeSent ? State::Escape
                                           : State::Ground;
            return std::nullopt;
        case State::ControlSequence:
            if (is_parameter_or_intermediate(sent)) {
                return std::nullopt;
            }
            state_ = State::Ground;
            // Anything but a final character cuts the sequence short and counts on its own.
            return is_final(sent) ? std::nullopt : character(sent);
        case State::SingleShift:
            state_ = State::Ground;
            return is_final(sent) || is_parameter_or_intermediate(sent) ? std::nullopt
                                                                        : character(sent);
    }
    return std::nullopt;
}

std::optional<char> KeyDecoder::named_key(NamedKey key) {
    const bool after_escape = in_sequence();
    state_ = State::Ground;
    if (after_escape) {
        return std::nullopt;  // the named key pressed with Alt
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
    const bool lone_escape = state_ == State::Escape;
    state_ = State::Ground;
    return lone_escape ? std::optional<char>(kEscape) : std::nullopt;
}
