#pragma once
// The most power a built network takes with every part within its rating. Volts and amperes
// grow as the square root of the power fed in, watts as the power, so each rating allows the
// power times the square of (rating / stress) or times (rating / watts); the least of them is
// what the network stands, and the part and figure that give it are what limit it.

#include <optional>
#include <string_view>

#include "engine/exact_circuit.hpp"
#include "plan/points/plan_settings.hpp"

// The figure of a part that sets the most power: C1's or C2's peak volts, the coil's rms
// amperes or its dissipation.
enum class RatedFigure { c1_v, c2_v, coil_a, coil_w };

// "c1_v", "c2_v", "coil_a" or "coil_w".
std::string_view rated_figure_name(RatedFigure figure);

struct PowerRating {
    double max_power_w;  // the most power into the network within every rating
    RatedFigure limited_by;
};

// What a network that carries `stresses` with `watts` fed in stands within `ratings`, the
// coil heating with `duty` of the power on average; none without stresses (watts not above
// 0, or figures that are not numbers).
std::optional<PowerRating> power_rating(const PowerBudget& stresses, double watts,
                                        const PartRatings& ratings, double duty);

// The rating of a row's network at settings.power, when the settings give ratings.
std::optional<PowerRating> rated_power(const PlanSettings& settings, const PowerBudget& stresses);
