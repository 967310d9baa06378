#pragma once
// The picture of a plan: one self-contained SVG sheet with the plan's parameters in its
// title, the designed loads on a Smith chart coloured by true efficiency, the parts against
// frequency, and the voltages and current the parts must stand against frequency.

#include <span>
#include <string>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/design/row_sink.hpp"
#include "plan/picture/chart_loads.hpp"
#include "plan/points/plan_settings.hpp"

// The SVG document of `rows` designed with `settings`. The loads of a band named in
// `measured_bands` (a Touchstone file's points) are joined on the chart in frequency order.
// Rows that are not passive are counted, not drawn; a value without a number is left out of
// the curves. The text is complete: writing it to a file is the caller's.
std::string plan_svg(const std::vector<PlanRow>& rows, const PlanSettings& settings,
                     const BandNames& measured_bands = {});

// The picture drawn from the rows as they come: it keeps the rows it is given, so that the
// sheet is drawn once all are in.
class PictureSketch : public RowSink {
  public:
    explicit PictureSketch(const PlanSettings& settings, BandNames measured_bands = {});
    void take(std::span<const PlanRow> rows) override;
    // The SVG of the rows taken so far, as plan_svg draws it.
    std::string svg() const;

  private:
    PlanSettings settings_;
    BandNames measured_bands_;
    std::vector<PlanRow> rows_;
};
