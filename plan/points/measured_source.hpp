#pragma once
// The points a plan takes of a measured file, made one at a time when asked for, as the loads
// of a grid are: a file of a million points is not copied into the plan.

#include <complex>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "plan/points/lasting_names.hpp"
#include "plan/points/plan_point.hpp"
#include "touchstone/touchstone.hpp"

// The load a point of `file` measured, from the file's parameter and reference.
std::complex<double> measured_load(const TouchstoneFile& file, const TouchstonePoint& point);

// A point of a file picked for a plan, with the edges of the band it was planned in.
struct PickedPoint {
    std::size_t index;  // into the file's points
    std::optional<Range> edges;
};

class MeasuredSource {
  public:
    // Every point of `file`, without edges, labelled `label`; `file` outlives the source.
    MeasuredSource(const TouchstoneFile& file, std::string_view label)
        : file_(&file), label_(lasting_name(label)) {}
    // The points `picked`, in their order.
    MeasuredSource(const TouchstoneFile& file, std::string_view label,
                   std::vector<PickedPoint> picked)
        : file_(&file), label_(lasting_name(label)), picked_(std::move(picked)) {}

    std::size_t size() const { return picked_ ? picked_->size() : file_->points.size(); }
    PlanPoint at(std::size_t index) const;
    std::string_view label() const { return label_; }
    // Whether the point at `index` is planned in the band of the one before it (of the same
    // edges), for every `index` above 0.
    bool same_edges_as_before(std::size_t index) const;
    // How many of the points have no positive resistance, counted on up to `threads` threads.
    std::size_t not_passive_count(std::size_t threads) const;

  private:
    const TouchstonePoint& point_of(std::size_t index) const {
        return file_->points[picked_ ? (*picked_)[index].index : index];
    }

    const TouchstoneFile* file_;
    std::string_view label_;                          // a lasting name
    std::optional<std::vector<PickedPoint>> picked_;  // none for every point
};
