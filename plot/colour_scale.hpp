#pragma once
// The colour scales of the picture. Viridis for efficiency: from dark violet through blue and
// green to yellow, its lightness rising all the way, so that it reads in colour-blind vision
// and in grey. Greys for the closest SWR a tuner reaches where it does not match.

#include <string>
#include <vector>

#include "plot/plot_axis.hpp"

// The colour at `fraction` of the scale (clamped into 0..1), as "#rrggbb".
std::string viridis(double fraction);

// Evenly spaced points of the scale, for a gradient that shows it whole.
std::vector<std::string> viridis_stops();

// The scale of the true efficiencies `low` to `high` of a picture, at least one point wide
// (widened about their middle, but not beyond 100 % on that account) and out to round ticks,
// so that efficiencies a few tenths apart do not look like the ends of the scale; 0 to 100 %
// when there are none (low above high).
PlotAxis efficiency_axis(double low, double high);

// SWRs from 1 up to this one take the greys; higher ones, and none, the darkest.
inline constexpr double kDarkestSwr = 50;

// Where `swr` lies on the grey scale: 0 at 1:1, 1 at kDarkestSwr and beyond, logarithmically.
double swr_fraction(double swr);

// The grey of `swr`, light near 1:1 and darker as the SWR rises.
std::string swr_grey(double swr);

// The greys from 1:1 to kDarkestSwr, for a gradient.
std::vector<std::string> swr_grey_stops();
