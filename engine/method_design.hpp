#pragma once
// What the design method gives for one point, as values with their units: the working "A",
// the network of the lossy design, its image impedances, the power budget it works out from
// its folded loss resistances, its efficiency and its phase shift. DesignState, the record the
// screens work on, holds the same figures under the names of its procedures.

#include <complex>
#include <optional>

#include "engine/design_state.hpp"
#include "engine/power_budget.hpp"
#include "engine/tee_network.hpp"

struct MethodDesign {
    std::complex<double> designed_load_ohm{};  // RIN + jXIN after the bounds of a results pass
    double a = 0;                              // the working "A" the capacitor limit raised AA to
    TeeNetwork network{};
    std::complex<double> input_image_ohm{};   // RS3 + jXS3
    std::complex<double> output_image_ohm{};  // RS4 + jXS4
    // Absent without a real input current (no positive input image resistance), even where
    // its arithmetic comes out finite; so is the efficiency then.
    std::optional<PowerBudget> budget{};
    double efficiency_pct = 0;
    // Of the output voltage over the input voltage; absent where the design left it out.
    std::optional<double> phase_deg{};
    bool very_low_efficiency = false;  // the product of the modified terminations is below 2
    FaultSet faults{};                 // what the calculation could not compute

    bool operator==(const MethodDesign&) const = default;
};

// The design of a calculated `design`, field for field.
MethodDesign method_design(const DesignState& design);
