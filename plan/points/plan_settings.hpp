#pragma once
// What a plan is asked for beyond its points: the design parameters every design shares, the
// limits its statuses judge the built networks by, the tuner's part ranges in tuner mode, the
// feed line, if any, and the grid of reflection coefficients that loads over the whole chart
// lie on.

#include <optional>

#include "engine/feed_line.hpp"

struct Range {
    double min;
    double max;

    bool contains(double value) const { return value >= min && value <= max; }
    bool operator==(const Range&) const = default;
};

// The part ranges of a real tuner: capacitances in pF, the coil in uH.
struct TunerRanges {
    Range c1;
    Range c2;
    Range l;
};

// One setting of a tuner as its dials read: the capacitors in pF, the coil in uH.
struct PartValues {
    double c1_pf;
    double c2_pf;
    double l_uh;
};

// Loads spread over the Smith chart: a square of `count` x `count` cells of reflection
// coefficient against RG around the circle |G| <= max_reflection, one load at the centre of
// each cell that lies within that circle and inside the chart's rim.
struct ReflectionGrid {
    int count;
    double max_reflection;  // 1 for the whole chart, (S - 1) / (S + 1) up to an SWR of S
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
    // Sizing a tuner: in tuner mode each point gets, instead of its most efficient exact match,
    // the one of least coil whose true efficiency is min_efficiency_pct or more.
    bool least_coil = false;
    // One fixed setting every point is analysed with, in place of a design or a search.
    std::optional<PartValues> setting{};
    std::optional<FeedLine> line{};
    // The grid of --chart, whose cells the picture fills instead of marking its loads.
    std::optional<ReflectionGrid> chart{};
    // The picture's colour scale of efficiency, %, as --efficiency-scale fixes it, so that
    // pictures of several plans compare; none to fit it to the plan.
    std::optional<Range> efficiency_scale{};
};
