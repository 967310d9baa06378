#pragma once
// A uniform transmission line between the tuner and its load: the impedance the tuner sees at
// the line's near end, and the power the line loses on the way.

#include <complex>

// A line of real characteristic impedance whose matched loss grows as the square root of the
// frequency, as the conductor loss of coax and ladder line does at HF.
struct FeedLine {
    double z0_ohm;            // characteristic impedance
    double length_m;          // physical length
    double velocity_factor;   // in (0, 1]
    double loss_db_per_100m;  // matched loss at loss_at_mhz
    double loss_at_mhz;
};

struct LineTransform {
    std::complex<double> input_impedance;  // ohm, at the near end
    double loss_db;  // 10 log10(power in / power into the load); infinite into a pure reactance
};

// The near-end impedance Z0 (ZL + Z0 tanh(gl)) / (Z0 + ZL tanh(gl)) with g = alpha + j beta,
// beta = 2 pi f / (VF c) and alpha in nepers per metre from the matched loss at `freq_mhz`,
// and the line's loss with that load. Exact at any length: a lossless line loses 0 dB, a
// matched one its matched loss.
LineTransform transform_through_line(const FeedLine& line, double freq_mhz,
                                     std::complex<double> load);
