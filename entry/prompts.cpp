// The table of the nine prompts and the one procedure that runs any of them.

#include "entry/prompts.hpp"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/parameters.hpp"

namespace {

struct Prompt {
    std::string_view first_hint;
    std::string_view second_hint;
    std::string_view text;
};

// In the order of Parameter, which is also the order of a data-entry pass; the limits each
// prompt moves its number into are the parameter's own.
constexpr std::array<Prompt, 9> kPrompts{{
    {"", "", " Enter operating frequency, Mega-hertz ....   "},
    {" Required input impedance is always purely resistive, eg 50 or 75 ohms.",
     " It is not necessarily equal to the transmitter's internal resistance.",
     " Enter the required network input resistance, ohms ....   "},
    {" Load Z may be the feedpoint impedance of an antenna or its feedline.",
     " This is the series resistive component of load Z = R+/-jX",
     " Enter resistive component of load impedance, ohms ....   "},
    {" Important: Don't forget sign of Xin.",
     " This is the series reactive component of load or line input Z = R+/-jX",
     " Enter +/- reactive component of load impedance, ohms ....   "},
    {" Initially enter A = 1 for lowest component power losses.",
     " Prefer range from 1 to 2.  Maximum value allowed = 20.",
     " Enter value of arbitrary parameter \"A\" ....   "},
    {" Coil Q increases roughly as squareroot of frequency and in proportion to",
     " physical dimensions of coil.  Q ranges from 50 at LF to 1000 at VHF.",
     " Enter coil Q ....   "},
    {" At HF, capacitor Q = X/R tends to decrease with frequency.",
     " For air-spaced capacitors Q is in the range 800 to 5,000, typically 1500.",
     " Enter Q of capacitors C1 and C2 ....   "},
    {" Maximum value applies to both C1 and C2. Do not restrict more than needed.",
     " If not yet decided, initially set a very high value, eg., 10,000pF maximum.",
     " Enter maximum capacitor settings, picofarads ....   "},
    {" This is the power available when the transmitter load is the specified input",
     " resistance of the T-network.", " Enter RF power input to the network, watts ....   "},
}};

// The typed number moved into the prompt's limits. A number beyond the range of a double reads
// as an infinity: it goes to the limit like any large number, and where the prompt has no limit
// on its side it is refused, as a word that is no number is.
std::optional<double> limited(std::optional<double> typed, const Limits& limits) {
    if (!typed) {
        return std::nullopt;
    }
    const double value = limits.clamped(*typed);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void Prompts::ask(Parameter field) {
    const Prompt& prompt = kPrompts[static_cast<std::size_t>(field)];
    const ParameterSpec& parameter = parameter_spec(field);
    screens_.W23();
    con_.write(prompt.first_hint);
    screens_.W24();
    con_.write(prompt.second_hint);
    screens_.W25();
    std::optional<double> value;
    while (!value) {
        con_.write(prompt.text);  // again after a refused word, where the cursor stands
        value = limited(reader_.read_number(), parameter.prompt);
    }
    ds_.*parameter.field = *value;
    screens_.echo_input(field, *value);
}
