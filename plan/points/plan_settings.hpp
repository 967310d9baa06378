#pragma once
// What a plan is asked for beyond its points: the design parameters every design shares, the
// limits its statuses judge the built networks by, the tuner's part ranges in tuner mode, the
// feed line, if any, and the grid of reflection coefficients that loads over the whole chart
// lie on.

#include <cmath>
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

// What the parts of a tuner stand: the peak volts across C1 and across C2 (whatever part stands
// in the arm), the coil's rms amperes and, when given, the watts it may dissipate.
struct PartRatings {
    double c1_v_pk;
    double c2_v_pk;
    double coil_a_rms;
    std::optional<double> coil_w{};
};

// A part's Q at `mhz`: `q` at every frequency, or, with `at_mhz`, `q` there growing as the
// square root of the frequency, as a coil's does where skin effect sets its loss.
inline double quality_at(double q, std::optional<double> at_mhz, double mhz) {
    return at_mhz ? q * std::sqrt(mhz / *at_mhz) : q;
}

// The figures of a row that not every output reads, each made only where one of the run's
// outputs does.
struct RowFigures {
    bool method_phase = true;  // the method's phase shift, and the coil node's angle it takes
    bool swr_as_shown = true;  // the true SWR with the parts as the results panel shows them
};

struct PlanSettings {
    double rg = 50;    // ohm, the resistance the transmitter should see
    double a = 1;      // the parameter "A"
    double ql = 200;   // coil Q
    double qc = 1500;  // capacitor Q
    // Where given, the frequency in MHz at which ql (or qc) holds, the Q growing as the square
    // root of the frequency from there and moved into its bounds at each frequency.
    std::optional<double> ql_at_mhz{};
    std::optional<double> qc_at_mhz{};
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
    // The grid of loads over the whole chart, whose cells the picture fills instead of marking
    // its loads.
    std::optional<ReflectionGrid> chart{};
    // The picture's colour scale of efficiency, %, fixed so that pictures of several plans
    // compare; none to fit it to the plan.
    std::optional<Range> efficiency_scale{};
    // With ratings, every row gets the most power its parts stand, and the tuner search keeps
    // within them at `power`.
    std::optional<PartRatings> rating{};
    // The share of `power` the coil heats with on average, which its watt rating is held
    // against; its volts and amperes are those of the peak power.
    double duty = 1;
    RowFigures figures{};
};
