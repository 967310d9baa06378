#pragma once
// The frame of an x-y plot on the picture: where its area lies, how values map into it, and
// the drawing of its grid, ticks, tick labels and axis titles, labels never overlapping.

#include <string_view>

#include "plot/plot_axis.hpp"
#include "plot/svg_writer.hpp"

struct PlotArea {
    double left;
    double top;
    double width;
    double height;
};

inline constexpr double kTickFontSize = 11;
inline constexpr double kTickLength = 4;
inline constexpr double kAxisTitleFontSize = 12;

class PlotFrame {
  public:
    PlotFrame(PlotArea area, PlotAxis x_axis, PlotAxis y_axis);

    const PlotArea& area() const { return area_; }
    const PlotAxis& x_axis() const { return x_axis_; }
    const PlotAxis& y_axis() const { return y_axis_; }
    double x_at(double x) const;
    double y_at(double y) const;
    SvgPoint at(double x, double y) const { return {x_at(x), y_at(y)}; }

    // The grid lines, the border, the ticks with their labels (a label that would touch one
    // already placed is left out, the lower ranks placed first) and the two axis titles, the x
    // title `x_title_drop` px lower than usual to leave room under the tick labels.
    void draw(SvgWriter& svg, std::string_view x_title, std::string_view y_title,
              double x_title_drop = 0) const;

  private:
    PlotArea area_;
    PlotAxis x_axis_;
    PlotAxis y_axis_;
};
