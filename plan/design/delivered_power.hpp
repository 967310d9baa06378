#pragma once
// What reaches the load at the far end of a feed line: the power into the network less what
// the tuner loses, by the exact analysis of the network as built, and less what the line loses.

#include <optional>

#include "plan/design/plan_row.hpp"

struct DeliveredPower {
    double total_loss_db;  // tuner and line: 10 log10(power into the network / into the load)
    double load_power_w;   // with the design's WATTS into the network
};

// Absent for a row without a feed line or a network. The tuner loses by its
// true efficiency into the line's input as designed; the line, from there to the load.
std::optional<DeliveredPower> delivered_power(const PlanRow& row);
