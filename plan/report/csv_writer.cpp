// The CSV columns, in their one order, and the writing of each field.

#include "plan/report/csv_writer.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "plan/design/delivered_power.hpp"
#include "plan/design/design_point.hpp"

namespace {

using Buffer = std::string;

constexpr std::string_view kLeadingColumns = "band,freq_mhz,load_r,load_x";
constexpr std::string_view kLineColumns =
    ",line_in_r,line_in_x,line_loss_db,load_power_w,total_loss_db";
// The units are in the names: v_ volts and i_ amperes, peak (_pk) or rms (_rms).
constexpr std::string_view kDesignColumns =
    ",design_r,a,c1_pf,c2_pf,l_uh,loss_c1_w,loss_c2_w,loss_coil_w,efficiency_pct,loss_db,"
    "v_c1_pk,v_c2_pk,i_in_rms,i_coil_rms,i_out_rms,v_in_rms,v_coil_rms,v_out_rms,phase_deg,"
    "zin_r,zin_x,zout_r,zout_x,status,true_swr,true_efficiency_pct,true_loss_db,true_swr_shown,"
    "true_v_c1_pk,true_v_c2_pk,true_v_coil_rms,true_i_in_rms,true_i_coil_rms,true_i_out_rms,"
    "true_loss_coil_w";
// In tuner mode: the lowest SWR where no setting matches exactly, the ends of the ranges the
// setting sits at, and how far a matched measured point's setting holds: the outermost points
// of its run, and which end of it was cut where the search for it stopped.
constexpr std::string_view kTunerColumns =
    ",closest_swr,at_limits,holds_from_mhz,holds_to_mhz,holds_cut";
constexpr std::string_view kRatingColumns = ",max_power_w,limited_by";

// The design fields from design_r to zout_x that stand before the status; none without a
// design.
constexpr std::size_t kDesignFieldCount = 23;
// The fields from true_v_c1_pk to true_loss_coil_w: what the built network's parts carry.
constexpr std::size_t kCarriedFieldCount = 7;

void put_separator(Buffer& out) {
    out.push_back(',');
}

// fmt's "{}" is the shortest decimal form that reads back to the same double, and written
// plainly up to 1e16 (std::to_chars would give 1e+10 for 10000000000); the format compiled in
// skips reading it at every number.
void put_number(Buffer& out, std::optional<double> value) {
    put_separator(out);
    if (value && std::isfinite(*value)) {
        char digits[32];
        out.append(digits, fmt::format_to(digits, FMT_COMPILE("{}"), *value));
    }
}

// Quoted when it holds a separator, a quote or a line end (a file's name may), quotes doubled.
void put_text(Buffer& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out.push_back('"');
    for (const char c : text) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace

std::string csv_text_field(std::string_view text) {
    std::string field;
    put_text(field, text);
    return field;
}

namespace {

void put_status(Buffer& out, const RowStatus& status) {
    const std::array<std::pair<bool, std::string_view>, 7> names{{
        {status.negative_c, "negative_c"},
        {status.mismatched, "mismatched"},
        {status.low_efficiency, "low_efficiency"},
        {status.not_matched, "not_matched"},
        {status.no_design, "no_design"},
        {status.not_passive, "not_passive"},
        {status.over_rating, "over_rating"},
    }};
    bool any = false;
    for (const auto& [applies, name] : names) {
        if (applies) {
            if (any) {
                out += ';';
            }
            out += name;
            any = true;
        }
    }
    if (!any) {
        out += "ok";
    }
}

void put_design(Buffer& out, const DesignState& d) {
    // The power budget of a design without a real input current is left empty, even where its
    // arithmetic comes out finite.
    const bool budget = has_power_budget(d);
    const auto budget_value = [budget](double value) {
        return budget ? std::optional(value) : std::nullopt;
    };
    const std::array<std::optional<double>, kDesignFieldCount> fields{
        d.RIN,
        d.A,
        d.C1,
        d.C2,
        d.L,
        budget_value(d.WC1),
        budget_value(d.WC2),
        budget_value(d.WL),
        budget_value(d.EFF),
        budget_value(total_loss_db(d)),
        budget_value(d.V1),
        budget_value(d.V2),
        budget_value(d.IIN),
        budget_value(d.ICOIL),
        budget_value(d.IOUT),
        budget_value(d.VIN),
        budget_value(d.VCOIL),
        budget_value(d.VOUT),
        d.AN,
        d.RS3,
        d.XS3,
        d.RS4,
        d.XS4,
    };
    for (const std::optional<double>& field : fields) {
        put_number(out, field);
    }
}

void put_held_run(Buffer& out, const std::optional<HeldRun>& run) {
    put_number(out, run ? std::optional(run->from_mhz) : std::nullopt);
    put_number(out, run ? std::optional(run->to_mhz) : std::nullopt);
    put_separator(out);
    if (run) {
        out += cut_text(*run);
    }
}

// The most power the row's parts stand and what sets it; the Q of its coil and capacitors
// where they grow with the frequency.
void put_extras(Buffer& out, const PlanRow& row, const CsvExtras& extras) {
    if (extras.rating) {
        put_number(out, row.rating ? std::optional(row.rating->max_power_w) : std::nullopt);
        put_separator(out);
        if (row.rating) {
            out += rated_figure_name(row.rating->limited_by);
        }
    }
    const std::optional<DesignState>& d = row.design;
    if (extras.coil_q) {
        put_number(out, d ? std::optional(d->QL) : std::nullopt);
    }
    if (extras.capacitor_q) {
        put_number(out, d ? std::optional(d->QC) : std::nullopt);
    }
}

void put_row(Buffer& out, const PlanRow& row, bool with_line, bool with_tuner,
             const CsvExtras& extras) {
    put_text(out, row.point.band);
    put_number(out, row.point.freq_mhz);
    put_number(out, row.point.load.real());
    put_number(out, row.point.load.imag());
    if (with_line) {
        const std::optional<LineTransform>& line = row.line;
        put_number(out, line ? std::optional(line->input_impedance.real()) : std::nullopt);
        put_number(out, line ? std::optional(line->input_impedance.imag()) : std::nullopt);
        put_number(out, line ? std::optional(line->loss_db) : std::nullopt);
        const std::optional<DeliveredPower> delivered = delivered_power(row);
        put_number(out, delivered ? std::optional(delivered->load_power_w) : std::nullopt);
        put_number(out, delivered ? std::optional(delivered->total_loss_db) : std::nullopt);
    }
    if (row.design) {
        put_design(out, *row.design);
    } else {
        for (std::size_t i = 0; i < kDesignFieldCount; ++i) {
            put_separator(out);
        }
    }
    put_separator(out);
    put_status(out, row.status);
    const std::optional<ExactCheck>& check = row.check;
    put_number(out, check ? std::optional(check->design.swr) : std::nullopt);
    put_number(out, check ? std::optional(check->design.efficiency_pct) : std::nullopt);
    put_number(out, check ? std::optional(efficiency_loss_db(check->design.efficiency_pct))
                          : std::nullopt);
    put_number(out, check ? std::optional(check->swr_shown) : std::nullopt);
    // What the built network's parts carry: the figures the summary rates them by.
    if (check) {
        const PartStresses& s = check->stresses;
        for (const double value : {s.V1, s.V2, s.VCOIL, s.IIN, s.ICOIL, s.IOUT, s.WL}) {
            put_number(out, value);
        }
    } else {
        for (std::size_t i = 0; i < kCarriedFieldCount; ++i) {
            put_separator(out);
        }
    }
    if (with_tuner) {
        // The lowest SWR the tuner reaches, for a point it does not match exactly.
        const bool closest = row.tuner && !row.tuner->exact && check;
        put_number(out, closest ? std::optional(check->design.swr) : std::nullopt);
        put_separator(out);
        if (row.tuner) {
            out += range_ends_text(row.tuner->at_limits);
        }
        put_held_run(out, row.holds);
    }
    put_extras(out, row, extras);
    out.push_back('\n');
}

}  // namespace

std::string_view cut_text(const HeldRun& run) {
    if (run.cut_below) {
        return run.cut_above ? "both" : "below";
    }
    return run.cut_above ? "above" : "";
}

void append_csv_number(std::string& line, std::optional<double> value) {
    put_number(line, value);
}

void append_csv_text(std::string& line, std::string_view text) {
    put_text(line, text);
}

std::string status_text(const RowStatus& status) {
    std::string text;
    put_status(text, status);
    return text;
}

CsvExtras csv_extras(const PlanSettings& settings) {
    return {settings.rating.has_value(), settings.ql_at_mhz.has_value(),
            settings.qc_at_mhz.has_value()};
}

std::string csv_header(bool with_line, bool with_tuner, const CsvExtras& extras) {
    std::string header(kLeadingColumns);
    if (with_line) {
        header += kLineColumns;
    }
    header += kDesignColumns;
    if (with_tuner) {
        header += kTunerColumns;
    }
    if (extras.rating) {
        header += kRatingColumns;
    }
    if (extras.coil_q) {
        header += ",coil_q";
    }
    if (extras.capacitor_q) {
        header += ",capacitor_q";
    }
    return header;
}

void append_csv_rows(std::span<const PlanRow> rows, bool with_line, bool with_tuner,
                     std::string& text, const CsvExtras& extras) {
    for (const PlanRow& row : rows) {
        put_row(text, row, with_line, with_tuner, extras);
    }
}

std::string plan_csv(const std::vector<PlanRow>& rows, bool with_line, bool with_tuner,
                     const CsvExtras& extras) {
    std::string text = csv_header(with_line, with_tuner, extras) + "\n";
    append_csv_rows(rows, with_line, with_tuner, text, extras);
    return text;
}

CsvSink::CsvSink(OutputFile& file, bool with_line, bool with_tuner, const CsvExtras& extras)
    : file_(file), with_line_(with_line), with_tuner_(with_tuner), extras_(extras) {
    file_.write(csv_header(with_line_, with_tuner_, extras_) + "\n");
}

void CsvSink::format(std::span<const PlanRow> rows, std::string& text) const {
    append_csv_rows(rows, with_line_, with_tuner_, text, extras_);
}

void CsvSink::write(std::string_view text) {
    file_.write(text);
}
