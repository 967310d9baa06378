#pragma once
// A point of a plan: a load at a frequency, with the band it belongs to, as the plan is asked
// to design it.

#include <complex>
#include <string>

struct PlanPoint {
    std::string band;  // band name, "F1:F2", a Touchstone file's name, or empty
    double freq_mhz = 0;
    std::complex<double> load;  // ohm, as given (the far end of a feed line, if any)
    bool measured = false;      // from a Touchstone file
};
