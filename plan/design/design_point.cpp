// A results pass for one point, its exact check and its statuses.

#include "plan/design/design_point.hpp"

#include "engine/exact_circuit.hpp"

DesignState bounded_parameters(const PlanSettings& settings, double freq_mhz,
                               std::complex<double> load, double a, double cmax) {
    DesignState design{.F = freq_mhz,
                       .RG = settings.rg,
                       .RIN = load.real(),
                       .XIN = load.imag(),
                       .AA = a,
                       .QL = settings.ql,
                       .QC = settings.qc,
                       .CMAX = cmax,
                       .WATTS = settings.power};
    design.apply_bounds();
    return design;
}

DesignState results_pass(const PlanSettings& settings, double freq_mhz, std::complex<double> load,
                         double a, double cmax) {
    DesignState design = bounded_parameters(settings, freq_mhz, load, a, cmax);
    design.calculate();
    return design;
}

RowStatus design_status(const DesignState& design) {
    RowStatus status;
    // As the screen's warning: a capacitor of exactly zero or one that is not a number is none.
    status.negative_c = design.C1 < 0 || design.C2 < 0;
    status.low_efficiency = design.FLAG == 'A';
    status.no_design = !design.faults.empty();
    return status;
}

bool has_power_budget(const DesignState& design) {
    return !design.faults.has(Fault::InputResistanceNotPositive);
}

std::complex<double> designed_load(const PlanPoint& point,
                                   const std::optional<LineTransform>& line) {
    return line ? line->input_impedance : point.load;
}

std::complex<double> listed_load(const PlanRow& row) {
    if (row.line || !row.design) {
        return row.point.load;
    }
    return {row.design->RIN, row.design->XIN};
}

PlanRow design_point(const PlanSettings& settings, const PlanPoint& point,
                     std::optional<LineTransform> line) {
    const DesignState design = results_pass(settings, point.freq_mhz, designed_load(point, line),
                                            settings.a, settings.cmax);
    return {point, line, design_status(design), design, check_exactly(design)};
}
