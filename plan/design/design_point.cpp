// A results pass for one point, its exact check and its statuses.

#include "plan/design/design_point.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/parameters.hpp"

namespace {

// A Q at `mhz`, moved into the limits the prompts take it within.
double quality_within(Parameter parameter, double q, std::optional<double> at_mhz, double mhz) {
    return parameter_spec(parameter).prompt.clamped(quality_at(q, at_mhz, mhz));
}

// Whether the method's `faults` leave its network without a value: any but a power of 0 or
// below, which leaves only its budget and its own efficiency without one.
bool without_network(const FaultSet& faults) {
    for (const Fault fault : {Fault::ZeroFrequency, Fault::CapacitorLimitNotMet,
                              Fault::InputResistanceNotPositive, Fault::NonFiniteResult}) {
        if (faults.has(fault)) {
            return true;
        }
    }
    return false;
}

}  // namespace

ExactCheck check_row(const TeeEnds& ends, const TeeNetwork& network, const PlanSettings& settings) {
    ExactCheck check = check_exactly(
        ends, network, settings.figures.swr_as_shown ? ShownParts::Checked : ShownParts::LeftOut);
    if (!(ends.power_w > 0)) {
        constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
        check.stresses = {kNone, kNone, kNone, kNone, kNone, kNone,
                          kNone, kNone, kNone, kNone, kNone};
    }
    return check;
}

DesignState bounded_parameters(const PlanSettings& settings, double freq_mhz,
                               std::complex<double> load, double a, double cmax) {
    DesignState design{
        .F = freq_mhz,
        .RG = settings.rg,
        .RIN = load.real(),
        .XIN = load.imag(),
        .AA = a,
        .QL = quality_within(Parameter::QL, settings.ql, settings.ql_at_mhz, freq_mhz),
        .QC = quality_within(Parameter::QC, settings.qc, settings.qc_at_mhz, freq_mhz),
        .CMAX = cmax,
        .WATTS = settings.power,
        // The plan writes the method's budget to within 1e-12 of the screen's figures.
        .budget_arithmetic = BudgetArithmetic::DoubleWhereOrdinary,
        .phase_figures =
            settings.figures.method_phase ? PhaseFigures::Computed : PhaseFigures::LeftOut};
    design.apply_bounds();
    return design;
}

DesignState results_pass(const PlanSettings& settings, double freq_mhz, std::complex<double> load,
                         double a, double cmax) {
    DesignState design = bounded_parameters(settings, freq_mhz, load, a, cmax);
    design.calculate();
    return design;
}

void rate_row(PlanRow& row, const PlanSettings& settings) {
    // A row without a design (no_design, not_passive) has nothing to rate, even where some of
    // its figures come out as numbers.
    if (row.check() && !row.status.no_design && settings.power > 0) {
        row.rating = rated_power(settings, row.check()->stresses);
    }
    row.status.over_rating = row.rating && row.rating->max_power_w < settings.power;
}

RowStatus design_status(const TeeNetwork& network, bool no_design, const ExactCheck& check,
                        const PlanSettings& settings) {
    RowStatus status;
    // As the screen's warning: a capacitor of exactly zero or one that is not a number is none.
    status.negative_c = network.c1_pf < 0 || network.c2_pf < 0;
    status.no_design = no_design;
    // The method's figures can promise a match and an efficiency that the built network does
    // not give (for a load of very high Q, or an arm that needs an inductor), so the network is
    // judged by its exact analysis. A figure that has no value is no match and no efficiency
    // either, unless the design itself has none, which no_design already says.
    const auto fails = [&status](double value, bool beyond_limit) {
        return std::isnan(value) ? !status.no_design : beyond_limit;
    };
    const ExactAnalysis& built = check.design;
    status.mismatched = fails(built.swr, built.swr > settings.max_swr);
    status.low_efficiency =
        fails(built.efficiency_pct, built.efficiency_pct < settings.min_efficiency_pct);
    return status;
}

std::complex<double> designed_load(const PlanPoint& point,
                                   const std::optional<LineTransform>& line) {
    return line ? line->input_impedance : point.load;
}

PlanRow design_point(const PlanSettings& settings, const PlanPoint& point,
                     std::optional<LineTransform> line) {
    const std::complex<double> load = designed_load(point, line);
    const DesignState state =
        results_pass(settings, point.freq_mhz, load, settings.a, settings.cmax);
    // The method designs for at least 1 ohm, but the parts work into the real load.
    MethodRow method{ends_of(state), method_design(state), {}};
    method.ends.load_ohm = load;
    method.check = check_row(method.ends, method.design.network, settings);
    const RowStatus status = design_status(
        method.design.network, without_network(method.design.faults), method.check, settings);
    PlanRow row{point, line, status, std::move(method)};
    rate_row(row, settings);
    return row;
}
