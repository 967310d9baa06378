// The order of the whole program and of each results pass, and the command keys.

#include "app/volkra.hpp"

#include <array>
#include <string_view>

#include "app/fault_line.hpp"
#include "app/nudges.hpp"
#include "console/keys.hpp"

namespace {

// Key S: with Q this high every loss resistance X/Q is negligible, and the design is the
// lossless one.
constexpr double kPracticallyInfiniteQ = 9999999;

// Each change key is the letter that heads its parameter's label in the input data panel.
struct ChangeKey {
    Parameter parameter;
    void (Prompts::*prompt)();
};
constexpr std::array<ChangeKey, 9> kChangeKeys{{
    {Parameter::F, &Prompts::ENTERFREQ},
    {Parameter::RG, &Prompts::ENTERRG},
    {Parameter::RIN, &Prompts::ENTERRIN},
    {Parameter::XIN, &Prompts::ENTERXIN},
    {Parameter::AA, &Prompts::ENTERARBPARAM},
    {Parameter::QL, &Prompts::ENTERCOILQ},
    {Parameter::QC, &Prompts::ENTERCAPQ},
    {Parameter::CMAX, &Prompts::ENTERCMAX},
    {Parameter::WATTS, &Prompts::ENTERWATTS},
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
    write_notices();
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

// A capacitor of exactly zero is no warning, nor is one that is not a number (the fault line
// speaks of it).
void Volkra::write_notices() {
    screens_.write_fault_line(fault_notice(ds_));
    screens_.write_warnings(ds_.FLAG == 'A', ds_.C2 < 0 || ds_.C1 < 0);
    screens_.write_legend();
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
        if (change_key(change.parameter) == key) {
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
