#pragma once
// Which fault the line under the results names, when a design has several, and which inputs
// mend it.

#include <optional>

#include "engine/design_state.hpp"
#include "screens/screens.hpp"

// The most fundamental of the design's faults; none when there are none. Its line's own advice
// where that mends it, else the inputs whose change does, found by trying.
std::optional<FaultNotice> fault_notice(const DesignState& design);
