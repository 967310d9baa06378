// Each part's allowance of power, and the least of them.

#include "plan/design/power_rating.hpp"

#include <array>
#include <cmath>

std::string_view rated_figure_name(RatedFigure figure) {
    switch (figure) {
        case RatedFigure::c1_v:
            return "c1_v";
        case RatedFigure::c2_v:
            return "c2_v";
        case RatedFigure::coil_a:
            return "coil_a";
        case RatedFigure::coil_w:
            return "coil_w";
    }
    return "";
}

std::optional<PowerRating> power_rating(const PowerBudget& stresses, double watts,
                                        const PartRatings& ratings, double duty) {
    const PowerBudget& s = stresses;
    // Written as a negation so that watts that are NaN are refused along with zero and negative
    // ones.
    if (!(watts > 0) || !std::isfinite(s.v_c1_pk_v) || !std::isfinite(s.v_c2_pk_v) ||
        !std::isfinite(s.i_coil_rms_a) || !std::isfinite(s.loss_coil_w)) {
        return std::nullopt;
    }
    // The share of the power each rating allows; a part that carries nothing allows any.
    const auto squared = [](double rating, double stress) {
        // With a rating of 3000 V and a stress of 1500 V the share is 4, since four times the
        // watts doubles the volts. A stress of 0 gives infinity without a division.
        return stress > 0 ? (rating / stress) * (rating / stress) : INFINITY;
    };
    // Duty scales only the coil's heat; volts and amperes are held to their ratings at the full
    // watts.
    const double heating = duty * s.loss_coil_w;
    const std::array<std::pair<double, RatedFigure>, 4> allowed{{
        {squared(ratings.c1_v_pk, s.v_c1_pk_v), RatedFigure::c1_v},
        {squared(ratings.c2_v_pk, s.v_c2_pk_v), RatedFigure::c2_v},
        {squared(ratings.coil_a_rms, s.i_coil_rms_a), RatedFigure::coil_a},
        {ratings.coil_w && heating > 0 ? *ratings.coil_w / heating : INFINITY, RatedFigure::coil_w},
    }};
    auto least = allowed[0];
    for (const auto& share : allowed) {
        // Strictly less, so on a tie the figure earlier in the list is named: shares 4, 2, 2 and 3
        // give c2_v.
        if (share.first < least.first) {
            least = share;
        }
    }
    return PowerRating{watts * least.first, least.second};
}

std::optional<PowerRating> rated_power(const PlanSettings& settings, const PowerBudget& stresses) {
    if (!settings.rating) {
        return std::nullopt;
    }
    // The stresses must be those at settings.power, as the result scales that same figure.
    return power_rating(stresses, settings.power, *settings.rating, settings.duty);
}
