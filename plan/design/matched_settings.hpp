#pragma once
// The settings of a tuner that match a load exactly, and the most efficient of them.
//
// For each coil reactance the settings that present exactly RG form at most two points, one on
// each branch of a quadratic in C2's reactance; C1 then cancels what reactance is left. As the
// coil is turned the points trace the tuner's curve of matches, and the best efficiency on it
// within the part ranges lies either where it leaves a range (a part at an end of its range,
// the others free) or at a maximum between.

#include <functional>
#include <optional>
#include <vector>

#include "plan/design/tuner_circuit.hpp"

// Of the settings with every part within its range (ends included, to 1e-7 of an end) that make
// the input impedance of the built network exactly RG, the one of highest true efficiency; none
// when there is no such setting. The efficiency is that of the best to well within 0.01 point,
// the input impedance RG to the rounding of doubles.
std::optional<TunerSetting> most_efficient_match(const TunerCircuit& circuit);

// An exact match on the curve: the setting and its true efficiency, 0 to 1.
struct MatchPoint {
    TunerSetting setting;
    double efficiency;
};
using MatchScore = std::function<double(const MatchPoint&)>;
using MatchFilter = std::function<bool(const MatchPoint&)>;

// Of the exact matches with every part within its range, and, when `admits` is given, that it
// admits, the one of highest `score`; none when there is no such match. The score is to be
// smooth along the curve, the points admitted to form stretches of it; the best is found where
// the score peaks, where a range ends and, to 1e-12 of the coil, where admission ends.
std::optional<TunerSetting> best_match(const TunerCircuit& circuit, const MatchScore& score,
                                       const MatchFilter& admits = {});

// Of the exact matches with every part within its range, the one of least coil whose true
// efficiency (0 to 1) is `min_efficiency` or more; none when there is no such match. Its coil
// is the least to 1e-12 in proportion.
std::optional<TunerSetting> least_coil_match(const TunerCircuit& circuit, double min_efficiency);

// Exact matches spread along the curve: on each stretch of it with every part within its range,
// `per_stretch` settings evenly spaced in coil reactance from one end of the stretch to the other
// (one where the stretch is a single point). The settings a sheet of few settings chooses from.
std::vector<TunerSetting> spread_matches(const TunerCircuit& circuit, int per_stretch);
