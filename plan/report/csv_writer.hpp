#pragma once
// A plan as CSV: a header, then one row per point in the order of the plan, every number in
// the shortest form that reads back to the same double, and an empty field for a value that
// cannot be computed. The columns are those of csv_columns() that the plan's settings show.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/design/row_sink.hpp"
#include "plan/points/plan_settings.hpp"
#include "plan/report/csv_columns.hpp"
#include "plan/report/output_file.hpp"

// "ok", or the names of the statuses that apply joined by ';' (see append_status).
std::string status_text(const RowStatus& status);

// A separator and a number, as the rows write them: its shortest form that reads back to the
// same double, nothing for none or a value that is not finite.
void append_csv_number(std::string& line, std::optional<double> value);

// `text` as one CSV field: quoted when it holds a separator, a quote or a line end, quotes
// doubled; a quote mark before a text that begins with =, +, - or @, so that a spreadsheet
// takes it as text and not as a formula.
std::string csv_text_field(std::string_view text);

// The columns a plan of `settings` has, in their order.
class CsvLayout {
  public:
    explicit CsvLayout(const PlanSettings& settings);

    // The names joined by ',', without a line end.
    std::string header() const;
    // Appends a line for each row, ending in "\n", with the columns the header names.
    void append_rows(std::span<const PlanRow> rows, std::string& text) const;

  private:
    std::vector<const CsvColumn*> columns_;
};

// The header and every row, each line ending in "\n".
std::string plan_csv(const std::vector<PlanRow>& rows, const PlanSettings& settings);

// The CSV into `file` as the rows come: the header at once, the rows of each chunk formatted
// on the thread that designed them.
class CsvSink : public TextSink {
  public:
    CsvSink(OutputFile& file, const PlanSettings& settings);
    void format(std::span<const PlanRow> rows, std::string& text) const override;
    void write(std::string_view text) override;

  private:
    OutputFile& file_;
    CsvLayout layout_;
};
