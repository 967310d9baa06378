#pragma once
// The loads of Touchstone files as points of a plan: each file labelled for the band column,
// its points selected by the plan's frequencies, and what a person is told about the points
// that cannot be designed.

#include <complex>
#include <string>
#include <vector>

#include "plan/points/measured_source.hpp"
#include "plan/points/plan_point.hpp"
#include "plan/points/points.hpp"
#include "touchstone/touchstone.hpp"

// The points of `file` that `frequencies` select, in the file's order, labelled `label`: with
// no frequencies every point; else each point within the edges of a band, and for each single
// frequency the point nearest it (of two as near, the lower), however far that is. Each point
// carries the edges of the band that selected it first, or its own frequency as both edges.
MeasuredSource measured_points(const TouchstoneFile& file, const std::string& label,
                               const std::vector<FrequencySet>& frequencies);

// Every point of a plan: the given loads at the given frequencies, then the selected points of
// each file in the order the files were given, labelled by `labels` (one for each file).
PlanPoints plan_points(const std::vector<FrequencySet>& frequencies,
                       const std::vector<std::complex<double>>& loads,
                       const std::vector<TouchstoneFile>& files,
                       const std::vector<std::string>& labels);

// One line for each file (named as given) with points that are not designed for want of a
// positive resistance, saying how many of its points they are, and one for each file the
// bands select no point of, saying what it spans; `labels` are those of plan_points. The
// points are looked at on up to `threads` threads.
std::vector<std::string> measured_notes(const std::vector<TouchstoneFile>& files,
                                        const std::vector<std::string>& labels,
                                        const PlanPoints& points, std::size_t threads = 1);

// The share of a frequency by which the point of a file nearest it may lie away from it before
// the pick is told.
inline constexpr double kFarPick = 0.02;

// A frequency given alone whose nearest point of a file lies more than kFarPick of it away.
struct FarPick {
    const TouchstoneFile* file;
    double mhz;         // the frequency given
    double picked_mhz;  // the point's
    double away;        // |picked - given| / given
};

// For each file of which a frequency given alone picks a point more than kFarPick of it away,
// the first such frequency.
std::vector<FarPick> far_picks(const std::vector<TouchstoneFile>& files,
                               const std::vector<FrequencySet>& frequencies);
