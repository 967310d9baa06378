#pragma once
// The parameters a plan shares, in one line for a person: what its summary and its pictures
// are titled with.

#include <string>

#include "plan/points/plan_settings.hpp"

// Such as "RG 50 ohm, A 1.5, coil Q 200, capacitor Q 1500, CMAX 1000 pF, 100 W", with the
// tuner's ranges in tuner mode and the feed line when there is one.
std::string describe_settings(const PlanSettings& settings);

// describe_settings and the limits the statuses judge by: "...; max SWR 1.5, min efficiency 50 %",
// the title of the summary and of the settings sheets.
std::string describe_settings_and_limits(const PlanSettings& settings);

// The parameters every design and every tuner shares, and the feed line when there is one:
// "RG 50 ohm, coil Q 200, capacitor Q 1500, 100 W".
std::string describe_shared_settings(const PlanSettings& settings);
