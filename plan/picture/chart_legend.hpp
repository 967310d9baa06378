#pragma once
// The legend under the charts, row by row down from its top: a swatch, a mark or a sample line
// with its text, the longest of its texts that fits left of the plots; then notes in smaller,
// lighter type.

#include <initializer_list>
#include <string>

#include "plan/picture/chart_loads.hpp"
#include "plan/picture/filled_cells.hpp"
#include "plot/svg_writer.hpp"

class ChartLegend {
  public:
    // Rows from `left` up to `right`, the first with its baseline at `top`.
    ChartLegend(SvgWriter& svg, double left, double right, double top);

    // A square of `fill`, hatched as `hatches` say, as a cell of the chart looks.
    void swatch_row(const std::string& fill, std::initializer_list<Hatch> hatches,
                    std::initializer_list<std::string> texts);
    // A load's mark of `kind`, filled with `fill` where its kind is filled.
    void mark_row(LoadMark kind, const std::string& fill, const std::string& text);
    // A short slanted line drawn with `style` (its stroke and dashes), as a trace looks.
    void line_row(SvgAttributes style, std::initializer_list<std::string> texts);

    // After the rows, a line of the notes.
    void note(const std::string& text);
    // Closes the legend's groups; nothing is drawn after.
    void finish();

  private:
    void row_text(std::initializer_list<std::string> texts);

    SvgWriter& svg_;
    double left_;
    double right_;
    double baseline_;
    bool in_notes_ = false;
};
