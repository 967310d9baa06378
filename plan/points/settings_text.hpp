#pragma once
// The parameters a plan shares, described once for a person: what its summary, its sheets and
// its pictures are titled with.

#include <string>
#include <vector>

#include "plan/points/plan_settings.hpp"

// The settings in clauses of items: {"RG 50 ohm", "coil Q 200", "capacitor Q 1500", "100 W"},
// then {"A 1.5", "CMAX 1000 pF"}, or the tuner's ranges, or the one setting; the ratings when
// there are some, and the feed line when there is one. The texts join them; a picture sets
// each item apart.
using SettingsClauses = std::vector<std::vector<std::string>>;
SettingsClauses settings_clauses(const PlanSettings& settings);

// Such as "RG 50 ohm, coil Q 200, capacitor Q 1500, 100 W; A 1.5, CMAX 1000 pF": the clauses
// parted by "; ", their items by ", ".
std::string describe_settings(const PlanSettings& settings);

// describe_settings and the limits the statuses judge by: "...; max SWR 1.5, min efficiency 50 %",
// the title of the summary and of the settings sheets.
std::string describe_settings_and_limits(const PlanSettings& settings);

// The parameters every design and every tuner shares, and the feed line when there is one:
// "RG 50 ohm, coil Q 200, capacitor Q 1500, 100 W".
std::string describe_shared_settings(const PlanSettings& settings);
