#pragma once
// The quick adjustments of the results screen: each key scales one parameter by a fixed factor
// and then adds a fixed step.

#include "engine/design_state.hpp"

struct Nudge {
    char key;
    double DesignState::*parameter;
    bool divides;   // divides by `factor` rather than multiplying
    double factor;  // 1.002 or 1.01
    double step;    // added after the scaling; negative on the lowering keys
};

// The nudge of a command key, or nullptr when the key is not one.
const Nudge* find_nudge(char key);

// The parameter becomes (parameter / factor) + step, or (parameter * factor) + step.
void apply_nudge(const Nudge& nudge, DesignState& state);
