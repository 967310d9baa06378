#pragma once
// Tuner mode with rated parts: of the settings that match exactly, the most efficient one whose
// parts stay within their ratings at the power fed in, or the one that stands the most power.

#include <optional>

#include "engine/design_state.hpp"
#include "plan/design/tuner_circuit.hpp"
#include "plan/points/plan_settings.hpp"

// Of the exact matches within the ranges, the most efficient whose parts carry no more than
// `ratings` allow with parameters.WATTS (above 0) fed in, the coil heating with `duty` of it;
// where no match keeps within them, the match that stands the most power. None where no
// setting matches. `parameters` are those `circuit` was made from.
std::optional<TunerSetting> rated_match(const TunerCircuit& circuit, const DesignState& parameters,
                                        const PartRatings& ratings, double duty);
