// Faults in the order the calculation meets them: a fault early in the sequence leaves the
// later steps without inputs, so it is the one worth mending first. Each line advises the
// inputs that mend its fault in designs of any sense; data far beyond those can defeat the
// advice, and then the line names the inputs that do mend it, found by trying.

#include "app/fault_line.hpp"

#include <array>
#include <initializer_list>
#include <vector>

#include "engine/parameters.hpp"

namespace {

// A choice among the nine inputs, indexed by Parameter.
using Inputs = std::array<bool, kParameters.size()>;

constexpr Inputs inputs(std::initializer_list<Parameter> chosen) {
    Inputs set{};
    for (const Parameter parameter : chosen) {
        set[static_cast<std::size_t>(parameter)] = true;
    }
    return set;
}

struct FaultAndAdvice {
    Fault fault;
    Inputs advised;  // the inputs its line tells the user to change
};

constexpr std::array<FaultAndAdvice, 5> kFaultsInOrder{{
    {Fault::ZeroFrequency, inputs({Parameter::F})},
    // Reached at absurdly low frequencies, where no "A" brings both capacitors down.
    {Fault::CapacitorLimitNotMet, inputs({Parameter::CMAX, Parameter::F})},
    {Fault::PowerNotPositive, inputs({Parameter::WATTS})},
    // The network's input image resistance is not positive, so there is no real input current
    // to budget with. It comes of an arm that needs an inductor (its "capacitor" then has a
    // negative loss resistance) or of losses large against the terminations: another "A" or
    // load reactance, or a higher Q, mends it.
    {Fault::InputResistanceNotPositive,
     inputs({Parameter::AA, Parameter::XIN, Parameter::QL, Parameter::QC})},
    // An overflow. It takes values far beyond any practical one, which nearly any input can
    // have: F, I, X and W have no upper limits at their prompts, and the nudge keys take R, Q,
    // C and M past theirs. No advice holds for all; the line always names what mends it.
    {Fault::NonFiniteResult, {}},
}};

// A design that computes cleanly: 7 MHz, 50 ohms into 20 + j30 ohms, "A" 1.5, Q 200 and 1500,
// 1000 pF, 100 W. An input set to its value here is an input brought back to a practical one.
constexpr DesignState kSoundDesign{.F = 7,
                                   .RG = 50,
                                   .RIN = 20,
                                   .XIN = 30,
                                   .AA = 1.5,
                                   .QL = 200,
                                   .QC = 1500,
                                   .CMAX = 1000,
                                   .WATTS = 100};

// Whether the design is rid of the fault once the chosen inputs are set to the sound design's
// values.
bool mended_by(const DesignState& design, const Inputs& chosen, Fault fault) {
    DesignState trial = design;
    for (const ParameterSpec& parameter : kParameters) {
        if (chosen[static_cast<std::size_t>(parameter.id)]) {
            trial.*parameter.field = kSoundDesign.*parameter.field;
        }
    }
    trial.apply_bounds();
    trial.calculate();
    return !trial.faults.has(fault);
}

// The inputs that, changed to practical values, mend the fault, as few as will do: all inputs
// that differ from the sound design mend it together, for then the design is the sound one, and
// each that the others mend without is left out in turn. Each one named is needed. None is
// named only when the design has no such fault.
std::vector<Parameter> inputs_that_mend(const DesignState& design, Fault fault) {
    Inputs chosen{};
    for (const ParameterSpec& parameter : kParameters) {
        chosen[static_cast<std::size_t>(parameter.id)] =
            design.*parameter.field != kSoundDesign.*parameter.field;
    }
    // From the last input to the first, so that where the choice is free the ones named are the
    // frequency and the impedances rather than "A", the Q values, the capacitor maximum or the
    // power.
    for (auto parameter = kParameters.rbegin(); parameter != kParameters.rend(); ++parameter) {
        bool& input = chosen[static_cast<std::size_t>(parameter->id)];
        if (input) {
            input = false;
            input = !mended_by(design, chosen, fault);
        }
    }
    std::vector<Parameter> needed;
    for (const ParameterSpec& parameter : kParameters) {
        if (chosen[static_cast<std::size_t>(parameter.id)]) {
            needed.push_back(parameter.id);
        }
    }
    return needed;
}

}  // namespace

std::optional<FaultNotice> fault_notice(const DesignState& design) {
    for (const FaultAndAdvice& entry : kFaultsInOrder) {
        if (!design.faults.has(entry.fault)) {
            continue;
        }
        if (entry.advised != Inputs{} && mended_by(design, entry.advised, entry.fault)) {
            return FaultNotice{entry.fault, {}};
        }
        return FaultNotice{entry.fault, inputs_that_mend(design, entry.fault)};
    }
    return std::nullopt;
}
