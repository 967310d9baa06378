#pragma once
// What a --band word stands for: a named band, "hf" (the ten bands 160m to 10m), or a range
// F1:F2 in MHz.

#include <string_view>
#include <vector>

#include "plan/points/bands.hpp"

// The bands `word` names (in either case), or the range it gives; throws UsageError for an
// unknown name (listing the known ones), a malformed or reversed range, or a frequency of 0 or
// below.
std::vector<BandSpan> parse_band(std::string_view word);
