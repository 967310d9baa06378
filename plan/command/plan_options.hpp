#pragma once
// The command line of volkra-plan read into what a plan needs: its shared settings (moved into
// the interactive prompts' limits), its loads, frequencies and Touchstone files in the order
// given, and where its outputs go; or the text of --help or --version.

#include <complex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "plan/design/tuner_sizing.hpp"
#include "plan/points/plan_settings.hpp"
#include "plan/points/points.hpp"

struct PlanRequest {
    PlanSettings settings;
    std::vector<std::complex<double>> loads;
    std::vector<FrequencySet> frequencies;  // with Touchstone files, also what selects their points
    std::vector<std::string> s1p_paths;     // as given, each once
    std::optional<std::string> csv_path;    // "-" for standard output
    std::optional<std::string> svg_path;    // "-" for standard output, when the CSV is not there
    std::optional<std::string> summary_csv_path;  // "-" for standard output, when free
    bool wide_summary = false;                    // the summary as one table
    int points_per_band = 3;                      // the frequencies each band is sampled at
    // Values that are likely slips (see likely_slips.hpp), each a line naming its option.
    std::vector<std::string> warnings;
    std::optional<SizingRequest> sizing;  // with --size-tuner: a sizing instead of a plan
    bool sheet = false;                   // the fewest settings of the tuner for each file and band
};

// What --help or --version print, on standard output, before the program ends successfully.
struct PrintAndExit {
    std::string text;
};

// Throws UsageError (plan/command/option_values.hpp), one line naming the option and what is wrong,
// for anything that cannot be planned.
std::variant<PlanRequest, PrintAndExit> parse_plan_options(int argc, const char* const argv[]);
