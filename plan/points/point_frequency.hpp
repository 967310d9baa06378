#pragma once
// A point's frequency written as a person names it: with as many decimals as the point needs,
// and, among neighbours, as many as tell it from them.

#include <limits>
#include <string>

// The fewest decimals, at most four, that write `mhz` exactly.
int exact_decimals(double mhz);

// The decimals that name the point at `mhz` among frequencies at least `step_mhz` apart: the
// fewest that write it as it is, but no more than four unless more are needed to tell it from
// its neighbours.
int point_decimals(double mhz, double step_mhz);

// A point's frequency in MHz with point_decimals, never in the exponent form; a point named
// on its own, with no neighbours to tell it from, takes at most four decimals.
std::string point_text(double mhz, double step_mhz = std::numeric_limits<double>::infinity());
