// The cross product of frequencies and loads.

#include "plan/points/points.hpp"

std::vector<PlanPoint> make_points(const std::vector<FrequencySet>& frequencies,
                                   const std::vector<std::complex<double>>& loads) {
    std::vector<PlanPoint> points;
    for (const FrequencySet& set : frequencies) {
        for (const double mhz : set.mhz) {
            for (const std::complex<double>& load : loads) {
                points.push_back({set.band, mhz, load});
            }
        }
    }
    return points;
}
