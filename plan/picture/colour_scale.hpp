#pragma once
// The colour scale of the picture, viridis: from dark violet through blue and green to yellow,
// its lightness rising all the way, so that it reads in colour-blind vision and in grey.

#include <string>
#include <vector>

// The colour at `fraction` of the scale (clamped into 0..1), as "#rrggbb".
std::string viridis(double fraction);

// Evenly spaced points of the scale, for a gradient that shows it whole.
std::vector<std::string> viridis_stops();
