#pragma once
// A point of a plan: a load at a frequency, with the band it belongs to, as the plan is asked
// to design it.

#include <complex>
#include <optional>
#include <string_view>

#include "plan/points/plan_settings.hpp"

struct PlanPoint {
    // The band's name, "F1:F2", a Touchstone file's name, or empty: a name kept for the run
    // (lasting_name) or a literal.
    std::string_view band;
    double freq_mhz = 0;
    std::complex<double> load;  // ohm, as given (the far end of a feed line, if any)
    bool measured = false;      // from a Touchstone file
    // The edges of the band the point was planned in; for the point of a file nearest a
    // frequency given alone, its own frequency as both; none for a frequency given alone and
    // for the points of a file planned without bands or frequencies.
    std::optional<Range> edges{};
};
