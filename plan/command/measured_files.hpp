#pragma once
// The Touchstone files of a plan, read in the order given, each file once whatever path names
// it; the label of each file's rows; the plan's points with them, and what a person is told of
// the frequencies given for them.

#include <complex>
#include <string>
#include <vector>

#include "plan/points/points.hpp"
#include "touchstone/touchstone.hpp"

// Every file of `paths`, read. Throws TouchstoneError for a file the reader refuses, and
// UsageError (naming --s1p) for a file already read under another path: a link to it, a hard
// link, "./a.s1p" after "a.s1p". Such a file would be designed and counted twice.
std::vector<TouchstoneFile> read_measured_files(const std::vector<std::string>& paths);

// The label of each file's rows, in order: its name without folders, or, where two files
// share that name, each such file's name as given, so that no two files share a label;
// escaped as outside text is shown, and with "./" in front where the name could be taken for
// a row of the plan's own (a file named 40m, 7:7.3, freq or all).
std::vector<std::string> measured_labels(const std::vector<TouchstoneFile>& files);

// Every point of a plan (see plan_points), the files' rows labelled by measured_labels. Throws
// UsageError when there is none, which bands that hold no point of any file give, naming what
// each file spans.
PlanPoints measured_plan_points(const std::vector<FrequencySet>& frequencies,
                                const std::vector<std::complex<double>>& loads,
                                const std::vector<TouchstoneFile>& files);

// One line for each file of which a frequency given alone (--freq) picks a point more than
// kFarPick of it away, naming both frequencies (the first such frequency only).
std::vector<std::string> far_pick_notes(const std::vector<TouchstoneFile>& files,
                                        const std::vector<FrequencySet>& frequencies);
