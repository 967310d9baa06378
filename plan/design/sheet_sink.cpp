// Rows gathered stretch by stretch, each stretch's sheet made where the next one begins.

#include "plan/design/sheet_sink.hpp"

#include <utility>

#include "plan/points/points.hpp"

SheetSink::SheetSink(const PlanSettings& settings, Take take)
    : settings_(settings), take_(std::move(take)) {}

void SheetSink::take(std::span<const PlanRow> rows) {
    for (const PlanRow& row : rows) {
        if (!stretch_.empty() && !continues_stretch(stretch_.back().point, row.point)) {
            end_stretch();
        }
        stretch_.push_back(row);
    }
}

void SheetSink::finish() {
    if (!stretch_.empty()) {
        end_stretch();
    }
}

void SheetSink::end_stretch() {
    take_(settings_sheet(settings_, stretch_), stretch_);
    stretch_.clear();
}
