#pragma once
// One point of a plan designed as the interactive results screen designs it: one results pass
// with the plan's parameters, the point's frequency and load, then the exact check of the
// network and the statuses of the row.

#include <complex>
#include <optional>

#include "engine/design_state.hpp"
#include "plan/design/plan_row.hpp"
#include "plan/points/plan_settings.hpp"

// The parameters of a design at `freq_mhz` into `load` with "A" `a` and capacitor limit `cmax`,
// the others from `settings`, moved into the bounds every results pass applies; nothing is
// calculated yet.
DesignState bounded_parameters(const PlanSettings& settings, double freq_mhz,
                               std::complex<double> load, double a, double cmax);

// The results pass at `freq_mhz` into `load` with "A" `a` and capacitor limit `cmax`, the
// other parameters from `settings`: the bounds, then the whole calculation.
DesignState results_pass(const PlanSettings& settings, double freq_mhz, std::complex<double> load,
                         double a, double cmax);

// The warnings and faults of a design as the results screen shows them: a negative C1 or C2,
// the very low efficiency flag, and faults that leave results without a value.
RowStatus design_status(const DesignState& design);

// Whether the power budget (currents, voltages, dissipations, efficiency) means anything: not
// when the input image resistance is not positive, for then there is no real input current,
// even where a negative power makes the arithmetic come out finite.
bool has_power_budget(const DesignState& design);

// The load a point is designed for: the near end of its feed line if it has one, else its
// own load.
std::complex<double> designed_load(const PlanPoint& point,
                                   const std::optional<LineTransform>& line);

// The load a row lists: as designed (a resistance below 1 ohm raised to 1), or with a feed
// line the load at its far end as given.
std::complex<double> listed_load(const PlanRow& row);

// The row of a point designed with the plan's "A" and capacitor limit, checked exactly.
PlanRow design_point(const PlanSettings& settings, const PlanPoint& point,
                     std::optional<LineTransform> line = {});
