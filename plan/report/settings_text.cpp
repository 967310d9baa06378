// The title line of a plan.

#include "plan/report/settings_text.hpp"

#include <fmt/format.h>

#include "plan/points/cables.hpp"

namespace {

// "200", or "200 at 14 MHz (as the square root of f)": one item of a list parted by commas.
std::string quality(double q, std::optional<double> at_mhz) {
    // fmt's plain {} writes the shortest digits that read back to the same double, so a Q of 200.0
    // shows as "200" and one of 187.5 as "187.5".
    return at_mhz ? fmt::format("{} at {} MHz (as the square root of f)", q, *at_mhz)
                  : fmt::format("{}", q);
}

// Leads with its own "; " so that the caller can append it as it stands.
std::string ratings(const PartRatings& r, double duty) {
    std::string text = fmt::format("; rated C1 {} V pk, C2 {} V pk, coil {} A rms", r.c1_v_pk,
                                   r.c2_v_pk, r.coil_a_rms);
    if (r.coil_w) {
        text += fmt::format(" and {} W", *r.coil_w);
    }
    // A duty of 1 or more adds nothing; 0.5 adds ", coil heating at duty 0.5".
    if (duty < 1) {
        text += fmt::format(", coil heating at duty {}", duty);
    }
    return text;
}

std::string parts_text(const PlanSettings& s) {
    return fmt::format("RG {} ohm, coil Q {}, capacitor Q {}, {} W", s.rg,
                       quality(s.ql, s.ql_at_mhz), quality(s.qc, s.qc_at_mhz), s.power);
}

// Empty without a feed line and led by its own separator with one, so both titles append it
// unconditionally.
std::string line_text(const PlanSettings& s) {
    return s.line ? "; feed line " + describe_feed_line(*s.line) : "";
}

}  // namespace

std::string describe_shared_settings(const PlanSettings& s) {
    return parts_text(s) + line_text(s);
}

std::string describe_settings(const PlanSettings& s) {
    std::string text = parts_text(s);
    // The first match wins: tuner ranges hide a fixed setting when both are present, and A and
    // CMAX are written only when neither is.
    if (s.tuner) {
        const TunerRanges& t = *s.tuner;
        text += fmt::format("; tuner C1 {} to {} pF, C2 {} to {} pF, L {} to {} uH", t.c1.min,
                            t.c1.max, t.c2.min, t.c2.max, t.l.min, t.l.max);
    } else if (s.setting) {
        const PartValues& v = *s.setting;
        text += fmt::format("; setting C1 {} pF, C2 {} pF, L {} uH", v.c1_pf, v.c2_pf, v.l_uh);
    } else {
        text += fmt::format("; A {}, CMAX {} pF", s.a, s.cmax);
    }
    if (s.rating) {
        text += ratings(*s.rating, s.duty);
    }
    // The line comes last, after any ratings, so both titles end alike.
    return text + line_text(s);
}

std::string describe_settings_and_limits(const PlanSettings& s) {
    return fmt::format("{}; max SWR {}, min efficiency {} %", describe_settings(s), s.max_swr,
                       s.min_efficiency_pct);
}
