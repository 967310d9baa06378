// The rows under the results: the line that names a calculation fault and its mend, the two
// warnings, and the legend of the command keys.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "screens/screens.hpp"

namespace {

struct FaultText {
    Fault fault;
    std::string_view text;
};

// Each fits one row of 80 columns with room to spare, so that it never wraps its region.
constexpr std::array<FaultText, 4> kFaultTexts{{
    {Fault::ZeroFrequency, "  No design: the frequency is zero.  Change it with F."},
    {Fault::CapacitorLimitNotMet,
     "  No design below the capacitor maximum.  Raise it with M, or check F."},
    {Fault::PowerNotPositive, "  No power budget: the power is not above zero.  Change it with W."},
    {Fault::InputResistanceNotPositive,
     "  No power budget: the input resistance is not above zero.  Change A, X or Q."},
}};
// For any fault whose mend is not the advice above, an overflow above all; the keys of the
// inputs to change follow, and all nine would still fit.
constexpr std::string_view kTooExtreme = "  Data too extreme for some results.  Change ";

// "I", "I and X", "F, I and X": the change keys of the inputs, then a full stop.
std::string key_list(const std::vector<Parameter>& inputs) {
    std::string list;
    for (std::size_t at = 0; at < inputs.size(); ++at) {
        if (at > 0) {
            list += at + 1 == inputs.size() ? " and " : ", ";
        }
        list += change_key(inputs[at]);
    }
    return list + ".";
}

constexpr std::array<std::string_view, 2> kLowEfficiencyWarning{
    "  Results may be invalid.  Very low efficiency.  Change impractical values.",
    "  First try increasing maximum capacitor values to reduce \"A\".",
};
// Written where the first warning left the cursor: when both apply, this one scrolls the
// two-row region and only this one stays in view.
constexpr std::array<std::string_view, 2> kNegativeCapacitorWarning{
    " Results invalid.  Negative C1 or C2.  Try varying \"A\".  If unsuccessful, to",
    " obtain an impedance match a capacitor will have to be changed to an inductor.",
};

constexpr std::string_view kLegendRow23 =
    " Parameter \"A\" 1,2    Load resistance 3,4    Load reactance 5,6    S(et Q=inf)";
constexpr std::string_view kLegendRow24 =
    " Coil Q: 7,8     Capacitor Q: 9,0     Capacitor max: K,L     Frequency: [,]";
constexpr std::string_view kLegendRow25 =
    " Hit F,I,R,X,A,Q,C,M,W to change data.  B(egin again), E(xit program) ... ";

}  // namespace

void Screens::write_fault_line(const std::optional<FaultNotice>& notice) {
    W20();
    if (!notice) {
        return;
    }
    if (!notice->inputs_to_change.empty()) {
        con_.write(kTooExtreme);
        con_.write(key_list(notice->inputs_to_change));
        return;
    }
    for (const FaultText& entry : kFaultTexts) {
        if (entry.fault == notice->fault) {
            con_.write(entry.text);
        }
    }
}

void Screens::write_warnings(bool very_low_efficiency, bool negative_capacitor) {
    W21();
    if (very_low_efficiency) {
        con_.write(kLowEfficiencyWarning[0]);
        con_.end_line();
        con_.write(kLowEfficiencyWarning[1]);
    }
    if (negative_capacitor) {
        con_.write(kNegativeCapacitorWarning[0]);
        con_.end_line();
        con_.write(kNegativeCapacitorWarning[1]);
    }
}

void Screens::write_legend() {
    W23();
    con_.write(kLegendRow23);
    W24();
    con_.write(kLegendRow24);
    W25();
    con_.write(kLegendRow25);
}
