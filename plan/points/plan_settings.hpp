#pragma once
// What a plan is asked for beyond its points: the design parameters every design shares, the
// limits its statuses judge the built networks by, the tuner's part ranges in tuner mode, and
// the feed line, if any.

#include <optional>

#include "engine/feed_line.hpp"

struct Range {
    double min;
    double max;

    bool contains(double value) const { return value >= min && value <= max; }
};

// The part ranges of a real tuner: capacitances in pF, the coil in uH.
struct TunerRanges {
    Range c1;
    Range c2;
    Range l;
};

struct PlanSettings {
    double rg = 50;       // ohm, the resistance the transmitter should see
    double a = 1;         // the parameter "A"
    double ql = 200;      // coil Q
    double qc = 1500;     // capacitor Q
    double cmax = 10000;  // pF
    double power = 100;   // W
    // A built network whose true SWR is above max_swr is mismatched; one whose true efficiency
    // is below min_efficiency_pct has low efficiency: half the power lost in the tuner, 3 dB.
    double max_swr = 1.5;
    double min_efficiency_pct = 50;
    std::optional<TunerRanges> tuner{};
    std::optional<FeedLine> line{};
};
