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

std::optional<PowerRating> power_rating(const PartStresses& stresses, double watts,
                                        const PartRatings& ratings, double duty) {
    const PartStresses& s = stresses;
    if (!(watts > 0) || !std::isfinite(s.V1) || !std::isfinite(s.V2) || !std::isfinite(s.ICOIL) ||
        !std::isfinite(s.WL)) {
        return std::nullopt;
    }
    // The share of the power each rating allows; a part that carries nothing allows any.
    const auto squared = [](double rating, double stress) {
        return stress > 0 ? (rating / stress) * (rating / stress) : INFINITY;
    };
    const double heating = duty * s.WL;
    const std::array<std::pair<double, RatedFigure>, 4> allowed{{
        {squared(ratings.c1_v_pk, s.V1), RatedFigure::c1_v},
        {squared(ratings.c2_v_pk, s.V2), RatedFigure::c2_v},
        {squared(ratings.coil_a_rms, s.ICOIL), RatedFigure::coil_a},
        {ratings.coil_w && heating > 0 ? *ratings.coil_w / heating : INFINITY, RatedFigure::coil_w},
    }};
    auto least = allowed[0];
    for (const auto& share : allowed) {
        if (share.first < least.first) {
            least = share;
        }
    }
    return PowerRating{watts * least.first, least.second};
}

std::optional<PowerRating> rated_power(const PlanSettings& settings, const PartStresses& stresses) {
    if (!settings.rating) {
        return std::nullopt;
    }
    return power_rating(stresses, settings.power, *settings.rating, settings.duty);
}
