// The order of the whole program and of each results pass, and the command keys.

#include "app/volkra.hpp"

#include <array>
#include <string_view>

#include "app/fault_line.hpp"
#include "console/keys.hpp"
#include "app/nudges.hpp"

namespace {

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

// Key S: with Q this high every loss resistance X/Q is negligible, and the design is the
// lossless one.
constexpr double kPracticallyInfiniteQ = 9999999;

// Each change key is the letter that heads its parameter's label in the input data panel.
struct ChangeKey {
    char key;
    void (Prompts::*prompt)();
};
constexpr std::array<ChangeKey, 9> kChangeKeys{{
    {'F', &Prompts::ENTERFREQ},
    {'I', &Prompts::ENTERRG},
    {'R', &Prompts::ENTERRIN},
    {'X', &Prompts::ENTERXIN},
    {'A', &Prompts::ENTERARBPARAM},
    {'Q', &Prompts::ENTERCOILQ},
    {'C', &Prompts::ENTERCAPQ},
    {'M', &Prompts::ENTERCMAX},
    {'W', &Prompts::ENTERWATTS},
}};

}  // namespace

void Volkra::run() {
    for (;;) {
        do {
            screens_.INTRODUCTION();
        } while (ds_.CHOICE != 'I');
        data_entry_pass();
        do {
            show_results();
            command_step();
        } while (ds_.CHOICE != 'B');
    }
}

void Volkra::data_entry_pass() {
    screens_.INPUTSCREEN();
    screens_.OUTPUTSCREEN();
    prompts_.ENTERFREQ();
    prompts_.ENTERRG();
    prompts_.ENTERRIN();
    prompts_.ENTERXIN();
    prompts_.ENTERARBPARAM();
    prompts_.ENTERCOILQ();
    prompts_.ENTERCAPQ();
    prompts_.ENTERCMAX();
    prompts_.ENTERWATTS();
}

void Volkra::show_results() {
    ds_.apply_bounds();
    echo_parameters();
    ds_.calculate();
    // The capacitor limit may have raised the working "A": the panel shows the one in use.
    screens_.echo_input(Parameter::AA, ds_.A);
    screens_.DISPLAYRESULTS();
    write_fault_line();
    write_warnings();
    write_legend();
}

// RG and WATTS are left out: only their prompts change them, and the prompts echo them.
void Volkra::echo_parameters() {
    screens_.echo_input(Parameter::F, ds_.F);
    screens_.echo_input(Parameter::AA, ds_.AA);
    screens_.echo_input(Parameter::RIN, ds_.RIN);
    screens_.echo_input(Parameter::XIN, ds_.XIN);
    screens_.echo_input(Parameter::QL, ds_.QL);
    screens_.echo_input(Parameter::QC, ds_.QC);
    screens_.echo_input(Parameter::CMAX, ds_.CMAX);
}

void Volkra::write_fault_line() {
    screens_.W20();
    con_.write(fault_line(ds_.faults));
}

void Volkra::write_warnings() {
    screens_.W21();
    if (ds_.FLAG == 'A') {
        con_.write(kLowEfficiencyWarning[0]);
        con_.end_line();
        con_.write(kLowEfficiencyWarning[1]);
    }
    // A capacitor of exactly zero is no warning, nor is one that is not a number (the fault
    // line speaks of it).
    if (ds_.C2 < 0 || ds_.C1 < 0) {
        con_.write(kNegativeCapacitorWarning[0]);
        con_.end_line();
        con_.write(kNegativeCapacitorWarning[1]);
    }
}

void Volkra::write_legend() {
    screens_.W23();
    con_.write(kLegendRow23);
    screens_.W24();
    con_.write(kLegendRow24);
    screens_.W25();
    con_.write(kLegendRow25);
}

void Volkra::command_step() {
    do {
        ds_.CHOICE = upper_case_key(con_.read_key());
    } while (!apply_command(ds_.CHOICE));
}

bool Volkra::apply_command(char key) {
    if (const Nudge* nudge = find_nudge(key)) {
        apply_nudge(*nudge, ds_);
        return true;
    }
    for (const ChangeKey& change : kChangeKeys) {
        if (change.key == key) {
            (prompts_.*change.prompt)();
            return true;
        }
    }
    switch (key) {
        case 'S':
            ds_.QC = kPracticallyInfiniteQ;
            ds_.QL = kPracticallyInfiniteQ;
            return true;
        case 'B':
            return true;  // the results loop ends on it
        case 'E':
            screens_.QUITPROGRAM();
        default:
            return false;
    }
}
