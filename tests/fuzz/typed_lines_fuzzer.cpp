// Any keys typed at a prompt in row 25: the line editor and the number reader never leave the
// prompt's window, never take more than a line's worth of characters, and never yield a NaN
// (a number too large for a double is an infinity, which the prompts limit or refuse).

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/text_console.hpp"
#include "entry/number_reader.hpp"
#include "tests/scripted_keyboard.hpp"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScriptedKeyboard keyboard({reinterpret_cast<const char*>(data), size});
    CountingDisplay display;
    TextConsole console(keyboard, display);
    console.select_window(1, kScreenRows, kScreenColumns, kScreenRows);
    console.set_foreground(14);
    console.set_background(4);
    const Cell untouched = console.cell(1, 1);
    NumberReader reader(console);
    try {
        for (;;) {
            const auto value = reader.read_number();
            require(!value || !std::isnan(*value));
            require(reader.pending().size() <= TextConsole::kMaxLineLength);
            require(console.cursor().row == 1);
        }
    } catch (const ScriptExhausted&) {
    }
    for (int row = 1; row < kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            require(console.cell(column, row) == untouched);
        }
    }
    return 0;
}
