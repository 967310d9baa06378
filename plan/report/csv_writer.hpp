#pragma once
// A plan as CSV: a header, then one row per point in the order of the plan, every number in
// the shortest form that reads back to the same double, and an empty field for a value that
// cannot be computed.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plan/design/plan_row.hpp"
#include "plan/design/row_sink.hpp"
#include "plan/points/plan_settings.hpp"
#include "plan/report/output_file.hpp"

// A separator and a number, as the rows write them: its shortest form that reads back to the
// same double, nothing for none or a value that is not finite.
void append_csv_number(std::string& line, std::optional<double> value);
// A text field, quoted where it holds a separator, a quote or a line end.
void append_csv_text(std::string& line, std::string_view text);

// "ok", or the names of the statuses that apply joined by ';', in the order
// negative_c, mismatched, low_efficiency, not_matched, no_design, not_passive, over_rating.
std::string status_text(const RowStatus& status);

// `text` as one CSV field: quoted when it holds a separator, a quote or a line end, quotes
// doubled.
std::string csv_text_field(std::string_view text);

// Which ends of a run were cut where its search stopped: "below", "above", "both" or "".
std::string_view cut_text(const HeldRun& run);

// The columns after the last that some plans add, in this order: with ratings max_power_w and
// limited_by, with a coil Q that grows with the frequency coil_q, with such a capacitor Q
// capacitor_q.
struct CsvExtras {
    bool rating = false;
    bool coil_q = false;
    bool capacitor_q = false;
};

// The extra columns the settings call for.
CsvExtras csv_extras(const PlanSettings& settings);

// The header line, with the feed line's five columns after load_x when `with_line`, in tuner
// mode (`with_tuner`) closest_swr, at_limits, holds_from_mhz, holds_to_mhz and holds_cut after the
// carried figures, then the extras.
std::string csv_header(bool with_line, bool with_tuner = false, const CsvExtras& extras = {});

// Appends a line for each row, ending in "\n", with the columns the header names.
void append_csv_rows(std::span<const PlanRow> rows, bool with_line, bool with_tuner,
                     std::string& text, const CsvExtras& extras = {});

// The header and every row, each line ending in "\n".
std::string plan_csv(const std::vector<PlanRow>& rows, bool with_line, bool with_tuner = false,
                     const CsvExtras& extras = {});

// The CSV into `file` as the rows come: the header at once, the rows of each chunk formatted
// on the thread that designed them.
class CsvSink : public TextSink {
  public:
    CsvSink(OutputFile& file, bool with_line, bool with_tuner, const CsvExtras& extras = {});
    void format(std::span<const PlanRow> rows, std::string& text) const override;
    void write(std::string_view text) override;

  private:
    OutputFile& file_;
    bool with_line_;
    bool with_tuner_;
    CsvExtras extras_;
};
