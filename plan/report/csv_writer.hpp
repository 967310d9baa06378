#pragma once
// A plan as CSV: a header, then one row per point in the order of the plan, every number in
// the shortest form that reads back to the same double, and an empty field for a value that
// cannot be computed.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/design/row_sink.hpp"
#include "plan/report/output_file.hpp"

// "ok", or the names of the statuses that apply joined by ';', in the order
// negative_c, mismatched, low_efficiency, not_matched, no_design, not_passive.
std::string status_text(const RowStatus& status);

// `text` as one CSV field: quoted when it holds a separator, a quote or a line end, quotes
// doubled.
std::string csv_text_field(std::string_view text);

// Which ends of a run were cut where its search stopped: "below", "above", "both" or "".
std::string_view cut_text(const HeldRun& run);

// The header line, with the feed line's five columns after load_x when `with_line`, and in
// tuner mode (`with_tuner`) closest_swr, at_limits, holds_from_mhz, holds_to_mhz and holds_cut
// at the end.
std::string csv_header(bool with_line, bool with_tuner = false);

// Appends a line for each row, ending in "\n", with the columns the header names.
void append_csv_rows(std::span<const PlanRow> rows, bool with_line, bool with_tuner,
                     std::string& text);

// The header and every row, each line ending in "\n".
std::string plan_csv(const std::vector<PlanRow>& rows, bool with_line, bool with_tuner = false);

// The CSV into `file` as the rows come: the header at once, the rows of each chunk formatted
// on the thread that designed them.
class CsvSink : public TextSink {
  public:
    CsvSink(OutputFile& file, bool with_line, bool with_tuner);
    void format(std::span<const PlanRow> rows, std::string& text) const override;
    void write(std::string_view text) override;

  private:
    OutputFile& file_;
    bool with_line_;
    bool with_tuner_;
};
