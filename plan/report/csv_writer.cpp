// The writing of each field of the CSV's columns.

#include "plan/report/csv_writer.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <cmath>
#include <optional>

namespace {

// fmt's "{}" is the shortest decimal form that reads back to the same double, and written
// plainly up to 1e16 (std::to_chars would give 1e+10 for 10000000000); the format compiled in
// skips reading it at every number.
void put_number(std::string& out, std::optional<double> value) {
    // None, NaN and infinity append nothing, so the separators around them leave an empty field,
    // as in "1.5,,2".
    if (value && std::isfinite(*value)) {
        // The longest such form, as in -2.2250738585072014e-308, takes 24 characters, so 32 hold
        // any double; no terminator is written, for the append goes by the end pointer.
        char digits[32];
        out.append(digits, fmt::format_to(digits, FMT_COMPILE("{}"), *value));
    }
}

}  // namespace

void append_csv_number(std::string& line, std::optional<double> value) {
    line.push_back(',');
    put_number(line, value);
}

std::string csv_text_field(std::string_view text) {
    std::string field;
    append_csv_text(field, text);
    return field;
}

std::string status_text(const RowStatus& status) {
    std::string text;
    append_status(status, text);
    return text;
}

CsvLayout::CsvLayout(const PlanSettings& settings) {
    for (const CsvColumn& column : csv_columns()) {
        // The layout keeps pointers into the table of csv_columns(), so that table must outlive
        // it.
        if (!column.shown || column.shown(settings)) {
            columns_.push_back(&column);
        }
    }
}

std::string CsvLayout::header() const {
    std::string header;
    for (const CsvColumn* column : columns_) {
        if (!header.empty()) {
            header += ',';
        }
        header += column->name;
    }
    return header;
}

void CsvLayout::append_rows(std::span<const PlanRow> rows, std::string& text) const {
    for (const PlanRow& row : rows) {
        // A flag and not a test for empty text, since `text` may already hold the header or
        // earlier rows.
        bool first = true;
        for (const CsvColumn* column : columns_) {
            if (!first) {
                text.push_back(',');
            }
            first = false;
            // `text` wins where a column has both; one without it must set `number`, which is
            // called unchecked.
            if (column->text) {
                column->text(row, text);
            } else {
                put_number(text, column->number(row));
            }
        }
        text.push_back('\n');
    }
}

std::string plan_csv(const std::vector<PlanRow>& rows, const PlanSettings& settings) {
    const CsvLayout layout(settings);
    std::string text = layout.header() + "\n";
    layout.append_rows(rows, text);
    return text;
}

// Only a reference to `file` is kept, so it must outlive the sink. Writing the header here puts it
// before any rows.
CsvSink::CsvSink(OutputFile& file, const PlanSettings& settings) : file_(file), layout_(settings) {
    file_.write(layout_.header() + "\n");
}

void CsvSink::format(std::span<const PlanRow> rows, std::string& text) const {
    layout_.append_rows(rows, text);
}

// Chunks land in the order of the calls, so the caller must pass them in the plan's order.
void CsvSink::write(std::string_view text) {
    file_.write(text);
}
