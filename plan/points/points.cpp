// The cross product of frequencies and loads, indexed without being made, and the stretches
// of the listed points.

#include "plan/points/points.hpp"

#include <algorithm>

PlanPoints::PlanPoints(const std::vector<FrequencySet>& frequencies,
                       std::vector<std::complex<double>> loads, std::vector<PlanPoint> listed)
    : loads_(std::move(loads)), listed_(std::move(listed)) {
    for (const FrequencySet& set : frequencies) {
        bands_.push_back({set.band, set.edges});
        for (const double mhz : set.mhz) {
            frequencies_.push_back({bands_.size() - 1, mhz});
        }
    }
    find_stretches();
}

PlanPoints::PlanPoints(std::vector<PlanPoint> listed) : listed_(std::move(listed)) {
    find_stretches();
}

bool continues_stretch(const PlanPoint& point, const PlanPoint& next) {
    const auto& a = point.edges;
    const auto& b = next.edges;
    const bool same_edges =
        a.has_value() == b.has_value() && (!a || (a->min == b->min && a->max == b->max));
    return point.measured && next.measured && point.band == next.band && same_edges;
}

void PlanPoints::find_stretches() {
    const std::size_t crossed = frequencies_.size() * loads_.size();
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        if (!listed_[i].measured) {
            continue;
        }
        if (i > 0 && continues_stretch(listed_[i - 1], listed_[i])) {
            stretches_.back().end = crossed + i + 1;
        } else {
            stretches_.push_back({crossed + i, crossed + i + 1});
        }
    }
}

const MeasuredStretch* PlanPoints::stretch_of(std::size_t index) const {
    const auto after = std::ranges::upper_bound(stretches_, index, {}, &MeasuredStretch::begin);
    if (after == stretches_.begin() || std::prev(after)->end <= index) {
        return nullptr;
    }
    return &*std::prev(after);
}

PlanPoint PlanPoints::at(std::size_t index) const {
    const std::size_t crossed = frequencies_.size() * loads_.size();
    if (index >= crossed) {
        return listed_[index - crossed];
    }
    const Frequency& frequency = frequencies_[index / loads_.size()];
    const Band& band = bands_[frequency.band];
    return {band.label, frequency.mhz, loads_[index % loads_.size()], false, band.edges};
}

std::span<const PlanPoint> PlanPoints::points_of(const MeasuredStretch& stretch) const {
    const std::size_t crossed = frequencies_.size() * loads_.size();
    return std::span(listed_).subspan(stretch.begin - crossed, stretch.end - stretch.begin);
}
