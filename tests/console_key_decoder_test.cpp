// What the console receives for the bytes a terminal sends: characters, Backspace and Enter in
// their forms, and nothing for keys without a character, named by curses or not, nor for bytes
// that are no UTF-8.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_decoder.hpp"

namespace {

// One thing the terminal side reports, in the order it happens.
struct Sent {
    enum class Kind { Byte, NamedKey, Pause } kind;
    unsigned char byte = 0;
    KeyDecoder::NamedKey key = KeyDecoder::NamedKey::Other;
};

// Bytes as sent at once, one after the other; '|' marks a pause (nothing more came) and the
// end is one too.
std::vector<Sent> sent_bytes(std::string_view bytes) {
    std::vector<Sent> sent;
    for (const char byte : bytes) {
        sent.push_back(byte == '|' ? Sent{Sent::Kind::Pause}
                                   : Sent{Sent::Kind::Byte, static_cast<unsigned char>(byte)});
    }
    sent.push_back({Sent::Kind::Pause});
    return sent;
}

// A character in UTF-8, as a terminal in a UTF-8 locale sends it.
std::string utf8_of(char32_t character) {
    if (character < 0x80) {
        return std::string(1, static_cast<char>(character));
    }
    const int continuation_bytes = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    const char32_t lead_bits = (0xFF00U >> (continuation_bytes + 1)) & 0xFFU;
    std::string bytes(1, static_cast<char>(lead_bits | character >> (6 * continuation_bytes)));
    for (int shift = 6 * (continuation_bytes - 1); shift >= 0; shift -= 6) {
        bytes += static_cast<char>(0x80U | ((character >> shift) & 0x3FU));
    }
    return bytes;
}

// Characters as sent at once in UTF-8, with pauses as in sent_bytes.
std::vector<Sent> typed(std::u32string_view characters) {
    std::string bytes;
    for (const char32_t character : characters) {
        bytes += utf8_of(character);
    }
    return sent_bytes(bytes);
}

void send(KeyDecoder& decoder, std::string_view bytes) {
    for (const char byte : bytes) {
        decoder.byte(static_cast<unsigned char>(byte));
    }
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
            case Sent::Kind::Byte:
                key = decoder.byte(s.byte);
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

// A stray byte must hide nothing behind it: on the results screen the digits after it are
// commands, and a paste after it would otherwise be taken for typing.
TEST(KeyDecoderTest, AByteThatIsNoUtf8IsOneKeyWithoutACharacter) {
    const struct {
        std::string_view sent;
        std::string keys;
    } cases[] = {
        // Well-formed characters outside ASCII, each followed by a command key.
        {"\xc3\xa9"
         "2",
         "2"},  // e acute
        {"\xe2\x82\xac"
         "2",
         "2"},  // the euro sign
        {"\xf0\x9f\x98\x80"
         "2",
         "2"},  // four bytes
        {"\xf4\x8f\xbf\xbf"
         "2",
         "2"},  // the last code point
        // Bytes that begin no character.
        {"\xff"
         "2222",
         "2222"},
        {"\xe9"
         "2",
         "2"},  // e acute in Latin-1
        {"\x80\xbf"
         "2",
         "2"},  // continuation bytes without a lead
        {"\xc0\xc1\xf5\xfe"
         "2",
         "2"},
        // Cut short by the next byte, or by a pause.
        {"\xc3"
         "2",
         "2"},
        {"\xe2\x82"
         "2",
         "2"},
        {"\xf0\x9f\x98\r", "\r"},
        {"\xc3|\xa9"
         "2",
         "2"},
        {"\xc3\xc3\xa9"
         "2",
         "2"},  // a lead byte cuts the one before short
        // Overlong forms, surrogates and code points above 10FFFF: no ASCII key hides in them.
        {"\xc1\xb2", ""},          // 'r' in two bytes
        {"\xe0\x80\xb2", ""},      // '2' in three
        {"\xf0\x80\x80\xb2", ""},  // and in four
        {"\xed\xa0\x80"
         "2",
         "2"},  // a surrogate
        {"\xf4\x90\x80\x80"
         "2",
         "2"},
        // Inside escape sequences.
        {"\x1b\xc3\xa9"
         "x",
         "x"},  // Alt with e acute
        {"\x1b\xff"
         "x",
         "x"},
        {"\x1b[1\xff"
         "x",
         "x"},
        {"\x1b\xc3|x", "x"},    // Escape and then a character cut short: no Escape key
        {"\xc3\x1b|", "\x1b"},  // cut short by an Escape, which is still the Escape key
        // A paste is one right after any of them, and its end bracket stays one.
        {"\xff\x1b[200~zze\x1b[201~x", "x"},
        {"\xc3\x1b[200~e\x1b[201~x", "x"},
        {"\x1b[200~e\xf0\x9f\x1b[201~x", "x"},
        {"\x1b[200~\xff|e\x1b[201~|x", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys_of(sent_bytes(c.sent)), c.keys)
            << ::testing::PrintToString(std::string(c.sent));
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
    send(decoder, "\x1b[200~");
    EXPECT_EQ(decoder.named_key(KeyDecoder::NamedKey::Backspace), std::nullopt);
    EXPECT_EQ(decoder.named_key(KeyDecoder::NamedKey::Enter), std::nullopt);
    send(decoder, "\x1b[201~");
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
    const Sent escape{Sent::Kind::Byte, 0x1b};
    const Sent letter{Sent::Kind::Byte, 'q'};
    EXPECT_EQ(keys_of({backspace, enter, other, letter}), "\b\rq");
    EXPECT_EQ(keys_of({escape, other, letter}), "q");  // Alt with a cursor key
    EXPECT_EQ(keys_of({escape, enter, letter}), "q");  // Alt-Enter has no character
}

TEST(KeyDecoderTest, KnowsWhenASequenceIsUnderway) {
    KeyDecoder decoder;
    EXPECT_FALSE(decoder.in_sequence());
    decoder.byte(0x1b);
    EXPECT_TRUE(decoder.in_sequence());
    send(decoder, "[1");
    EXPECT_TRUE(decoder.in_sequence());
    decoder.byte('~');
    EXPECT_FALSE(decoder.in_sequence());
    // A character of several bytes is under way until its last byte.
    decoder.byte(0xE2);
    EXPECT_TRUE(decoder.in_sequence());
    decoder.byte(0x82);
    EXPECT_TRUE(decoder.in_sequence());
    decoder.byte(0xAC);
    EXPECT_FALSE(decoder.in_sequence());
    // In a paste the terminal is waited for, even inside its end bracket: a pause ends nothing.
    send(decoder, "\x1b[200~");
    for (const char sent : std::string_view("1\x1b[2")) {
        decoder.byte(static_cast<unsigned char>(sent));
        EXPECT_FALSE(decoder.in_sequence());
    }
    send(decoder, "01~\x1b[200~\xc3");
    EXPECT_FALSE(decoder.in_sequence());
}

}  // namespace
