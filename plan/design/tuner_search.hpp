#pragma once
// Tuner mode: for one point, the setting of a tuner with given part ranges that matches it
// exactly at the highest true efficiency, or, where no setting matches exactly, the one that
// comes closest; and whether that brings the point within the plan's SWR limit.

#include <optional>

#include "plan/design/plan_row.hpp"
#include "plan/design/tuner_circuit.hpp"
#include "plan/points/plan_settings.hpp"

// The row of a point in tuner mode; settings.tuner must be set, every end of its ranges above
// 0. Its design holds the setting: C1, C2 and L, their reactances X1, X2 and XL, and what the
// parts carry at WATTS (IIN to VOUT, V1, V2, WC1, WC2, WL) from the exact analysis of the
// built network. The design method's own figures (A, EFF, the modified terminations, the image
// impedances, the phase) are not numbers: the method did not design this setting. Its check
// is the exact check of the setting, built into the load as it is (or the line's input), as the
// search sets the tuner for it. Where no setting matches exactly the row holds the setting of
// lowest true SWR, and is not_matched when that SWR is above settings.max_swr; its tuner
// outcome says which, and the range ends the setting sits at. Not mismatched: in tuner mode
// not_matched is the verdict on the SWR. With settings.least_coil the exact match sought is the
// one of least coil at settings.min_efficiency_pct or better, the most efficient otherwise.
PlanRow search_tuner(const PlanSettings& settings, const PlanPoint& point,
                     std::optional<LineTransform> line = {});

// The dials of `setting` at `omega` (Mrad/s), each part moved onto its range.
PartValues part_values(const TunerRanges& ranges, const TunerSetting& setting, double omega);
