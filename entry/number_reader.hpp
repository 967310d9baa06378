#pragma once
// Reads numbers word by word from lines typed at the console. What follows a word on its line
// stays pending, and the next reading takes its word from there before it asks for a new line.

#include <optional>
#include <string>

#include "console/text_console.hpp"

class NumberReader {
  public:
    explicit NumberReader(TextConsole& console) : console_(console) {}

    // Takes the next word and returns its value, or nothing when the word is not a number.
    // Blank and empty lines are skipped: new lines are read, echoed at the cursor, until a
    // word comes.
    std::optional<double> read_number();

    // The rest of the last line, not yet read.
    const std::string& pending() const { return pending_; }

  private:
    std::string next_word();

    TextConsole& console_;
    std::string pending_;
};
