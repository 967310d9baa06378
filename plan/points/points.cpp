// The cross product of frequencies and loads, indexed without being made, the listed points,
// the measured files' points made as they are asked for, and the stretches of the measured
// points.

#include "plan/points/points.hpp"

#include <algorithm>

#include "plan/points/lasting_names.hpp"

PlanPoints::PlanPoints(const std::vector<FrequencySet>& frequencies,
                       std::vector<std::complex<double>> loads, std::vector<PlanPoint> listed,
                       std::vector<MeasuredSource> measured)
    : loads_(std::move(loads)), listed_(std::move(listed)), measured_(std::move(measured)) {
    for (const FrequencySet& set : frequencies) {
        bands_.push_back({lasting_name(set.band), set.edges});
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
    return point.measured && next.measured && point.band == next.band && point.edges == next.edges;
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
    measured_begins_.push_back(crossed + listed_.size());
    for (const MeasuredSource& source : measured_) {
        measured_begins_.push_back(measured_begins_.back() + source.size());
    }
    find_measured_stretches();
}

// Within a file, a point continues the stretch of the one before it when their edges are the
// same; its first point continues the stretch of the point before it in the plan, if any.
void PlanPoints::find_measured_stretches() {
    const std::size_t crossed = frequencies_.size() * loads_.size();
    for (std::size_t s = 0; s < measured_.size(); ++s) {
        const MeasuredSource& source = measured_[s];
        const std::size_t begin = measured_begins_[s];
        for (std::size_t i = 0; i < source.size(); ++i) {
            const bool continues =
                i > 0 ? source.same_edges_as_before(i)
                      : begin > crossed && continues_stretch(at(begin - 1), at(begin));
            if (continues) {
                stretches_.back().end = begin + i + 1;
            } else {
                stretches_.push_back({begin + i, begin + i + 1});
            }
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
    if (index >= measured_begins_.front()) {
        const auto after = std::ranges::upper_bound(measured_begins_, index);
        const auto source = static_cast<std::size_t>(after - measured_begins_.begin()) - 1;
        return measured_[source].at(index - measured_begins_[source]);
    }
    if (index >= crossed) {
        return listed_[index - crossed];
    }
    const Frequency& frequency = frequencies_[index / loads_.size()];
    const Band& band = bands_[frequency.band];
    return {band.label, frequency.mhz, loads_[index % loads_.size()], false, band.edges};
}
