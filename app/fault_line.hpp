#pragma once
// Which fault the line under the results names, when a design has several.

#include <optional>

#include "engine/design_state.hpp"

// The most fundamental of the faults, whose mend the line names; none when there are none.
std::optional<Fault> fault_to_mend(const FaultSet& faults);
