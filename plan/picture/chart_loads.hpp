#pragma once
// A plan's loads as its Smith charts show them: what each row puts on a chart (the impedance
// the tuner is designed for, the antenna's own where there is a line, the mark it gets and its
// true figures), which of two loads in one place is the worse, and the marks themselves.

#include <complex>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "plan/design/plan_row.hpp"
#include "plot/svg_writer.hpp"

// The names of the bands whose loads come from a measured file.
using BandNames = std::set<std::string, std::less<>>;

// A designed load coloured by its true efficiency, one whose C1 or C2 must be an inductor, one
// the tuner matches within the plan's SWR limit by a setting that does not match exactly, one
// whose parts stand less than the plan's power by their ratings, one whose built network
// leaves an SWR above the plan's limit, one the tuner does not match, and one whose design
// leaves a result without a value; a place that holds several shows the worst kind on top.
enum class LoadMark {
    Designed,
    NeedsInductor,
    NotExact,
    OverRating,
    Mismatched,
    NotMatched,
    NoDesign
};
inline constexpr int kLoadMarkKinds = 7;

// Whether the built network matches a load of this kind.
constexpr bool is_matched(LoadMark kind) {
    return kind == LoadMark::Designed || kind == LoadMark::NeedsInductor ||
           kind == LoadMark::NotExact || kind == LoadMark::OverRating;
}

// Whether a load of this kind is drawn in the colour of its true efficiency.
constexpr bool is_coloured(LoadMark kind) {
    return is_matched(kind) || kind == LoadMark::Mismatched;
}

// Whether it is designed, but not matched: the closest the tuner gets, or a built network
// whose SWR is too high; such loads are judged by that SWR.
constexpr bool falls_short(LoadMark kind) {
    return kind == LoadMark::Mismatched || kind == LoadMark::NotMatched;
}

struct ChartLoad {
    double freq_mhz;
    std::complex<double> load;       // ohm, as the point gives it: the antenna, with a line
    std::complex<double> impedance;  // ohm, what the tuner is designed for
    bool through_line;               // whether `impedance` is a line's input
    LoadMark mark;
    double efficiency_pct;  // the tuner's true one; not a number without an exact check
    // What its colour shows: the tuner's true efficiency, or with a line the share of the
    // power into the tuner that reaches the antenna (the tuner's and the line's losses
    // together). Not a number without an exact check.
    double colour_pct;
    // The true SWR of the network; of a load the tuner does not match, the closest its
    // settings reach. Not a number without an exact check.
    double swr;
    // With ratings, the most power into the network its parts stand, W; else not a number.
    double max_power_w;
};

// The impedance the tuner is designed for: the line's input when there is a line, else the
// load, both as they are; none for a row that is not designed (not passive).
std::optional<std::complex<double>> designed_impedance(const PlanRow& row);

// What `row` puts on a chart; none for a row that is not designed.
std::optional<ChartLoad> chart_load(const PlanRow& row);

// Whether `a` should be shown rather than `b`, both of one kind, where they share a place:
// the lower figure of its colour, of loads not matched the higher SWR, no value before one.
bool is_worse(const ChartLoad& a, const ChartLoad& b);

// Whether `a` is below `b`, a value that is not a number (none) below all others.
bool is_lower(double a, double b);

// "40m 7.15 MHz: 20.0 + j30.0 ohm, 96.8 %", with the line's input and what went wrong;
// `band` may be empty.
std::string load_tooltip(std::string_view band, const ChartLoad& load);

// The colour of the ring around a mismatched load, and of its squares where loads crowd.
inline constexpr std::string_view kMismatchedColour = "#c06000";

// One mark of `kind`, `size` px across, at `at`; `colour` fills the coloured kinds. For the
// charts and the legends.
void draw_load_mark(SvgWriter& svg, LoadMark kind, SvgPoint at, double size,
                    const std::string& colour, std::string_view tooltip = {});
