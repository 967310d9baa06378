#pragma once
// The points of a plan, made one at a time when asked for: every load at every frequency, then
// the points listed one by one, then those of measured files. A grid of a million loads at ten
// frequencies is ten million points, of which none is held, and a file's points are its own.

#include <complex>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "plan/points/measured_source.hpp"
#include "plan/points/plan_point.hpp"
#include "plan/points/plan_settings.hpp"

// The frequencies of one band as sampled, with the band's edges, or a single frequency given
// alone (band empty, no edges).
struct FrequencySet {
    std::string band;
    std::vector<double> mhz;
    std::optional<Range> edges{};
};

// Neighbouring points of one measured file within one band, or within the whole file: the
// points over which a tuner's setting is held to see how far it serves.
struct MeasuredStretch {
    std::size_t begin;  // the index in the plan of its first point
    std::size_t end;    // one past its last
};

// Whether `next`, listed after `point`, goes on its stretch: both measured, of one file and
// planned in one band.
bool continues_stretch(const PlanPoint& point, const PlanPoint& next);

class PlanPoints {
  public:
    // Frequency sets in order, each frequency in order, and for each frequency every load in
    // order; then `listed` in its order, then the points of each of `measured`. Consecutive
    // measured points of one file planned in one band (of the same edges) form a stretch.
    PlanPoints(const std::vector<FrequencySet>& frequencies,
               std::vector<std::complex<double>> loads, std::vector<PlanPoint> listed = {},
               std::vector<MeasuredSource> measured = {});
    // The points of a small plan, given one by one; a list of points converts, for it is one.
    PlanPoints(std::vector<PlanPoint> listed);
    PlanPoints(std::initializer_list<PlanPoint> listed)
        : PlanPoints(std::vector<PlanPoint>(listed)) {}

    std::size_t size() const { return measured_begins_.back(); }
    PlanPoint at(std::size_t index) const;

    // The points listed one by one, which follow those of the loads at the frequencies.
    const std::vector<PlanPoint>& listed() const { return listed_; }
    // The measured files' points, which follow them.
    const std::vector<MeasuredSource>& measured() const { return measured_; }

    // The stretches of the measured points, in the plan's order.
    const std::vector<MeasuredStretch>& stretches() const { return stretches_; }
    // The stretch the point at `index` lies in; none for a point not measured.
    const MeasuredStretch* stretch_of(std::size_t index) const;

  private:
    void find_stretches();
    void find_measured_stretches();

    struct Frequency {
        std::size_t band;  // into bands_
        double mhz;
    };
    struct Band {
        std::string_view label;  // a lasting name
        std::optional<Range> edges;
    };
    std::vector<Band> bands_;
    std::vector<Frequency> frequencies_;
    std::vector<std::complex<double>> loads_;
    std::vector<PlanPoint> listed_;
    std::vector<MeasuredSource> measured_;
    // Where the points of each of measured_ begin in the plan, and the plan's size last.
    std::vector<std::size_t> measured_begins_;
    std::vector<MeasuredStretch> stretches_;
};
