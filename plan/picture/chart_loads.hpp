#pragma once
// The loads of a plan on its Smith chart: which impedance each row puts there, which mark it
// gets (a designed load coloured by its true efficiency, or the mark of what went wrong), and
// the traces that join a measured file's loads in frequency order.

#include <complex>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/picture/plot_axis.hpp"
#include "plan/picture/smith_chart.hpp"
#include "plan/picture/svg_writer.hpp"

enum class LoadMark { Designed, NeedsInductor, NotMatched, NoDesign };

struct ChartLoad {
    const PlanRow* row;
    std::complex<double> impedance;  // ohm, what the tuner is designed for
    LoadMark mark;
    double efficiency_pct;  // true efficiency; not finite when the row has no exact check
};

// The impedance the tuner is designed for: the line's input when there is a line, else the
// load as the results pass bounded it; none for a row that is not designed (not passive).
std::optional<std::complex<double>> designed_impedance(const PlanRow& row);

// Every row that has a design, with its mark: no design (no exact check, or some result
// without a value) before not matched, before needs an inductor, before designed.
std::vector<ChartLoad> chart_loads(const std::vector<PlanRow>& rows);

using BandNames = std::set<std::string, std::less<>>;

// The marks in groups by kind (ids "designed-loads", "inductor-loads", "unmatched-loads",
// "undesigned-loads"), the coloured ones with the lowest efficiency on top, and over those
// the traces of the bands in `measured_bands`. `efficiency_scale` maps onto the colours.
void draw_chart_loads(SvgWriter& svg, const SmithChart& chart, const std::vector<ChartLoad>& loads,
                      const PlotAxis& efficiency_scale, const BandNames& measured_bands);

// One mark of `kind` at `at`, `colour` filling the coloured kinds, for the charts and legends.
void draw_load_mark(SvgWriter& svg, LoadMark kind, SvgPoint at, const std::string& colour,
                    std::string_view tooltip = {});
