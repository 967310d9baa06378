#pragma once
// The one line under the results that says why some of them have no value.

#include <string_view>

#include "engine/design_state.hpp"

// Names the most fundamental of the faults and the key that mends it; empty when there are
// none.
std::string_view fault_line(const FaultSet& faults);
