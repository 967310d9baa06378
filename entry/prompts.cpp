// The table of the nine prompts and the one procedure that runs any of them.

#include "entry/prompts.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>

namespace {

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

struct Prompt {
    double DesignState::*parameter;
    std::string_view first_hint;
    std::string_view second_hint;
    std::string_view text;
    double lower_limit;
    double upper_limit;
};

// In the order of InputField, which is also the order of a data-entry pass.
constexpr std::array<Prompt, 9> kPrompts{{
    {&DesignState::F, "", "", " Enter operating frequency, Mega-hertz ....   ", -kNoLimit,
     kNoLimit},
    {&DesignState::RG, " Required input impedance is always purely resistive, eg 50 or 75 ohms.",
     " It is not necessarily equal to the transmitter's internal resistance.",
     " Enter the required network input resistance, ohms ....   ", 30, kNoLimit},
    {&DesignState::RIN, " Load Z may be the feedpoint impedance of an antenna or its feedline.",
     " This is the series resistive component of load Z = R+/-jX",
     " Enter resistive component of load impedance, ohms ....   ", 1, 100000},
    {&DesignState::XIN, " Important: Don't forget sign of Xin.",
     " This is the series reactive component of load or line input Z = R+/-jX",
     " Enter +/- reactive component of load impedance, ohms ....   ", -kNoLimit, kNoLimit},
    // 1.000001 rather than 1: at exactly 1 the network's Q, sqrt(A*A - 1), would be zero.
    {&DesignState::AA, " Initially enter A = 1 for lowest component power losses.",
     " Prefer range from 1 to 2.  Maximum value allowed = 20.",
     " Enter value of arbitrary parameter \"A\" ....   ", 1.000001, 20},
    {&DesignState::QL, " Coil Q increases roughly as squareroot of frequency and in proportion to",
     " physical dimensions of coil.  Q ranges from 50 at LF to 1000 at VHF.",
     " Enter coil Q ....   ", 50, 99999999},
    {&DesignState::QC, " At HF, capacitor Q = X/R tends to decrease with frequency.",
     " For air-spaced capacitors Q is in the range 800 to 5,000, typically 1500.",
     " Enter Q of capacitors C1 and C2 ....   ", 100, 99999999},
    {&DesignState::CMAX,
     " Maximum value applies to both C1 and C2. Do not restrict more than needed.",
     " If not yet decided, initially set a very high value, eg., 10,000pF maximum.",
     " Enter maximum capacitor settings, picofarads ....   ", 20, 100000},
    {&DesignState::WATTS,
     " This is the power available when the transmitter load is the specified input",
     " resistance of the T-network.", " Enter RF power input to the network, watts ....   ",
     -kNoLimit, kNoLimit},
}};

}  // namespace

void Prompts::ask(InputField field) {
    const Prompt& prompt = kPrompts[static_cast<std::size_t>(field)];
    screens_.W23();
    con_.write(prompt.first_hint);
    screens_.W24();
    con_.write(prompt.second_hint);
    screens_.W25();
    std::optional<double> value;
    while (!value) {
        con_.write(prompt.text);  // again after a refused word, where the cursor stands
        value = reader_.read_number();
    }
    double& stored = ds_.*prompt.parameter;
    stored = std::clamp(*value, prompt.lower_limit, prompt.upper_limit);
    screens_.echo_input(field, stored);
}
