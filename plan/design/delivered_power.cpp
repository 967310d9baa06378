// The tuner's true efficiency and the line's loss, chained.

#include "plan/design/delivered_power.hpp"

#include <cmath>

std::optional<DeliveredPower> delivered_power(const PlanRow& row) {
    if (!row.line || !row.design || !row.check) {
        return std::nullopt;
    }
    const double tuner_fraction = row.check->design.efficiency_pct / 100;
    const double line_fraction = std::pow(10, -row.line->loss_db / 10);
    return DeliveredPower{row.line->loss_db - 10 * std::log10(tuner_fraction),
                          row.design->WATTS * tuner_fraction * line_fraction};
}
