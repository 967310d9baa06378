// The columns of a sizing's CSV.

#include "plan/report/sizing_csv.hpp"

#include <optional>

#include "plan/report/csv_writer.hpp"

namespace {

// Fourteen names in the order append_row writes its fields; the two have to change together.
constexpr const char* kHeader =
    "cmax_pf,lmax_uh,cmin_pf,lmin_uh,worst_true_efficiency_pct,true_v_c1_pk,true_v_c2_pk,"
    "true_i_coil_rms,true_loss_coil_w,band,freq_mhz,load_r,load_x,unserved_points\n";

void append_row(std::string& text, const SizingRequest& request, const TunerSize& size) {
    // The row is built apart from `text`, so that dropping its first character removes this row's
    // leading comma and not the start of the header.
    std::string line;
    append_csv_number(line, size.cmax_pf);
    line.erase(0, 1);  // the first field has no separator before it
    append_csv_number(line, size.lmax_uh);
    append_csv_number(line, request.cmin_pf);
    append_csv_number(line, request.lmin_uh);
    // Without ratings the five figures are passed as nullopt, one call each, so that the row keeps
    // its field count.
    const std::optional<SizeRatings>& r = size.ratings;
    append_csv_number(line, r ? std::optional(r->worst_efficiency_pct) : std::nullopt);
    append_csv_number(line, r ? std::optional(r->v_c1_pk) : std::nullopt);
    append_csv_number(line, r ? std::optional(r->v_c2_pk) : std::nullopt);
    append_csv_number(line, r ? std::optional(r->i_coil_rms) : std::nullopt);
    append_csv_number(line, r ? std::optional(r->loss_coil_w) : std::nullopt);
    const std::optional<PlanPoint>& point = size.binding;
    // The band's comma is written even without a binding point; skipping it would move freq_mhz
    // and all after it one column to the left.
    line += ',';
    if (point) {
        append_csv_text(line, point->band);
    }
    append_csv_number(line, point ? std::optional(point->freq_mhz) : std::nullopt);
    append_csv_number(line, point ? std::optional(point->load.real()) : std::nullopt);
    append_csv_number(line, point ? std::optional(point->load.imag()) : std::nullopt);
    append_csv_number(line, static_cast<double>(size.unserved));
    text += line + "\n";
}

}  // namespace

// With no sizes the result is the header alone.
std::string sizing_csv(const SizingRequest& request, const std::vector<TunerSize>& sizes) {
    std::string text = kHeader;
    for (const TunerSize& size : sizes) {
        append_row(text, request, size);
    }
    return text;
}
