#pragma once
// The CSV's columns, once: each with its name (which ends in its unit), the field it writes
// for a row, and the plans it is shown in. Columns never move: a new one goes after the last,
// for scripts pick columns by number.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "plan/design/plan_row.hpp"
#include "plan/points/plan_settings.hpp"

struct CsvColumn {
    std::string_view name;
    // Whether a plan of `settings` has the column; null for every plan.
    bool (*shown)(const PlanSettings& settings) = nullptr;
    // The field of a row: a number (an empty field where it has none or it is not finite), or,
    // for the columns of text, the text itself appended to the line.
    std::optional<double> (*number)(const PlanRow& row) = nullptr;
    void (*text)(const PlanRow& row, std::string& line) = nullptr;
};

// Every column, in its order.
std::span<const CsvColumn> csv_columns();

// `text` as one CSV field, appended: quoted when it holds a separator, a quote or a line end
// (a file's name may), quotes doubled; a quote mark before a text that begins with =, +, - or
// @, so that a spreadsheet takes it as text and not as a formula.
void append_csv_text(std::string& line, std::string_view text);

// "ok", or the names of the statuses that apply joined by ';', in the order
// negative_c, mismatched, low_efficiency, not_matched, no_design, not_passive, over_rating;
// appended.
void append_status(const RowStatus& status, std::string& text);
