// Marks and traces of the loads. A load of an SWR circle lies at the same point at every
// frequency, so its marks are stacked; the worst efficiency is the one that shows.

#include "plan/picture/chart_loads.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>

#include "plan/picture/colour_scale.hpp"
#include "plan/picture/frequency_runs.hpp"
#include "plan/picture/picture_text.hpp"
#include "plan/picture/plot_marks.hpp"

namespace {

constexpr double kMarkSize = 6.4;

// "40m 7.15 MHz: 20.0 + j30.0 ohm, 96.8 %", with the line's input and what went wrong.
std::string load_tooltip(const ChartLoad& load) {
    const PlanRow& row = *load.row;
    std::string text = row.point.band.empty() ? "" : row.point.band + " ";
    text += short_number(row.point.freq_mhz) +
            " MHz: " + impedance_text(row.point.load.real(), row.point.load.imag()) + " ohm";
    if (row.line) {
        text +=
            ", line input " + impedance_text(load.impedance.real(), load.impedance.imag()) + " ohm";
    }
    switch (load.mark) {
        case LoadMark::NoDesign:
            return text + ", no design";
        case LoadMark::NotMatched:
            return text + ", not matched";
        case LoadMark::NeedsInductor:
            text += ", needs an inductor";
            break;
        case LoadMark::Designed:
            break;
    }
    return text + ", " + fixed_number(load.efficiency_pct, 1) + " %";
}

void draw_traces(SvgWriter& svg, const SmithChart& chart, const std::vector<ChartLoad>& loads,
                 const BandNames& measured_bands) {
    std::map<std::string_view, std::vector<const ChartLoad*>> by_band;
    for (const ChartLoad& load : loads) {
        if (measured_bands.contains(load.row->point.band)) {
            by_band[load.row->point.band].push_back(&load);
        }
    }
    if (by_band.empty()) {
        return;
    }
    svg.open(
        "g",
        {{"id", "measured-traces"}, {"fill", "none"}, {"stroke", "#555"}, {"stroke-width", 0.9}});
    for (auto& [band, band_loads] : by_band) {
        std::stable_sort(band_loads.begin(), band_loads.end(),
                         [](const ChartLoad* a, const ChartLoad* b) {
                             return a->row->point.freq_mhz < b->row->point.freq_mhz;
                         });
        std::vector<double> frequencies;
        for (const ChartLoad* load : band_loads) {
            frequencies.push_back(load->row->point.freq_mhz);
        }
        const std::vector<std::size_t> starts = run_starts(frequencies);
        SvgPath trace;
        std::size_t next_start = 0;
        bool run_begins = true;
        for (std::size_t i = 0; i < band_loads.size(); ++i) {
            if (next_start < starts.size() && starts[next_start] == i) {
                ++next_start;
                run_begins = true;
            }
            const std::optional<SvgPoint> at = chart.place(band_loads[i]->impedance);
            if (at) {
                run_begins ? trace.move_to(*at) : trace.line_to(*at);
                run_begins = false;
            }
        }
        if (trace.empty()) {
            continue;
        }
        svg.open("path", {{"d", trace.data()}});
        svg.text("title", {},
                 std::string(band) + ": " + fixed_number(frequencies.front(), 3) + " to " +
                     fixed_number(frequencies.back(), 3) + " MHz");
        svg.close();
    }
    svg.close();
}

}  // namespace

std::optional<std::complex<double>> designed_impedance(const PlanRow& row) {
    if (!row.design) {
        return std::nullopt;
    }
    if (row.line) {
        return row.line->input_impedance;
    }
    return std::complex<double>(row.design->RIN, row.design->XIN);
}

std::vector<ChartLoad> chart_loads(const std::vector<PlanRow>& rows) {
    std::vector<ChartLoad> loads;
    for (const PlanRow& row : rows) {
        const std::optional<std::complex<double>> impedance = designed_impedance(row);
        if (!impedance) {
            continue;
        }
        const double efficiency =
            row.check ? row.check->design.efficiency_pct : std::numeric_limits<double>::quiet_NaN();
        const LoadMark mark = row.status.no_design || !std::isfinite(efficiency)
                                  ? LoadMark::NoDesign
                              : row.status.not_matched ? LoadMark::NotMatched
                              : row.status.negative_c  ? LoadMark::NeedsInductor
                                                       : LoadMark::Designed;
        loads.push_back({&row, *impedance, mark, efficiency});
    }
    return loads;
}

void draw_load_mark(SvgWriter& svg, LoadMark kind, SvgPoint at, const std::string& colour,
                    std::string_view tooltip) {
    switch (kind) {
        case LoadMark::Designed:
            draw_mark(svg, MarkShape::Circle, at, kMarkSize, {{"fill", colour}}, tooltip);
            break;
        case LoadMark::NeedsInductor:
            draw_mark(svg, MarkShape::Diamond, at, kMarkSize * 1.15, {{"fill", colour}}, tooltip);
            break;
        // The marks of what went wrong surround their point, so that where loads coincide
        // the designed ones beneath them still show.
        case LoadMark::NotMatched:
            draw_mark(svg, MarkShape::Reticle, at, kMarkSize * 2.6,
                      {{"stroke", "#c00000"}, {"stroke-width", 1.5}}, tooltip);
            break;
        case LoadMark::NoDesign:
            draw_mark(svg, MarkShape::Triangle, at, kMarkSize * 2.1,
                      {{"fill", "none"}, {"stroke", "#000"}, {"stroke-width", 1.1}}, tooltip);
            break;
    }
}

void draw_chart_loads(SvgWriter& svg, const SmithChart& chart, const std::vector<ChartLoad>& loads,
                      const PlotAxis& efficiency_scale, const BandNames& measured_bands) {
    std::vector<const ChartLoad*> order;
    for (const ChartLoad& load : loads) {
        order.push_back(&load);
    }
    // Highest efficiency first, so that the lowest is drawn last, on top.
    auto drawing_key = [](const ChartLoad* load) {
        return std::isnan(load->efficiency_pct) ? -std::numeric_limits<double>::infinity()
                                                : load->efficiency_pct;
    };
    std::stable_sort(order.begin(), order.end(), [&](const ChartLoad* a, const ChartLoad* b) {
        return drawing_key(a) > drawing_key(b);
    });
    const struct {
        LoadMark kind;
        const char* id;
    } groups[] = {{LoadMark::Designed, "designed-loads"},
                  {LoadMark::NeedsInductor, "inductor-loads"},
                  {LoadMark::NotMatched, "unmatched-loads"},
                  {LoadMark::NoDesign, "undesigned-loads"}};
    for (const auto& group : groups) {
        // The traces over the coloured marks, which a dense sweep would hide them under, and
        // under the marks of what went wrong.
        if (group.kind == LoadMark::NotMatched) {
            draw_traces(svg, chart, loads, measured_bands);
        }
        svg.open("g", {{"id", group.id}, {"stroke", "#222"}, {"stroke-width", 0.5}});
        for (const ChartLoad* load : order) {
            if (load->mark != group.kind) {
                continue;
            }
            const std::optional<SvgPoint> at = chart.place(load->impedance);
            if (at) {
                draw_load_mark(svg, load->mark, *at,
                               viridis(efficiency_scale.fraction(load->efficiency_pct)),
                               load_tooltip(*load));
            }
        }
        svg.close();
    }
}
