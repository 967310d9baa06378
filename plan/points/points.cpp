// The cross product of frequencies and loads, indexed without being made.

#include "plan/points/points.hpp"

PlanPoints::PlanPoints(const std::vector<FrequencySet>& frequencies,
                       std::vector<std::complex<double>> loads, std::vector<PlanPoint> listed)
    : loads_(std::move(loads)), listed_(std::move(listed)) {
    for (const FrequencySet& set : frequencies) {
        bands_.push_back({set.band, set.edges});
        for (const double mhz : set.mhz) {
            frequencies_.push_back({bands_.size() - 1, mhz});
        }
    }
}

PlanPoints::PlanPoints(std::vector<PlanPoint> listed) : listed_(std::move(listed)) {}

PlanPoint PlanPoints::at(std::size_t index) const {
    const std::size_t crossed = frequencies_.size() * loads_.size();
    if (index >= crossed) {
        return listed_[index - crossed];
    }
    const Frequency& frequency = frequencies_[index / loads_.size()];
    const Band& band = bands_[frequency.band];
    return {band.label, frequency.mhz, loads_[index % loads_.size()], false, band.edges};
}
