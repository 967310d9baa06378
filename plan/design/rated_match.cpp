// The curve of matches searched twice: for efficiency among the matches within the ratings,
// then, where there are none, for the power the parts stand.

#include "plan/design/rated_match.hpp"

#include <cmath>

#include "engine/exact_circuit.hpp"
#include "plan/design/matched_settings.hpp"
#include "plan/design/power_rating.hpp"

namespace {

constexpr double kRoundingMargin = 1e-9;

}  // namespace

std::optional<TunerSetting> rated_match(const TunerCircuit& circuit, const DesignState& parameters,
                                        const PartRatings& ratings, double duty) {
    // The most power a match stands, from what its parts carry at WATTS.
    const TeeEnds ends = ends_of(parameters);
    const MatchScore stands = [&](const MatchPoint& match) {
        const TunerSetting& s = match.setting;
        const TeeNetwork network =
            TeeNetwork::of_reactances(circuit.omega_mrad_s, s.X1, s.XL, s.X2);
        const std::optional<PowerRating> rating =
            power_rating(carried_by_parts(ends, network), ends.power_w, ratings, duty);
        return rating ? rating->max_power_w : NAN;
    };
    // A match found where a rating just holds is kept from breaking it by a rounding, in the
    // parts' values or in the check of the network built from them, by a margin far below any
    // figure shown.
    const double least = parameters.WATTS * (1 + kRoundingMargin);
    const std::optional<TunerSetting> within = best_match(
        circuit, [](const MatchPoint& match) { return match.efficiency; },
        [&](const MatchPoint& match) { return stands(match) >= least; });
    return within ? within : best_match(circuit, stands);
}
