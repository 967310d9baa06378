#pragma once
// The points of a plan, made one at a time when asked for: every load at every frequency, then
// the points listed one by one (a Touchstone file's). A grid of a million loads at ten
// frequencies is ten million points, of which none is held.

#include <complex>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "plan/points/plan_point.hpp"
#include "plan/points/plan_settings.hpp"

// The frequencies of one band as sampled, with the band's edges, or a single frequency given
// alone (band empty, no edges).
struct FrequencySet {
    std::string band;
    std::vector<double> mhz;
    std::optional<Range> edges{};
};

class PlanPoints {
  public:
    // Frequency sets in order, each frequency in order, and for each frequency every load in
    // order; then `listed` in its order.
    PlanPoints(const std::vector<FrequencySet>& frequencies,
               std::vector<std::complex<double>> loads, std::vector<PlanPoint> listed = {});
    // The points of a small plan, given one by one; a list of points converts, for it is one.
    PlanPoints(std::vector<PlanPoint> listed);
    PlanPoints(std::initializer_list<PlanPoint> listed) : listed_(listed) {}

    std::size_t size() const { return frequencies_.size() * loads_.size() + listed_.size(); }
    PlanPoint at(std::size_t index) const;

    // The points listed one by one, which follow those of the loads at the frequencies.
    const std::vector<PlanPoint>& listed() const { return listed_; }

  private:
    struct Frequency {
        std::size_t band;  // into bands_
        double mhz;
    };
    struct Band {
        std::string label;
        std::optional<Range> edges;
    };
    std::vector<Band> bands_;
    std::vector<Frequency> frequencies_;
    std::vector<std::complex<double>> loads_;
    std::vector<PlanPoint> listed_;
};
