#pragma once
// Where the points of one band or one measured file stop being neighbours: a line drawn
// through them in frequency order breaks there instead of bridging a stretch without points.

#include <cstddef>
#include <span>
#include <vector>

// The indices at which a run begins in `sorted_frequencies` (ascending): 0, and each index
// whose step from the one before is more than three times the median step, as where a band
// filter cut a measured sweep apart. Empty for no frequencies.
std::vector<std::size_t> run_starts(std::span<const double> sorted_frequencies);
