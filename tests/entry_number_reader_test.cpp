// Words taken from typed lines, and what stays pending between readings.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "entry/number_reader.hpp"
#include "tests/scripted_keyboard.hpp"

namespace {

// Checks that the reader hands out the words of a typed line one by one and turns to the keyboard
// again only when no word is pending. The reader works on a console built over a scripted
// keyboard, so a test types keys first and then reads.
class NumberReaderTest : public ::testing::Test {
  protected:
    ScriptedKeyboard keyboard;
    CountingDisplay display;
    TextConsole console{keyboard, display};
    NumberReader reader{console};
};

TEST_F(NumberReaderTest, TakesOneWordAndKeepsTheRestOfItsLine) {
    keyboard.type("14.2 50\r");
    EXPECT_EQ(reader.read_number(), 14.2);
    EXPECT_EQ(reader.pending(), " 50");
    EXPECT_EQ(reader.read_number(), 50);  // no new line needed
    EXPECT_TRUE(keyboard.exhausted());
}

TEST_F(NumberReaderTest, APendingWordThatIsNoNumberFailsOnceThenANewLineIsRead) {
    keyboard.type("50 ohms\r75\r");
    EXPECT_EQ(reader.read_number(), 50);
    // The failed word is used up; if it stayed pending, the next reading would fail on it again
    // instead of reaching 75.
    EXPECT_EQ(reader.read_number(), std::nullopt);  // "ohms"
    EXPECT_EQ(reader.read_number(), 75);
}

TEST_F(NumberReaderTest, SkipsEmptyAndBlankLines) {
    keyboard.type("\r   \r  7  \r");
    EXPECT_EQ(reader.read_number(), 7);
    EXPECT_TRUE(keyboard.exhausted());
}

TEST_F(NumberReaderTest, AWordEndsAtTheEndOfItsLine) {
    keyboard.type("12\r34\r");
    EXPECT_EQ(reader.read_number(), 12);
    EXPECT_EQ(reader.read_number(), 34);
}

TEST_F(NumberReaderTest, ReadsTheWordAsEditedOnTheLine) {
    keyboard.type("1x\b5\r");  // Backspace removes the x
    EXPECT_EQ(reader.read_number(), 15);
    // The literal is split because a hex escape takes in every hex digit after it, so "\x1b42"
    // would be one character.
    keyboard.type(
        "99\x1b"
        "42\r");  // Escape drops everything typed so far
    EXPECT_EQ(reader.read_number(), 42);
}

}  // namespace
