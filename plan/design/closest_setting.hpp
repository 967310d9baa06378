#pragma once
// The setting that comes closest to a match when no setting in range matches: the lowest SWR
// the tuner reaches.

#include "plan/design/tuner_circuit.hpp"

// Of the settings with every part within its range (ends included), one of lowest true SWR,
// found to 1e-9 of the ranges (in proportion) from the lowest of a grid over the coil and C2.
TunerSetting closest_setting(const TunerCircuit& circuit);
