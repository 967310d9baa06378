// What the console receives for what a terminal sends: characters, Backspace and Enter in
// their forms, and nothing for keys without a character, named by curses or not.

#include "console/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One thing the terminal side reports, in the order it happens.
struct Sent {
    enum class Kind { Character, NamedKey, Pause } kind;
    char32_t character = 0;
    KeyDecoder::NamedKey key = KeyDecoder::NamedKey::Other;
};

// Characters as sent at once, one after the other; '|' marks a pause (nothing more came) and
// the end is one too.
std::vector<Sent> typed(std::u32string_view characters) {
    std::vector<Sent> sent;
    for (const char32_t character : characters) {
        sent.push_back(character == U'|' ? Sent{Sent::Kind::Pause}
                                         : Sent{Sent::Kind::Character, character});
    }
    sent.push_back({Sent::Kind::Pause});
    return sent;
}

// What was sent, printable in a failure message: Escape shown as ^.
std::string readable(std::u32string_view sent) {
    std::string shown;
    for (const char32_t ch : sent) {
        shown += ch == 0x1b ? '^' : static_cast<char>(ch);
    }
    return ::testing::PrintToString(shown);
}

std::string keys_of(const std::vector<Sent>& sent) {
    KeyDecoder decoder;
    std::string keys;
    for (const Sent& s : sent) {
        std::optional<char> key;
        switch (s.kind) {
            case Sent::Kind::Character:
                key = decoder.character(s.character);
                break;
            case Sent::Kind::NamedKey:
                key = decoder.named_key(s.key);
                break;
            case Sent::Kind::Pause:
                key = decoder.pause();
                break;
        }
        if (key) {
            keys += *key;
        }
    }
    return keys;
}

