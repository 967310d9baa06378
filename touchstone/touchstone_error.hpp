#pragma once
// How the reader refuses a file.

#include <stdexcept>

// A refusal of a file. The message is one line, "NAME:LINE: expected ..., found ...", or
// "NAME: ..." when no line is to blame (a file that cannot be read, a file named for more
// ports); control characters and bytes that are not UTF-8, of the file or its name, are shown
// as the escape \xNN, and a backslash as \\.
class TouchstoneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
