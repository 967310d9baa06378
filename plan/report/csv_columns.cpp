// The table of the CSV's columns and the value each takes of a row.

#include "plan/report/csv_columns.hpp"

#include <array>
#include <utility>

#include "plan/design/delivered_power.hpp"

namespace {

using Number = std::optional<double>;

bool with_line(const PlanSettings& settings) {
    return settings.line.has_value();
}

bool with_tuner(const PlanSettings& settings) {
    return settings.tuner.has_value();
}

bool with_rating(const PlanSettings& settings) {
    return settings.rating.has_value();
}

// A coil or capacitor Q that grows with the frequency.
bool with_coil_q(const PlanSettings& settings) {
    return settings.ql_at_mhz.has_value();
}

bool with_capacitor_q(const PlanSettings& settings) {
    return settings.qc_at_mhz.has_value();
}

void put_band(const PlanRow& row, std::string& out) {
    append_csv_text(out, row.point.band);
}

void put_status(const PlanRow& row, std::string& out) {
    append_status(row.status, out);
}

// A figure of what `owner` points to; none where it points to nothing.
template <typename Owner>
Number of(const Owner* owner, double Owner::*figure) {
    return owner ? Number(owner->*figure) : std::nullopt;
}

// A figure of what `owner` points to that may have been left out.
template <typename Owner>
Number of(const Owner* owner, Number Owner::*figure) {
    return owner ? owner->*figure : std::nullopt;
}

// The resistance and the reactance of an impedance of what `owner` points to.
template <typename Owner>
Number re(const Owner* owner, std::complex<double> Owner::*impedance) {
    return owner ? Number((owner->*impedance).real()) : std::nullopt;
}

template <typename Owner>
Number im(const Owner* owner, std::complex<double> Owner::*impedance) {
    return owner ? Number((owner->*impedance).imag()) : std::nullopt;
}

const LineTransform* line_of(const PlanRow& row) {
    return row.line ? &*row.line : nullptr;
}

// The method's efficiency and loss are shown with its budget alone: none without a real input
// current, and none for a tuner's setting, which the method did not design.
const MethodDesign* with_budget(const PlanRow& row) {
    const MethodDesign* method = row.method();
    return method && method->budget ? method : nullptr;
}

Number method_efficiency_pct(const PlanRow& row) {
    return of(with_budget(row), &MethodDesign::efficiency_pct);
}

Number method_loss_db(const PlanRow& row) {
    const MethodDesign* method = with_budget(row);
    return method ? Number(total_loss_db(method->efficiency_pct)) : std::nullopt;
}

// What the built network's parts carry.
const PowerBudget* carried(const PlanRow& row) {
    const ExactCheck* check = row.check();
    return check ? &check->stresses : nullptr;
}

// The method's budget; a tuner's setting shows here what its built network's parts carry.
const PowerBudget* shown_budget(const PlanRow& row) {
    if (const MethodDesign* method = row.method()) {
        return method->budget ? &*method->budget : nullptr;
    }
    return carried(row);
}

// The exact check's figures of the built network.
const ExactAnalysis* built(const PlanRow& row) {
    const ExactCheck* check = row.check();
    return check ? &check->design : nullptr;
}

Number true_loss_db(const PlanRow& row) {
    const ExactAnalysis* analysis = built(row);
    return analysis ? Number(efficiency_loss_db(analysis->efficiency_pct)) : std::nullopt;
}

// The lowest SWR the tuner reaches, for a point it does not match exactly.
Number closest_swr(const PlanRow& row) {
    const TunerOutcome* tuner = row.tuner();
    return of(tuner && !tuner->exact ? built(row) : nullptr, &ExactAnalysis::swr);
}

// The ends of the part ranges a tuner's setting sits at.
void put_at_limits(const PlanRow& row, std::string& out) {
    if (const TunerOutcome* tuner = row.tuner()) {
        out += range_ends_text(tuner->at_limits);
    }
}

// Which end of a setting's run was cut where the search for it stopped.
void put_holds_cut(const PlanRow& row, std::string& out) {
    if (const HeldRun* run = row.holds()) {
        out += cut_text(*run);
    }
}

// The part and figure that limit the power a row's parts stand.
void put_limited_by(const PlanRow& row, std::string& out) {
    if (row.rating) {
        out += rated_figure_name(row.rating->limited_by);
    }
}

const PowerRating* rating_of(const PlanRow& row) {
    return row.rating ? &*row.rating : nullptr;
}

// The resistance the network was designed for: the method's after its bounds, a tuner's the
// load's as it is.
Number design_r(const PlanRow& row) {
    if (const MethodDesign* method = row.method()) {
        return method->designed_load_ohm.real();
    }
    return re(row.ends(), &TeeEnds::load_ohm);
}

Number delivered(const PlanRow& row, double DeliveredPower::*figure) {
    const std::optional<DeliveredPower> power = delivered_power(row);
    return power ? Number((*power).*figure) : std::nullopt;
}

using Row = const PlanRow&;
using B = PowerBudget;
constexpr bool (*always)(const PlanSettings&) = nullptr;

// The units are in the names: v_ volts and i_ amperes, peak (_pk) or rms (_rms). From design_r
// to zout_x the design method's figures, from true_swr on the built network's.
constexpr auto kColumns = std::to_array<CsvColumn>({
    {.name = "band", .text = put_band},
    {"freq_mhz", always, [](Row r) -> Number { return r.point.freq_mhz; }},
    {"load_r", always, [](Row r) -> Number { return r.point.load.real(); }},
    {"load_x", always, [](Row r) -> Number { return r.point.load.imag(); }},
    {"line_in_r", with_line, [](Row r) { return re(line_of(r), &LineTransform::input_impedance); }},
    {"line_in_x", with_line, [](Row r) { return im(line_of(r), &LineTransform::input_impedance); }},
    {"line_loss_db", with_line, [](Row r) { return of(line_of(r), &LineTransform::loss_db); }},
    {"load_power_w", with_line, [](Row r) { return delivered(r, &DeliveredPower::load_power_w); }},
    {"total_loss_db", with_line,
     [](Row r) { return delivered(r, &DeliveredPower::total_loss_db); }},
    {"design_r", always, design_r},
    {"a", always, [](Row r) { return of(r.method(), &MethodDesign::a); }},
    {"c1_pf", always, [](Row r) { return of(r.network(), &TeeNetwork::c1_pf); }},
    {"c2_pf", always, [](Row r) { return of(r.network(), &TeeNetwork::c2_pf); }},
    {"l_uh", always, [](Row r) { return of(r.network(), &TeeNetwork::l_uh); }},
    {"loss_c1_w", always, [](Row r) { return of(shown_budget(r), &B::loss_c1_w); }},
    {"loss_c2_w", always, [](Row r) { return of(shown_budget(r), &B::loss_c2_w); }},
    {"loss_coil_w", always, [](Row r) { return of(shown_budget(r), &B::loss_coil_w); }},
    {"efficiency_pct", always, method_efficiency_pct},
    {"loss_db", always, method_loss_db},
    {"v_c1_pk", always, [](Row r) { return of(shown_budget(r), &B::v_c1_pk_v); }},
    {"v_c2_pk", always, [](Row r) { return of(shown_budget(r), &B::v_c2_pk_v); }},
    {"i_in_rms", always, [](Row r) { return of(shown_budget(r), &B::i_in_rms_a); }},
    {"i_coil_rms", always, [](Row r) { return of(shown_budget(r), &B::i_coil_rms_a); }},
    {"i_out_rms", always, [](Row r) { return of(shown_budget(r), &B::i_out_rms_a); }},
    {"v_in_rms", always, [](Row r) { return of(shown_budget(r), &B::v_in_rms_v); }},
    {"v_coil_rms", always, [](Row r) { return of(shown_budget(r), &B::v_coil_rms_v); }},
    {"v_out_rms", always, [](Row r) { return of(shown_budget(r), &B::v_out_rms_v); }},
    {"phase_deg", always, [](Row r) { return of(r.method(), &MethodDesign::phase_deg); }},
    {"zin_r", always, [](Row r) { return re(r.method(), &MethodDesign::input_image_ohm); }},
    {"zin_x", always, [](Row r) { return im(r.method(), &MethodDesign::input_image_ohm); }},
    {"zout_r", always, [](Row r) { return re(r.method(), &MethodDesign::output_image_ohm); }},
    {"zout_x", always, [](Row r) { return im(r.method(), &MethodDesign::output_image_ohm); }},
    {.name = "status", .text = put_status},
    {"true_swr", always, [](Row r) { return of(built(r), &ExactAnalysis::swr); }},
    {"true_efficiency_pct", always,
     [](Row r) { return of(built(r), &ExactAnalysis::efficiency_pct); }},
    {"true_loss_db", always, true_loss_db},
    {"true_swr_shown", always, [](Row r) { return of(r.check(), &ExactCheck::swr_shown); }},
    {"true_v_c1_pk", always, [](Row r) { return of(carried(r), &B::v_c1_pk_v); }},
    {"true_v_c2_pk", always, [](Row r) { return of(carried(r), &B::v_c2_pk_v); }},
    {"true_v_coil_rms", always, [](Row r) { return of(carried(r), &B::v_coil_rms_v); }},
    {"true_i_in_rms", always, [](Row r) { return of(carried(r), &B::i_in_rms_a); }},
    {"true_i_coil_rms", always, [](Row r) { return of(carried(r), &B::i_coil_rms_a); }},
    {"true_i_out_rms", always, [](Row r) { return of(carried(r), &B::i_out_rms_a); }},
    {"true_loss_coil_w", always, [](Row r) { return of(carried(r), &B::loss_coil_w); }},
    {"closest_swr", with_tuner, closest_swr},
    {.name = "at_limits", .shown = with_tuner, .text = put_at_limits},
    // How far a matched measured point's setting holds: the outermost points of its run.
    {"holds_from_mhz", with_tuner, [](Row r) { return of(r.holds(), &HeldRun::from_mhz); }},
    {"holds_to_mhz", with_tuner, [](Row r) { return of(r.holds(), &HeldRun::to_mhz); }},
    {.name = "holds_cut", .shown = with_tuner, .text = put_holds_cut},
    // The most power the row's parts stand and what sets it; the Q of its coil and capacitors
    // where they grow with the frequency.
    {"max_power_w", with_rating, [](Row r) { return of(rating_of(r), &PowerRating::max_power_w); }},
    {.name = "limited_by", .shown = with_rating, .text = put_limited_by},
    {"coil_q", with_coil_q, [](Row r) { return of(r.ends(), &TeeEnds::coil_q); }},
    {"capacitor_q", with_capacitor_q, [](Row r) { return of(r.ends(), &TeeEnds::capacitor_q); }},
});

}  // namespace

std::span<const CsvColumn> csv_columns() {
    return kColumns;
}

void append_csv_text(std::string& out, std::string_view text) {
    // A text that begins as a formula does (=, +, - or @: a file named "=HYPERLINK(...)") gets
    // a quote mark before it, as spreadsheet programs take a text that is no formula.
    const bool formula =
        !text.empty() && std::string_view("=+-@").find(text[0]) != std::string_view::npos;
    const std::string_view mark = formula ? "'" : "";
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(mark).append(text);
        return;
    }
    out.push_back('"');
    out.append(mark);
    for (const char c : text) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

void append_status(const RowStatus& status, std::string& out) {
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
