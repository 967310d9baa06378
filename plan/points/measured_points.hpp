#pragma once
// The loads of Touchstone files as points of a plan: each file labelled for the band column,
// its points selected by the plan's frequencies, and what a person is told about the points
// that cannot be designed.

#include <complex>
#include <string>
#include <vector>

#include "plan/points/plan_point.hpp"
#include "plan/points/points.hpp"
#include "touchstone/touchstone.hpp"

// The label of each file's rows, in order: its name without folders, or, where two files
// share that name, each such file's name as given, so that no two files share a label;
// escaped as outside text is shown, and with "./" in front where the name could be taken for
// a row of the plan's own (a file named 40m, 7:7.3, freq or all).
std::vector<std::string> measured_labels(const std::vector<TouchstoneFile>& files);

// The points of `file` that `frequencies` select, in the file's order, labelled `label`: with
// no frequencies every point; else each point within the edges of a band, and for each single
// frequency the point nearest it (of two as near, the lower), however far that is. Each point
// carries the edges of the band that selected it first, or its own frequency as both edges.
std::vector<PlanPoint> measured_points(const TouchstoneFile& file, const std::string& label,
                                       const std::vector<FrequencySet>& frequencies);

// Every point of a plan: the given loads at the given frequencies, then the selected points of
// each file in the order the files were given. Throws UsageError when there is none, which
// bands that hold no point of any file give, naming what each file spans.
PlanPoints plan_points(const std::vector<FrequencySet>& frequencies,
                       const std::vector<std::complex<double>>& loads,
                       const std::vector<TouchstoneFile>& files);

// One line for each file (named as given) with points that are not designed for want of a
// positive resistance, saying how many of its points they are, and one for each file the
// bands select no point of, saying what it spans.
std::vector<std::string> measured_notes(const std::vector<TouchstoneFile>& files,
                                        const PlanPoints& points);

// The share of a frequency by which the point of a file nearest it may lie away from it before
// the pick is told.
inline constexpr double kFarPick = 0.02;

// One line for each file of which a frequency given alone picks a point more than kFarPick of
// it away, naming both frequencies (the first such frequency only).
std::vector<std::string> far_pick_notes(const std::vector<TouchstoneFile>& files,
                                        const std::vector<FrequencySet>& frequencies);
