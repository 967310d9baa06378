// The table of the summary: its columns, grouped by the part or figure they describe and
// written with the results panel's number rule and decimals, so that a summary of a single
// design reads as the results screen does.

#include "plan/report/summary.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <complex>

#include "engine/exact_circuit.hpp"
#include "engine/number_format.hpp"
#include "plan/points/outside_text.hpp"
#include "plan/report/settings_text.hpp"

namespace {

std::string number(double value, int decimals) {
    return format_number(value, 0, decimals);
}

std::string span(const Extent& extent, int decimals) {
    if (extent.empty()) {
        return "n/a";
    }
    const std::string low = number(extent.low, decimals);
    const std::string high = number(extent.high, decimals);
    return low == high ? low : low + "-" + high;
}

std::string highest(const Extent& extent, int decimals) {
    return extent.empty() ? "n/a" : number(extent.high, decimals);
}

std::string lowest(const Extent& extent, int decimals) {
    return extent.empty() ? "n/a" : number(extent.low, decimals);
}

std::string impedance(std::complex<double> z) {
    return fmt::format("{}{}j{}", number(z.real(), 1), z.imag() < 0 ? "-" : "+",
                       number(std::fabs(z.imag()), 1));
}

std::string swr(double value) {
    if (std::isnan(value)) {
        return "n/a";
    }
    return std::isinf(value) ? "inf" : number(value, 3);
}

std::string count(std::size_t value) {
    return std::to_string(value);
}

bool has_efficiency(const BandTally& t) {
    return std::isfinite(t.worst_efficiency);
}

// What decides whether a column is written: some appear only in plans that need them.
struct Shown {
    bool tuner;
    bool line;
    bool inductor_arms;
    bool not_passive;
    bool rating;
};

struct Column {
    std::string_view group;  // named in a rule of dashes over the columns it heads
    std::string_view heading;
    std::string (*cell)(const BandTally&);
    bool (*shown)(const Shown&) = [](const Shown&) { return true; };
};

// In the order a builder reads them: how many networks, each part with what it must stand,
// then how well the networks work and how many fail which test. The band's label is
// left-aligned, every other column right.
constexpr Column kColumns[] = {
    {"", "band", [](const BandTally& t) { return t.label; }},
    {"", "designs", [](const BandTally& t) { return count(t.designs); },
     [](const Shown& s) { return !s.tuner; }},
    {"", "matched", [](const BandTally& t) { return count(t.designs); },
     [](const Shown& s) { return s.tuner; }},
    {"C1", "pF", [](const BandTally& t) { return span(t.c1, 1); }},
    {"C1", "V pk", [](const BandTally& t) { return highest(t.v_c1, 0); }},
    {"C2", "pF", [](const BandTally& t) { return span(t.c2, 1); }},
    {"C2", "V pk", [](const BandTally& t) { return highest(t.v_c2, 0); }},
    {"coil", "uH", [](const BandTally& t) { return span(t.l, 2); }},
    {"coil", "V pk", [](const BandTally& t) { return highest(t.v_coil, 0); }},
    {"coil", "A rms", [](const BandTally& t) { return highest(t.i_coil, 2); }},
    {"coil", "W", [](const BandTally& t) { return highest(t.w_coil, 1); }},
    {"inductor arms", "n", [](const BandTally& t) { return count(t.inductor_arms); },
     [](const Shown& s) { return s.inductor_arms; }},
    {"inductor arms", "uH", [](const BandTally& t) { return span(t.arm_l, 2); },
     [](const Shown& s) { return s.inductor_arms; }},
    {"inductor arms", "A rms", [](const BandTally& t) { return highest(t.arm_current, 2); },
     [](const Shown& s) { return s.inductor_arms; }},
    {"built from real parts", "worst eff %",
     [](const BandTally& t) { return has_efficiency(t) ? number(t.worst_efficiency, 1) : "n/a"; }},
    {"built from real parts", "at load",
     [](const BandTally& t) {
         return has_efficiency(t) ? impedance(t.worst_efficiency_load) : "";
     }},
    {"built from real parts", "median eff %",
     [](const BandTally& t) { return number(t.efficiency.median(), 1); }},
    {"built from real parts", "loss dB",
     [](const BandTally& t) {
         return has_efficiency(t) ? number(efficiency_loss_db(t.worst_efficiency), 2) : "n/a";
     }},
    {"built from real parts", "worst SWR", [](const BandTally& t) { return swr(t.worst_swr); }},
    {"not matched", "points", [](const BandTally& t) { return count(t.not_matched); },
     [](const Shown& s) { return s.tuner; }},
    {"not matched", "best SWR",
     [](const BandTally& t) { return t.not_matched > 0 ? swr(t.closest_swr) : ""; },
     [](const Shown& s) { return s.tuner; }},
    {"stands within ratings", "max W",
     [](const BandTally& t) {
         return t.least_rating ? number(t.least_rating->max_power_w, 0) : "n/a";
     },
     [](const Shown& s) { return s.rating; }},
    {"stands within ratings", "set by",
     [](const BandTally& t) {
         return t.least_rating ? std::string(rated_figure_name(t.least_rating->limited_by)) : "";
     },
     [](const Shown& s) { return s.rating; }},
    {"stands within ratings", "at load",
     [](const BandTally& t) { return t.least_rating ? impedance(t.least_rating_load) : ""; },
     [](const Shown& s) { return s.rating; }},
    {"stands within ratings", "MHz",
     [](const BandTally& t) { return t.least_rating ? number(t.least_rating_mhz, 3) : ""; },
     [](const Shown& s) { return s.rating; }},
    {"", "mismatched", [](const BandTally& t) { return count(t.mismatched); }},
    {"", "low eff", [](const BandTally& t) { return count(t.low_efficiency); }},
    {"", "no design", [](const BandTally& t) { return count(t.no_design); }},
    {"", "over rating", [](const BandTally& t) { return count(t.over_rating); },
     [](const Shown& s) { return s.rating; }},
    {"", "not passive", [](const BandTally& t) { return count(t.not_passive); },
     [](const Shown& s) { return s.not_passive; }},
    {"", "line dB", [](const BandTally& t) { return highest(t.line_loss, 2); },
     [](const Shown& s) { return s.line; }},
    {"", "total dB", [](const BandTally& t) { return highest(t.total_loss, 2); },
     [](const Shown& s) { return s.line; }},
    {"", "antenna W", [](const BandTally& t) { return lowest(t.load_power, 1); },
     [](const Shown& s) { return s.line; }},
};

// The label of a band's row: the band's own, or "freq" for the frequencies of no band.
const std::string& band_label(const std::string& band) {
    static const std::string no_band = "freq";
    return band.empty() ? no_band : band;
}

// The line over the headings: each group's name in a rule of dashes as wide as its columns,
// "---- C1 ----", widening them where the name needs the room.
std::string group_line(const std::vector<const Column*>& columns,
                       std::vector<std::size_t>& widths) {
    std::string line;
    for (std::size_t first = 0; first < columns.size();) {
        std::size_t end = first + 1;
        while (end < columns.size() && columns[end]->group == columns[first]->group) {
            ++end;
        }
        std::size_t width = 2 * (end - first - 1);
        for (std::size_t c = first; c < end; ++c) {
            width += widths[c];
        }
        const std::string_view group = columns[first]->group;
        std::string rule(width, ' ');
        if (!group.empty()) {
            const std::size_t least = group.size() + 4;  // a dash and a blank on either side
            if (width < least) {
                widths[first] += least - width;
                width = least;
            }
            const std::size_t before = (width - group.size() - 2) / 2;
            rule = fmt::format("{} {} {}", std::string(before, '-'), group,
                               std::string(width - group.size() - 2 - before, '-'));
        }
        line += (first == 0 ? "" : "  ") + rule;
        first = end;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

}  // namespace

void SummaryTally::take(std::span<const PlanRow> rows) {
    for (const PlanRow& row : rows) {
        const std::string& label = band_label(row.point.band);
        // Rows come band by band, so the band of the last row is the likeliest.
        auto band = bands_.empty() || bands_.back().label != label
                        ? std::ranges::find(bands_, label, &BandTally::label)
                        : bands_.end() - 1;
        if (band == bands_.end()) {
            band = bands_.insert(bands_.end(), BandTally(label));
        }
        band->add(row);
        all_.add(row);
    }
}

std::string SummaryTally::text() const {
    std::vector<const BandTally*> bands;
    for (const BandTally& band : bands_) {
        bands.push_back(&band);
    }
    bands.push_back(&all_);

    const Shown shown{settings_.tuner.has_value(), settings_.line.has_value(),
                      all_.inductor_arms > 0, all_.not_passive > 0, settings_.rating.has_value()};
    std::vector<const Column*> columns;
    for (const Column& column : kColumns) {
        if (column.shown(shown)) {
            columns.push_back(&column);
        }
    }
    std::vector<std::vector<std::string>> table(1);
    for (const Column* column : columns) {
        table[0].emplace_back(column->heading);
    }
    for (const BandTally* band : bands) {
        auto& cells = table.emplace_back();
        for (const Column* column : columns) {
            cells.push_back(column->cell(*band));
        }
    }
    std::vector<std::size_t> widths(columns.size());
    for (const auto& cells : table) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            widths[c] = std::max(widths[c], display_width(cells[c]));
        }
    }

