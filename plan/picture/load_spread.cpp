// SWRs in bins of a tenth of a decade, angles in bins of 5 degrees: some forty or seventy
// over a plot some 260 px wide. Once the SWRs differ the angles are no longer gathered.

#include "plan/picture/load_spread.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "engine/exact_circuit.hpp"

namespace {

constexpr double kSwrBinsPerDecade = 10;
constexpr double kAngleBin = 5;  // degrees
// SWRs within this factor of each other are one: a circle's, but for rounding.
constexpr double kOneSwr = 1.02;

}  // namespace

LoadSpread::LoadSpread(double rg, std::optional<FeedLine> line)
    : rg_(rg),
      line_(line),
      by_swr_(line),
      by_angle_(line),
      lowest_swr_(INFINITY),
      highest_swr_(-INFINITY),
      lowest_angle_(INFINITY),
      highest_angle_(-INFINITY) {}

void LoadSpread::add(const PlanRow& row, std::string_view curve, bool measured) {
    const double swr = swr_against(row.point.load, rg_);
    if (!std::isfinite(swr)) {
        return;
    }
    const double binned =
        std::pow(10, std::round(std::log10(swr) * kSwrBinsPerDecade) / kSwrBinsPerDecade);
    lowest_swr_ = std::min(lowest_swr_, binned);
    highest_swr_ = std::max(highest_swr_, binned);
    by_swr_.add_at(binned, row, curve, measured);
    if (by_swr()) {
        if (!by_angle_.curves().empty()) {
            by_angle_ = FrequencyTally(line_);
        }
        return;
    }
    const std::complex<double> reflection = (row.point.load - rg_) / (row.point.load + rg_);
    const double degrees = std::arg(reflection) * 180 / std::numbers::pi;
    const double angle = std::round(degrees / kAngleBin) * kAngleBin;
    lowest_angle_ = std::min(lowest_angle_, angle);
    highest_angle_ = std::max(highest_angle_, angle);
    by_angle_.add_at(angle, row, curve, measured);
}

void LoadSpread::add(const LoadSpread& later) {
    lowest_swr_ = std::min(lowest_swr_, later.lowest_swr_);
    highest_swr_ = std::max(highest_swr_, later.highest_swr_);
    by_swr_.add(later.by_swr_);
    // Rows one by one would have stopped gathering the angles here too: the SWRs only spread.
    if (by_swr()) {
        if (!by_angle_.curves().empty()) {
            by_angle_ = FrequencyTally(line_);
        }
        return;
    }
    lowest_angle_ = std::min(lowest_angle_, later.lowest_angle_);
    highest_angle_ = std::max(highest_angle_, later.highest_angle_);
    by_angle_.add(later.by_angle_);
}

void LoadSpread::clear() {
    by_swr_.clear();
    by_angle_.clear();
    lowest_swr_ = lowest_angle_ = INFINITY;
    highest_swr_ = highest_angle_ = -INFINITY;
}

bool LoadSpread::by_swr() const {
    return highest_swr_ > lowest_swr_ * kOneSwr;
}

PlotAxis LoadSpread::axis() const {
    if (by_swr()) {
        return PlotAxis::logarithmic(lowest_swr_, highest_swr_);
    }
    if (lowest_angle_ > highest_angle_) {
        return PlotAxis::linear(-180, 180, 8);
    }
    // A little wider than the angles, so that the marks at its ends stay inside.
    const double padding = std::max((highest_angle_ - lowest_angle_) * 0.03, kAngleBin);
    return PlotAxis::within(lowest_angle_ - padding, highest_angle_ + padding, 8);
}

std::string LoadSpread::axis_title() const {
    return by_swr() ? "SWR of the load against RG"
                    : "Angle of the load's reflection coefficient (degrees)";
}

std::string LoadSpread::against() const {
    return by_swr() ? "the load's SWR" : "the load's reflection angle";
}
