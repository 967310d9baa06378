// The title line of a plan.

#include "plan/report/settings_text.hpp"

#include <fmt/format.h>

#include "plan/points/cables.hpp"

namespace {

std::string parts_text(const PlanSettings& s) {
    return fmt::format("RG {} ohm, coil Q {}, capacitor Q {}, {} W", s.rg, s.ql, s.qc, s.power);
}

std::string line_text(const PlanSettings& s) {
    return s.line ? "; feed line " + describe_feed_line(*s.line) : "";
}

}  // namespace

std::string describe_shared_settings(const PlanSettings& s) {
    return parts_text(s) + line_text(s);
}

std::string describe_settings(const PlanSettings& s) {
    std::string text = parts_text(s);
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
    return text + line_text(s);
}
