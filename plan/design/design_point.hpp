#pragma once
// One point of a plan designed as the interactive results screen designs it: one results pass
// with the plan's parameters, the point's frequency and load, then the exact check of the
// network and the statuses of the row.

#include <complex>
#include <optional>

#include "engine/design_state.hpp"
#include "engine/exact_circuit.hpp"
#include "engine/tee_network.hpp"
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

// The statuses of a built network: from the network, a negative C1 or C2, and `no_design`,
// some result without a value; from `check`, the exact check of it, a true SWR above
// settings.max_swr and a true efficiency below settings.min_efficiency_pct.
RowStatus design_status(const TeeNetwork& network, bool no_design, const ExactCheck& check,
                        const PlanSettings& settings);

// With ratings in `settings`, the rating of a designed row (not no_design) from what its
// checked parts carry at settings.power, and over_rating where they stand less; none without
// power, where they carry nothing.
void rate_row(PlanRow& row, const PlanSettings& settings);

// The exact check of `network` between `ends`, with the figures `settings` asks for. Without
// power (0 W or below) its SWR and efficiency stand, which do not depend on the power, but what
// its parts carry has no value.
ExactCheck check_row(const TeeEnds& ends, const TeeNetwork& network, const PlanSettings& settings);

// The load a point is designed for: the near end of its feed line if it has one, else its
// own load; as it is, before the method's bounds.
std::complex<double> designed_load(const PlanPoint& point,
                                   const std::optional<LineTransform>& line);

// The row of a point designed with the plan's "A" and capacitor limit, checked exactly into
// its load as it is.
PlanRow design_point(const PlanSettings& settings, const PlanPoint& point,
                     std::optional<LineTransform> line = {});
