// The results pass that follows a nudge key on the results screen of the full example: the key
// read and applied, the bounds, the echo, the whole calculation, the results, the fault line,
// the warnings and the legend, up to the console's updated cells; and a results pass whose
// fault line has to find the inputs of an overflow.

#include <benchmark/benchmark.h>

#include "app/volkra.hpp"
#include "tests/example_designs.hpp"

namespace {

// Keys 8 and 7 in turn: coil Q up by 1 % and back, so the design stays the full example.
class CoilQNudges : public Keyboard {
  public:
    char read_key() override {
        raise_ = !raise_;
        return raise_ ? '8' : '7';
    }

  private:
    bool raise_ = false;
};

// Only the program's share of the work is measured: what curses then sends to a terminal is
// not.
class NoDisplay : public Display {
  public:
    void present(const CellGrid&, Position) override {}
    void bell() override {}
};

void BM_NudgeKeyToUpdatedConsole(benchmark::State& state) {
    CoilQNudges keyboard;
    NoDisplay display;
    TextConsole console(keyboard, display);
    DesignState design = full_example;
    Screens screens(console, design);
    screens.INPUTSCREEN();
    screens.OUTPUTSCREEN();
    Volkra volkra(console, design);
    volkra.show_results();
    for (auto _ : state) {
        volkra.command_step();
        volkra.show_results();
        benchmark::DoNotOptimize(console.cells());
    }
}
BENCHMARK(BM_NudgeKeyToUpdatedConsole);

// A results pass whose results overflow (an input resistance of 1e200): the fault line tries
// which inputs, set back to practical values, mend it, one calculation each.
void BM_ResultsPassNamingTheInputsOfAnOverflow(benchmark::State& state) {
    NoDisplay display;
    CoilQNudges keyboard;
    TextConsole console(keyboard, display);
    DesignState design = full_example;
    design.RG = 1e200;
    Screens screens(console, design);
    screens.INPUTSCREEN();
    screens.OUTPUTSCREEN();
    Volkra volkra(console, design);
    for (auto _ : state) {
        volkra.show_results();
        benchmark::DoNotOptimize(console.cells());
    }
}
BENCHMARK(BM_ResultsPassNamingTheInputsOfAnOverflow);

}  // namespace
