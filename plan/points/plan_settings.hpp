#pragma once
// What a plan is asked for beyond its points: the design parameters every design shares, the
// tuner's part ranges in tuner mode, and the feed line, if any.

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
    std::optional<TunerRanges> tuner{};
    std::optional<FeedLine> line{};
};
