#pragma once
// The picture of a sizing: the front of coil maximum against capacitor maximum over the sizes
// that serve every point, each size marked and labelled with the ratings its parts need, and
// beneath it a line per size with its figures, or how many points it cannot serve.

#include <cstddef>
#include <string>
#include <vector>

#include "plan/design/tuner_sizing.hpp"
#include "plan/points/plan_settings.hpp"

// One SVG document; `settings` as the sizing ran, over `points` points.
std::string sizing_front_svg(const PlanSettings& settings, const SizingRequest& request,
                             std::size_t points, const std::vector<TunerSize>& sizes);