    std::string text =
        fmt::format("{}; max SWR {}, min efficiency {} %\n", describe_settings(settings_),
                    settings_.max_swr, settings_.min_efficiency_pct);
    text += group_line(columns, widths) + "\n";
    for (const auto& cells : table) {
        std::string line = fmt::format("{:<{}}", cells[0], widths[0]);
        for (std::size_t c = 1; c < cells.size(); ++c) {
            line += fmt::format("  {:>{}}", cells[c], widths[c]);
        }
        text += line + "\n";
    }
    text += shown.inductor_arms
                ? "C1 and C2 span the arms that are capacitors; an arm that needs an inductor is\n"
                  "under inductor arms, with its inductance and current.\n"
                : "C1 and C2 span the arms, all of them capacitors.\n";
    text +=
        "Volts are peak, amperes rms. Volts, amperes, watts, efficiency, loss and SWR are those\n";
    // A tuner setting is no design of the method, so the CSV has no figures of the method.
    text += settings_.tuner
                ? "of the network built from the setting's real parts.\n"
                : "of the network built from real parts; the CSV has the method's beside them.\n";
    if (settings_.tuner) {
        text +=
            "A point no setting matches is counted under not matched, with the lowest SWR a\n"
            "setting reaches there; every other figure is of the settings that match.\n";
    }
    if (settings_.rating) {
        text += fmt::format(
            "max W is the most power every {} of the band stands within the\n"
            "ratings; set by names what limits it (c1_v, c2_v, coil_a, coil_w), at load and\n"
            "MHz where. Those that stand less than {} W are counted under over rating.\n",
            settings_.tuner ? "matched setting" : "network", settings_.power);
    }
    if (settings_.line) {
        text +=
            "Every figure but line dB, total dB and antenna W is the tuner's, at the line's\n"
            "input (at load is the antenna's); the line loses line dB (the band's worst) on\n"
            "top.\n" +
            fmt::format(
                "Tuner and line together lose total dB at worst, leaving antenna W of the {} W\n"
                "at the antenna.\n",
                settings_.power);
    }
    return text;
}

std::string format_summary(const PlanSettings& settings, const std::vector<PlanRow>& rows) {
    SummaryTally tally(settings);
    tally.take(rows);
    return tally.text();
}
