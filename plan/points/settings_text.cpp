// Every figure as the shortest decimal that reads back to it, as the CSV writes it, so that a
// title gives the values the plan was made with.

#include "plan/points/settings_text.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "plan/points/cables.hpp"

namespace {

// "200", or "200 at 14 MHz (as the square root of f)": one item of a clause.
std::string quality(double q, std::optional<double> at_mhz) {
    // `q` is the Q at `*at_mhz` alone when that is given, so the frequency has to stand beside it;
    // without one the figure is written bare.
    return at_mhz ? fmt::format("{} at {} MHz (as the square root of f)", q, *at_mhz)
                  : fmt::format("{}", q);
}

std::vector<std::string> ratings(const PartRatings& r, double duty) {
    std::vector<std::string> items{fmt::format("rated C1 {} V pk", r.c1_v_pk),
                                   fmt::format("C2 {} V pk", r.c2_v_pk),
                                   fmt::format("coil {} A rms", r.coil_a_rms)};
    // The watts join the coil's own item, as in "coil 5 A rms and 20 W". This relies on the coil
    // being last in `items`, so it must come before the duty is pushed.
    if (r.coil_w) {
        items.back() += fmt::format(" and {} W", *r.coil_w);
    }
    // A duty of 1 adds no item, and since the caller asks for ratings only when there are some, a
    // plan without them never shows its duty.
    if (duty < 1) {
        items.push_back(fmt::format("coil heating at duty {}", duty));
    }
    return items;
}

std::vector<std::string> parts(const PlanSettings& s) {
    return {fmt::format("RG {} ohm", s.rg), "coil Q " + quality(s.ql, s.ql_at_mhz),
            "capacitor Q " + quality(s.qc, s.qc_at_mhz), fmt::format("{} W", s.power)};
}

std::vector<std::string> network(const PlanSettings& s) {
    // The order decides: a tuner's ranges come before a single setting, and A and CMAX are named
    // only when neither is given.
    if (s.tuner) {
        const TunerRanges& t = *s.tuner;
        return {fmt::format("tuner C1 {} to {} pF", t.c1.min, t.c1.max),
                fmt::format("C2 {} to {} pF", t.c2.min, t.c2.max),
                fmt::format("L {} to {} uH", t.l.min, t.l.max)};
    }
    if (s.setting) {
        const PartValues& v = *s.setting;
        return {fmt::format("setting C1 {} pF", v.c1_pf), fmt::format("C2 {} pF", v.c2_pf),
                fmt::format("L {} uH", v.l_uh)};
    }
    return {fmt::format("A {}", s.a), fmt::format("CMAX {} pF", s.cmax)};
}

// Joins twice, items within a clause first, then the clauses. An empty clause would leave a bare
// "; ", so callers add a clause only when it has items.
std::string joined(const SettingsClauses& clauses) {
    std::vector<std::string> texts;
    for (const auto& items : clauses) {
        texts.push_back(fmt::format("{}", fmt::join(items, ", ")));
    }
    return fmt::format("{}", fmt::join(texts, "; "));
}

}  // namespace

SettingsClauses settings_clauses(const PlanSettings& s) {
    SettingsClauses clauses{parts(s), network(s)};
    if (s.rating) {
        clauses.push_back(ratings(*s.rating, s.duty));
    }
    if (s.line) {
        clauses.push_back({"feed line " + describe_feed_line(*s.line)});
    }
    return clauses;
}

// Leaves out the network and the ratings, which `settings_clauses` includes.
std::string describe_shared_settings(const PlanSettings& s) {
    SettingsClauses clauses{parts(s)};
    if (s.line) {
        clauses.push_back({"feed line " + describe_feed_line(*s.line)});
    }
    return joined(clauses);
}

std::string describe_settings(const PlanSettings& s) {
    return joined(settings_clauses(s));
}

// The limits are added to the text only, so `settings_clauses` doesn't carry them.
std::string describe_settings_and_limits(const PlanSettings& s) {
    return fmt::format("{}; max SWR {}, min efficiency {} %", describe_settings(s), s.max_swr,
                       s.min_efficiency_pct);
}
