#pragma once
// The choice of settings for a sheet among candidates whose runs are known: the fewest that
// serve every point that must be served, each serving a contiguous stretch of points within its
// run; of the sheets of that many, one whose lowest efficiency over the points each setting
// serves is highest; of those, one whose highest SWR over them is lowest.
//
// The k-th setting of any sheet of the fewest serves the point the greedy cover of k - 1 runs
// (from the lowest point not yet covered, the run that reaches highest) first leaves out, and
// no run holds two such points; so each candidate can be the k-th setting for one k alone,
// and a dynamic programme over the points, one k at a time, finds the best sheet exactly:
// for each point, the best sheet of k settings that serves every point below it.

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

// A candidate's run: the positions of its lowest and highest points.
struct CoverRun {
    std::size_t first;
    std::size_t last;
};

// A candidate's figures at one point of its run.
struct RunPoint {
    double efficiency_pct;
    double swr;
};

// A candidate's figures at each point of its run, lowest first. It is called from several
// threads at once, for different candidates.
using RunFigures = std::function<std::vector<RunPoint>(std::size_t candidate)>;

// A setting of the sheet: the candidate, and the positions of the lowest and highest points it
// serves, both points that must be served.
struct CoverStretch {
    std::size_t candidate;
    std::size_t first;
    std::size_t last;
};

// The stretches of the best sheet, in rising position, for the points where `required` is set,
// each of which must lie in some run of `runs`. Between sheets alike in all three, the order
// of `runs` decides, the same however the work is split over threads.
std::vector<CoverStretch> best_cover(const std::vector<bool>& required,
                                     std::span<const CoverRun> runs, const RunFigures& figures);
