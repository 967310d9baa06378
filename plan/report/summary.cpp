// Tallies per band, written with the results panel's number rule and decimals, so that a
// summary of a single design reads as the results screen does.

#include "plan/report/summary.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <utility>

#include "engine/number_format.hpp"
#include "plan/design/design_point.hpp"
#include "plan/report/settings_text.hpp"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The smallest and largest of the finite values added.
struct Extent {
    double low = kInfinity;
    double high = -kInfinity;

    void add(double value) {
        if (std::isfinite(value)) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    bool empty() const { return low > high; }
};

struct BandTally {
    explicit BandTally(std::string name) : label(std::move(name)) {}

    std::string label;
    std::size_t designs = 0;
    Extent c1, c2, l, v1, v2, coil_current, line_loss;
    double worst_efficiency = kInfinity;
    std::complex<double> worst_efficiency_load;
    std::size_t negative_c = 0, low_efficiency = 0, not_matched = 0, no_design = 0, not_passive = 0;
    double worst_swr = std::numeric_limits<double>::quiet_NaN();

    void add(const PlanRow& row) {
        negative_c += row.status.negative_c;
        low_efficiency += row.status.low_efficiency;
        not_matched += row.status.not_matched;
        no_design += row.status.no_design;
        not_passive += row.status.not_passive;
        if (row.line) {
            line_loss.add(row.line->loss_db);
        }
        if (row.check && !std::isnan(row.check->design.swr) &&
            !(row.check->design.swr <= worst_swr)) {
            worst_swr = row.check->design.swr;
        }
        if (!row.design) {
            return;
        }
        const DesignState& d = *row.design;
        ++designs;
        // An arm that needs an inductor is no capacitor to span; negative_c counts it.
        if (d.C1 > 0) {
            c1.add(d.C1);
        }
        if (d.C2 > 0) {
            c2.add(d.C2);
        }
        l.add(d.L);
        if (!has_power_budget(d)) {
            return;
        }
        // The method gives an arm that needs an inductor a negative voltage; the part still
        // stands its magnitude.
        v1.add(std::fabs(d.V1));
        v2.add(std::fabs(d.V2));
        coil_current.add(d.ICOIL);
        // A tuner setting is no design of the method: its efficiency is the built network's.
        const double efficiency =
            std::isnan(d.EFF) && row.check ? row.check->design.efficiency_pct : d.EFF;
        if (std::isfinite(efficiency) && efficiency < worst_efficiency) {
            worst_efficiency = efficiency;
            worst_efficiency_load = listed_load(row);
        }
    }
};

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

struct Column {
    std::string_view heading;
    std::string (*cell)(const BandTally&);
};

// In the order they are written; the band's label is left-aligned, every other column right.
constexpr Column kColumns[] = {
    {"band", [](const BandTally& t) { return t.label; }},
    {"designs", [](const BandTally& t) { return std::to_string(t.designs); }},
    {"C1 pF", [](const BandTally& t) { return span(t.c1, 1); }},
    {"C2 pF", [](const BandTally& t) { return span(t.c2, 1); }},
    {"L uH", [](const BandTally& t) { return span(t.l, 2); }},
    {"worst eff %",
     [](const BandTally& t) {
         return std::isfinite(t.worst_efficiency) ? number(t.worst_efficiency, 1) : "n/a";
     }},
    {"at load",
     [](const BandTally& t) {
         return std::isfinite(t.worst_efficiency) ? impedance(t.worst_efficiency_load) : "";
     }},
    {"C1 V pk", [](const BandTally& t) { return highest(t.v1, 0); }},
    {"C2 V pk", [](const BandTally& t) { return highest(t.v2, 0); }},
    {"coil A", [](const BandTally& t) { return highest(t.coil_current, 2); }},
    {"need L", [](const BandTally& t) { return std::to_string(t.negative_c); }},
    {"low eff", [](const BandTally& t) { return std::to_string(t.low_efficiency); }},
    {"not matched", [](const BandTally& t) { return std::to_string(t.not_matched); }},
    {"no design", [](const BandTally& t) { return std::to_string(t.no_design); }},
    {"not passive", [](const BandTally& t) { return std::to_string(t.not_passive); }},
    {"worst SWR", [](const BandTally& t) { return swr(t.worst_swr); }},
    {"line dB", [](const BandTally& t) { return highest(t.line_loss, 2); }},
};

// The columns of measured loads and of a feed line appear only in plans that have them.
bool column_shown(const Column& column, const BandTally& all, bool with_line) {
    if (column.heading == "not passive") {
        return all.not_passive > 0;
    }
    if (column.heading == "line dB") {
        return with_line;
    }
    return true;
}

std::string band_label(const std::string& band) {
    return band.empty() ? "freq" : band;
}

}  // namespace

std::string format_summary(const PlanSettings& settings, const std::vector<PlanRow>& rows) {
    std::vector<BandTally> bands;
    BandTally all("all");
    for (const PlanRow& row : rows) {
        const std::string label = band_label(row.point.band);
        auto band = std::ranges::find(bands, label, &BandTally::label);
        if (band == bands.end()) {
            band = bands.insert(bands.end(), BandTally(label));
        }
        band->add(row);
        all.add(row);
    }
    bands.push_back(all);

    std::vector<const Column*> columns;
    for (const Column& column : kColumns) {
        if (column_shown(column, all, settings.line.has_value())) {
            columns.push_back(&column);
        }
    }
    std::vector<std::vector<std::string>> table(1);
    for (const Column* column : columns) {
        table[0].emplace_back(column->heading);
    }
    for (const BandTally& band : bands) {
        auto& cells = table.emplace_back();
        for (const Column* column : columns) {
            cells.push_back(column->cell(band));
        }
    }
    std::vector<std::size_t> widths(columns.size());
    for (const auto& cells : table) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            widths[c] = std::max(widths[c], cells[c].size());
        }
    }

    std::string text = describe_settings(settings) + "\n";
    for (const auto& cells : table) {
        std::string line = fmt::format("{:<{}}", cells[0], widths[0]);
        for (std::size_t c = 1; c < cells.size(); ++c) {
            line += fmt::format("  {:>{}}", cells[c], widths[c]);
        }
        text += line + "\n";
    }
    if (settings.tuner) {
        text +=
            "C1, C2 and L span the tuner's settings (at a point it does not match, the closest);\n"
            "efficiency and worst SWR are those of the built network.\n";
    } else {
        text +=
            "C1, C2 and L span the designs (an arm that needs an inductor is counted under "
            "\"need L\" instead);\n"
            "efficiency as the results screen gives it; worst SWR is the true SWR of the built "
            "network.\n";
    }
    if (settings.line) {
        text +=
            "Both are the tuner's, at the line's input; the line loses line dB (the band's worst) "
            "on top.\n";
    }
    return text;
}
