// Faults in the order the calculation meets them: a fault early in the sequence leaves the
// later steps without inputs, so it is the one worth mending first.

#include "app/fault_line.hpp"

#include <array>

namespace {

constexpr std::array<Fault, 5> kFaultsInOrder{{
    Fault::ZeroFrequency,
    // Reached only at absurdly low frequencies, where no "A" brings both capacitors down.
    Fault::CapacitorLimitNotMet,
    Fault::PowerNotPositive,
    // The network's input image resistance is not positive, so there is no real input current
    // to budget with. It comes of an arm that needs an inductor (its "capacitor" then has a
    // negative loss resistance) or of losses large against the terminations: another "A" or
    // load reactance, or a higher Q, mends it.
    Fault::InputResistanceNotPositive,
    // Overflow, which needs extreme values: only F, X and W have no limits at their prompts.
    Fault::NonFiniteResult,
}};

}  // namespace

std::optional<Fault> fault_to_mend(const FaultSet& faults) {
    for (const Fault fault : kFaultsInOrder) {
        if (faults.has(fault)) {
            return fault;
        }
    }
    return std::nullopt;
}
