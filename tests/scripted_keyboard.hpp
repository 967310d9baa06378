#pragma once
// Test doubles for the console: a keyboard that types a script and a display that counts how
// often the console showed its cells.

#include <stdexcept>
#include <string>
#include <string_view>

#include "console/text_console.hpp"

// Thrown when the program asks for a key after the script has run out.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the keyboard script has run out") {}
};

class ScriptedKeyboard : public Keyboard {
  public:
    explicit ScriptedKeyboard(std::string_view keys = {}) : keys_(keys) {}
    void type(std::string_view keys) { keys_ += keys; }
    bool exhausted() const { return next_ == keys_.size(); }
    char read_key() override {
        if (exhausted()) {
            throw ScriptExhausted();
        }
        return keys_[next_++];
    }

  private:
    std::string keys_;
    std::size_t next_ = 0;
};

class CountingDisplay : public Display {
  public:
    void present(const CellGrid&, Position) override { ++presents; }
    void bell() override { ++bells; }
    int presents = 0;
    int bells = 0;
};
