// Two passes of one dynamic programme: the first finds the highest lowest efficiency a sheet of
// the fewest settings can have; the second, its settings kept to points at least that
// efficient, the lowest highest SWR, and keeps the sheet that has it.

#include "plan/design/sheet_cover.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "plan/design/sliced_work.hpp"

namespace {

constexpr double kNone = -std::numeric_limits<double>::infinity();
constexpr double kAll = std::numeric_limits<double>::infinity();

// What a pass maximises the least of over the points served: kNone where a candidate may not
// serve the point.
using PointScore = std::function<double(const RunPoint&)>;

// The first point that k runs of the greedy cover leave out, for each k up to the fewest that
// cover every point, and then the count of points.
std::vector<std::size_t> layer_edges(const std::vector<bool>& required,
                                     std::span<const CoverRun> runs) {
    const std::size_t count = required.size();
    std::vector<std::size_t> reach_from(count, 0);  // the highest last + 1 of the runs from each
    for (const CoverRun& run : runs) {
        reach_from[run.first] = std::max(reach_from[run.first], run.last + 1);
    }
    std::vector<std::size_t> edges;
    std::size_t reach = 0;
    std::size_t covered = 0;  // the points below this are covered
    for (std::size_t p = 0; p < count; ++p) {
        reach = std::max(reach, reach_from[p]);
        if (required[p] && p >= covered) {
            edges.push_back(p);
            covered = reach;
        }
    }
    edges.push_back(count);
    return edges;
}

// For each k, the candidates that may be the k-th setting: those whose run holds the k-th edge,
// which no run holds two of.
std::vector<std::vector<std::size_t>> layer_candidates(const std::vector<std::size_t>& edges,
                                                       std::span<const CoverRun> runs) {
    std::vector<std::vector<std::size_t>> layers(edges.size() - 1);
    for (std::size_t c = 0; c < runs.size(); ++c) {
        const auto edge = std::lower_bound(edges.begin(), edges.end() - 1, runs[c].first);
        if (edge != edges.end() - 1 && *edge <= runs[c].last) {
            layers[static_cast<std::size_t>(edge - edges.begin())].push_back(c);
        }
    }
    return layers;
}

// The best sheet of some k settings found for the points below a position: its score, and
// where its last setting comes from, a candidate from a start or (skip) the position below.
struct Best {
    double score = kNone;
    std::size_t candidate = 0;
    std::size_t start = 0;
    bool skip = false;
};

bool better(const Best& offer, const Best& best) {
    return offer.score > best.score ||
           (offer.score == best.score && offer.score != kNone && offer.candidate < best.candidate);
}

// A candidate a slice of a layer's work at least has, for the threads to be worth starting.
constexpr std::size_t kLeastSlice = 16;

class CoverPass {
  public:
    CoverPass(const std::vector<bool>& required, std::span<const CoverRun> runs,
              const std::vector<std::size_t>& edges,
              const std::vector<std::vector<std::size_t>>& layers, const RunFigures& figures,
              PointScore score)
        : required_(required),
          runs_(runs),
          edges_(edges),
          figures_(figures),
          score_(std::move(score)),
          best_(required.size() + 1),
          edge_scores_(runs.size(), kNone) {
        for (std::size_t p = 0; p <= edges.front(); ++p) {
            best_[p].score = kAll;
        }
        for (std::size_t k = 0; k < layers.size(); ++k) {
            layer(k, layers[k]);
        }
    }

    // The least score over the points served of the best sheet.
    double score() const { return best_.back().score; }

    // A candidate's score at the edge its run holds; kNone for one that holds none.
    double edge_score(std::size_t candidate) const { return edge_scores_[candidate]; }

    std::vector<CoverStretch> stretches() const {
        std::vector<CoverStretch> stretches;
        for (std::size_t p = best_.size() - 1; p > edges_.front();) {
            const Best& best = best_[p];
            if (best.skip) {
                --p;
                continue;
            }
            stretches.push_back({best.candidate, best.start, p - 1});
            p = best.start;
        }
        std::ranges::reverse(stretches);
        return stretches;
    }

  private:
    // The sheets of k + 1 settings for the points from the k-th edge to below the next: the
    // candidates' offers, then position by position the best of them, or of the position
    // below where a point need not be served.
    void layer(std::size_t k, const std::vector<std::size_t>& candidates) {
        const std::size_t low = edges_[k];
        const std::size_t high = edges_[k + 1];
        const std::size_t slices = slice_count(candidates.size(), kLeastSlice);
        std::vector<std::vector<Best>> ends(slices, std::vector<Best>(high - low));
        run_slices(slices, [&](std::size_t slice) {
            for (std::size_t i = slice; i < candidates.size(); i += slices) {
                offer(k, candidates[i], ends[slice]);
            }
        });
        for (std::size_t p = low; p < high; ++p) {
            Best& next = best_[p + 1];
            if (!required_[p]) {
                next = {best_[p].score, 0, p, true};
                continue;
            }
            for (const std::vector<Best>& slice : ends) {
                if (better(slice[p - low], next)) {
                    next = slice[p - low];
                }
            }
        }
    }

    // Into `ends`, for each point from the k-th edge a candidate may serve last, its best
    // stretch ending there after the best sheet of k settings below where it begins: the stretch
    // either begins at the point or goes on from the point below.
    void offer(std::size_t k, std::size_t candidate, std::vector<Best>& ends) {
        const CoverRun run = runs_[candidate];
        const std::vector<RunPoint> figures = figures_(candidate);
        edge_scores_[candidate] = score_(figures[edges_[k] - run.first]);
        double held = kNone;
        std::size_t start = 0;
        for (std::size_t p = run.first; p <= run.last; ++p) {
            const double score = score_(figures[p - run.first]);
            held = score == kNone ? kNone : std::min(held, score);
            if (score != kNone && required_[p] && p <= edges_[k]) {
                const double begun = std::min(best_[p].score, score);
                if (begun > held) {
                    held = begun;
                    start = p;
                }
            }
            if (held != kNone && required_[p] && p >= edges_[k]) {
                const Best end{held, candidate, start};
                if (better(end, ends[p - edges_[k]])) {
                    ends[p - edges_[k]] = end;
                }
            }
        }
    }

    const std::vector<bool>& required_;
    std::span<const CoverRun> runs_;
    const std::vector<std::size_t>& edges_;
    const RunFigures& figures_;
    PointScore score_;
    std::vector<Best> best_;  // for each position, the best sheet of the points below it
    std::vector<double> edge_scores_;
};

}  // namespace

std::vector<CoverStretch> best_cover(const std::vector<bool>& required,
                                     std::span<const CoverRun> runs, const RunFigures& figures) {
    const std::vector<std::size_t> edges = layer_edges(required, runs);
    std::vector<std::vector<std::size_t>> layers = layer_candidates(edges, runs);
    const CoverPass efficient(required, runs, edges, layers, figures,
                              [](const RunPoint& point) { return point.efficiency_pct; });
    const double least_efficiency = efficient.score();
    // A candidate less efficient than that at its edge serves in no sheet that is as efficient.
    for (std::vector<std::size_t>& layer : layers) {
        std::erase_if(layer,
                      [&](std::size_t c) { return efficient.edge_score(c) < least_efficiency; });
    }
    const auto swr_score = [least_efficiency](const RunPoint& point) {
        return point.efficiency_pct >= least_efficiency ? -point.swr : kNone;
    };
    return CoverPass(required, runs, edges, layers, figures, swr_score).stretches();
}