TEST(KeyDecoderTest, TurnsTypedCharactersIntoTheConsolesKeys) {
    const struct {
        std::u32string sent;
        std::string keys;
    } cases[] = {
        {U"14.2", "14.2"},
        {U"aZ09[]{} ~", "aZ09[]{} ~"},
        {U"\x7f", "\b"},  // DEL, the usual Backspace
        {U"\x08", "\b"},  // BS, Ctrl-H
        {U"\r", "\r"},    // Enter
        {U"\n", "\r"},    // Ctrl-J, Enter through a line discipline that maps CR to LF
        {U"\t\x01\x04\x1f", "\t\x01\x04\x1f"},  // other control characters as themselves
        {std::u32string(1, U'\0'), ""},         // NUL: no key
        {U"é°µ€", ""},                          // no ASCII character, no console key
        {U"a\x80"
         "b",
         "ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys_of(typed(c.sent)), c.keys) << ::testing::PrintToString(c.keys);
    }
}

TEST(KeyDecoderTest, IgnoresEscapeSequencesOfKeysWithoutACharacter) {
    const struct {
        std::u32string sent;
        std::string keys;
    } cases[] = {
        {U"\x1b[A", ""},     // cursor up
        {U"\x1bOA", ""},     // cursor up, keypad transmit mode
        {U"\x1b[15~", ""},   // F5
        {U"\x1b[1;5C", ""},  // Ctrl-Right
        {U"\x1b[3~", ""},    // Delete
        {U"\x1b[1~1", "1"},  // Home as some terminals send it, then a digit
        {U"\x1bOP"
         "E",
         "E"},                    // F1, then a letter
        {U"\x1b[2000~x", "x"},    // a number near a paste bracket's, then a letter
        {U"\x1b[A\x1b[B]", "]"},  // two keys, then a command key
        {U"\x1b"
         "x",
         ""},                 // Alt-x: a key without a character of its own
        {U"\x1b\x1b[A", ""},  // Alt-Up
        {U"\x1b[1", ""},      // a sequence cut short by a pause
        {U"\x1b[1\r", "\r"},  // a sequence cut short by a control character
        {U"\x1bO\r", "\r"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys_of(typed(c.sent)), c.keys) << readable(c.sent);
    }
}

TEST(KeyDecoderTest, PastedTextGivesNoKeys) {
    const struct {
        std::u32string sent;
        std::string keys;
    } cases[] = {
        {U"\x1b[200~1234abe\x1b[201~", ""},
        {U"\x1b[200~14.2\r\x1b[201~7", "7"},
        {U"1\x1b[200~2\x1b[201~3", "13"},
        // A paste that comes in pieces, its end bracket too.
        {U"\x1b[200~12|34\x1b|[2|01~|e", "e"},
        {U"\x1b[200~\x1b[A\x1bOPx\x1b|\x1b[201~y", "y"},  // keys and a lone Escape pasted
        {U"\x1b[201~x", "x"},                             // an end bracket without a paste
        // Sequences that are no brackets, each followed by a typed letter.
        {U"\x1b[1;200~x", "x"},
        {U"\x1b[200;1~x", "x"},
        {U"\x1b[200Ax", "x"},
        {U"\x1b[99999999999200~x", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys_of(typed(c.sent)), c.keys) << readable(c.sent);
    }
}

TEST(KeyDecoderTest, NamedKeysInAPasteGiveNoKeys) {
    KeyDecoder decoder;
    for (const char32_t sent : std::u32string_view(U"\x1b[200~")) {
        decoder.character(sent);
    }
    EXPECT_EQ(decoder.named_key(KeyDecoder::NamedKey::Backspace), std::nullopt);
    EXPECT_EQ(decoder.named_key(KeyDecoder::NamedKey::Enter), std::nullopt);
    for (const char32_t sent : std::u32string_view(U"\x1b[201~")) {
        decoder.character(sent);
    }
    EXPECT_EQ(decoder.named_key(KeyDecoder::NamedKey::Enter), '\r');
}

TEST(KeyDecoderTest, EscapeWithNothingAfterItIsTheEscapeKey) {
    EXPECT_EQ(keys_of(typed(U"\x1b")), "\x1b");
    EXPECT_EQ(keys_of(typed(U"12\x1b|3")),
              "12\x1b"
              "3");
    EXPECT_EQ(keys_of(typed(U"\x1b|\x1b|")), "\x1b\x1b");
    EXPECT_EQ(keys_of(typed(U"\x1b[15~|")), "");
}

TEST(KeyDecoderTest, NamedKeysGiveBackspaceAndEnterAndNothingElse) {
    using Key = KeyDecoder::NamedKey;
    const Sent backspace{Sent::Kind::NamedKey, 0, Key::Backspace};
    const Sent enter{Sent::Kind::NamedKey, 0, Key::Enter};
    const Sent other{Sent::Kind::NamedKey, 0, Key::Other};
    const Sent escape{Sent::Kind::Character, 0x1b};
    const Sent letter{Sent::Kind::Character, U'q'};
    EXPECT_EQ(keys_of({backspace, enter, other, letter}), "\b\rq");
    EXPECT_EQ(keys_of({escape, other, letter}), "q");  // Alt with a cursor key
    EXPECT_EQ(keys_of({escape, enter, letter}), "q");  // Alt-Enter has no character
}

TEST(KeyDecoderTest, KnowsWhenASequenceIsUnderway) {
    KeyDecoder decoder;
    EXPECT_FALSE(decoder.in_sequence());
    decoder.character(0x1b);
    EXPECT_TRUE(decoder.in_sequence());
    decoder.character(U'[');
    decoder.character(U'1');
    EXPECT_TRUE(decoder.in_sequence());
    decoder.character(U'~');
    EXPECT_FALSE(decoder.in_sequence());
    // In a paste the terminal is waited for, even inside its end bracket: a pause ends nothing.
    for (const char32_t sent : std::u32string_view(U"\x1b[200~")) {
        decoder.character(sent);
    }
    for (const char32_t sent : std::u32string_view(U"1\x1b[2")) {
        decoder.character(sent);
        EXPECT_FALSE(decoder.in_sequence());
    }
}

}  // namespace
