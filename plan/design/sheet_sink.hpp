#pragma once
// The settings sheet as a mode over the plan's stream: the tuner-mode rows of one stretch of a
// measured file are kept until the stretch ends, its sheet made and handed on with them, and
// they are let go: one stretch's loads are held at a time.

#include <functional>
#include <span>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/design/row_sink.hpp"
#include "plan/design/settings_sheet.hpp"
#include "plan/points/plan_settings.hpp"

class SheetSink : public RowSink {
  public:
    // What takes each stretch's sheet, with the rows it was made from, in the plan's order.
    using Take = std::function<void(const SettingsSheet&, std::span<const PlanRow>)>;

    SheetSink(const PlanSettings& settings, Take take);

    // The rows must all be of measured points.
    void take(std::span<const PlanRow> rows) override;
    // Makes the sheet of the last stretch; once every row has been taken.
    void finish();

  private:
    void end_stretch();

    const PlanSettings& settings_;
    Take take_;
    std::vector<PlanRow> stretch_;
};
