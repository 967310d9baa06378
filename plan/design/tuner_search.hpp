#pragma once
// Tuner mode: for one point, the setting of a tuner with given part ranges that matches it
// exactly at the highest true efficiency, or, where no setting matches exactly, the one that
// comes closest; and whether that brings the point within the plan's SWR limit.

#include <optional>

#include "plan/design/plan_row.hpp"
#include "plan/design/tuner_circuit.hpp"
#include "plan/points/plan_settings.hpp"

// The row of a point in tuner mode; settings.tuner must be set, every end of its ranges above
// 0. It holds the setting (C1, C2 and L, and their reactances) and the exact check of the
// network built with it into the load as it is (or the line's input), as the search sets the
// tuner for it, which gives what its parts carry. Where no setting matches exactly the row
// holds the setting of lowest true SWR, and is not_matched when that SWR is above
// settings.max_swr; the row says which, and the range ends the setting sits at. Not
// mismatched: in tuner mode not_matched is the verdict on the SWR. With
// settings.least_coil the exact match sought is the one of least coil at
// settings.min_efficiency_pct or better, the most efficient otherwise.
PlanRow search_tuner(const PlanSettings& settings, const PlanPoint& point,
                     std::optional<LineTransform> line = {});

// The dials of `setting` at `omega_mrad_s`, each part moved onto its range.
PartValues part_values(const TunerRanges& ranges, const TunerSetting& setting, double omega_mrad_s);
