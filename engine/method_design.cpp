// The design method's figures taken out of the design state.

#include "engine/method_design.hpp"

// Takes a snapshot of a calculated DesignState and works out no figure itself, so the design's
// passes must have run on `d` first. Most figures are copied as they stand, whatever faults are
// set, and the faults travel with them. Two are held back: the phase unless its figures were
// Computed, since INPUTIMAGE() otherwise leaves AC untouched, and the power budget on one
// particular fault.
MethodDesign method_design(const DesignState& d) {
    MethodDesign design{.designed_load_ohm = {d.RIN, d.XIN},
                        .a = d.A,
                        // The lossy match's last pass worked out C1, C2 and L from its
                        // reactances as of_reactances() does.
                        .network = {.omega_mrad_s = d.OMEGA,
                                    .x1_ohm = d.X1,
                                    .xl_ohm = d.XL,
                                    .x2_ohm = d.X2,
                                    .c1_pf = d.C1,
                                    .c2_pf = d.C2,
                                    .l_uh = d.L},
                        .input_image_ohm = {d.RS3, d.XS3},
                        .output_image_ohm = {d.RS4, d.XS4},
                        .efficiency_pct = d.EFF,
                        .phase_deg = d.phase_figures == PhaseFigures::Computed
                                         ? std::optional<double>(d.AN)
                                         : std::nullopt,
                        .very_low_efficiency = d.FLAG == 'A',
                        .faults = d.faults};
    // `budget` starts out empty and stays so on this fault alone; any other fault still lets it
    // through, so a reader has to weigh its figures together with `faults`.
    if (!d.faults.has(Fault::InputResistanceNotPositive)) {
        design.budget = PowerBudget{.i_in_rms_a = d.IIN,
                                    .i_coil_rms_a = d.ICOIL,
                                    .i_out_rms_a = d.IOUT,
                                    .v_in_rms_v = d.VIN,
                                    .v_coil_rms_v = d.VCOIL,
                                    .v_out_rms_v = d.VOUT,
                                    .v_c1_pk_v = d.V1,
                                    .v_c2_pk_v = d.V2,
                                    .loss_c1_w = d.WC1,
                                    .loss_c2_w = d.WC2,
                                    .loss_coil_w = d.WL};
    }
    // Comparing results goes member by member, so one holding a figure that is not a number is
    // unequal even to its own copy.
    return design;
}
