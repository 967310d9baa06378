#pragma once
// The left of the sheet, gathered row by row: the plan's loads on Smith charts with their
// colour scales and legend. One large chart; or, where the plan's loads recur on several bands
// (or frequencies given alone), one small chart per band, so that a load that fails on one
// band fails there and nowhere else. A measured file's loads go on the chart of the band
// their frequencies lie in.

#include <array>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/picture/chart_legend.hpp"
#include "plan/picture/chart_loads.hpp"
#include "plan/picture/chart_view.hpp"
#include "plan/picture/distinct_marks.hpp"
#include "plan/picture/reach_cells.hpp"
#include "plan/points/plan_settings.hpp"
#include "plot/plot_frame.hpp"
#include "plot/svg_writer.hpp"

class ChartSketch {
  public:
    ChartSketch(const PlanSettings& settings, BandNames measured_bands);

    void add(const PlanRow& row);
    // Takes the loads of rows that came after these, as if they had been added one by one.
    void add(const ChartSketch& later);
    // Empties it; the memory of its marks serves the loads it takes next.
    void clear();

    // The measured files in the order their first rows came.
    std::vector<std::string> measured_files() const;

    // The charts, their caption, the colour scales and the legend, left of x = 600.
    void draw(SvgWriter& svg) const;

  private:
    // The loads of one band of the plan (or one frequency given alone).
    struct Group {
        std::string label;
        double lowest_mhz;
        double highest_mhz;
        std::size_t designs = 0;
        std::size_t matched = 0;  // by the tuner, with a value for every result
        double worst_colour_pct;  // of the figures its colours show
        DistinctMarks marks;
        std::optional<ReachCells> cells;
    };
    struct File {
        std::string name;
        std::vector<ChartLoad> loads;
    };

    Group& group_of(const PlanRow& row);
    File& file_of(std::string_view name);

    // What each of `charts` shows: its group's marks and cells, and the traces of the
    // measured loads nearest it in frequency.
    std::vector<ChartContents> contents_of(const std::vector<SmithChart>& charts) const;
    void draw_caption(SvgWriter& svg, bool several, LabelSpace& labels) const;
    // Over each small chart in `boxes`, its band and how it went there.
    void draw_titles(SvgWriter& svg, const std::vector<PlotArea>& boxes, LabelSpace& labels) const;
    // What the colours show, in the legend's words.
    std::string figure() const;
    void legend_cells(ChartLegend& legend, const DrawnOnChart& drawn) const;
    void legend_marks(ChartLegend& legend) const;
    void legend_files(ChartLegend& legend) const;
    void legend_notes(ChartLegend& legend, const DrawnOnChart& drawn) const;

    PlanSettings settings_;
    BandNames measured_bands_;
    std::vector<Group> groups_;
    std::vector<DistinctMarks> spare_marks_;  // emptied, for the next groups
    std::map<std::string, std::size_t, std::less<>> group_index_;
    // The band and frequency of the last row and the group it went to: rows come band by
    // band, so most rows find their group without a label made and looked up.
    std::string last_band_;
    double last_mhz_ = std::numeric_limits<double>::quiet_NaN();
    std::size_t last_group_ = 0;
    std::vector<File> files_;
    std::map<std::string, std::size_t, std::less<>> file_index_;
    std::size_t not_passive_ = 0;
    std::array<std::size_t, kLoadMarkKinds> marked_{};  // loads drawn as marks, by kind
    double lowest_colour_pct_;                          // of the figures the colours show
    double highest_colour_pct_;
};
