// The tuner's true efficiency and the line's loss, chained.

#include "plan/design/delivered_power.hpp"

#include <cmath>

// Adds the tuner's and line's losses in decibels and multiplies the same two as power ratios,
// giving nothing unless the row has both a line and a check.
std::optional<DeliveredPower> delivered_power(const PlanRow& row) {
    const ExactCheck* check = row.check();
    if (!row.line || !check) {
        return std::nullopt;
    }
    const double efficiency_pct = check->design.efficiency_pct;
    // With 100 W in, 50 % efficiency and 10 dB of line loss, the load power is 100 * 0.5 * 0.1 = 5
    // W.
    return DeliveredPower{
        row.line->loss_db + efficiency_loss_db(efficiency_pct),
        row.ends()->power_w * efficiency_pct / 100 * std::pow(10, -row.line->loss_db / 10)};
}
