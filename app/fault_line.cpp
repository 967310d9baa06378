// Faults in the order the calculation meets them: a fault early in the sequence leaves the
// later steps without inputs, so it is the one worth mending first.

#include "app/fault_line.hpp"

#include <array>

namespace {

struct FaultText {
    Fault fault;
    std::string_view text;
};

// Each fits one row of 80 columns with room to spare, so that it never wraps its region.
constexpr std::array<FaultText, 5> kFaultTexts{{
    {Fault::ZeroFrequency, "  No design: the frequency is zero.  Change it with F."},
    // Reached only at absurdly low frequencies, where no "A" brings both capacitors down.
    {Fault::CapacitorLimitNotMet,
     "  No design below the capacitor maximum.  Raise it with M, or check F."},
    {Fault::PowerNotPositive, "  No power budget: the power is not above zero.  Change it with W."},
    // The network's input image resistance is not positive, so there is no real input current
    // to budget with. It comes of an arm that needs an inductor (its "capacitor" then has a
    // negative loss resistance) or of losses large against the terminations: another "A" or
    // load reactance, or a higher Q, mends it.
    {Fault::InputResistanceNotPositive,
     "  No power budget: the input resistance is not above zero.  Change A, X or Q."},
    // Overflow, which needs extreme values: only F, X and W have no limits at their prompts.
    {Fault::NonFiniteResult,
     "  No value for some results: the data are too extreme.  Check F, X and W."},
}};

}  // namespace

std::string_view fault_line(const FaultSet& faults) {
    for (const FaultText& entry : kFaultTexts) {
        if (faults.has(entry.fault)) {
            return entry.text;
        }
    }
    return {};
}
