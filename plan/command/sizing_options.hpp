#pragma once
// The options of a sizing read into its request, and the refusals of what cannot be sized.

#include <optional>
#include <string_view>

#include "plan/design/tuner_sizing.hpp"
#include "plan/points/plan_settings.hpp"

// "CMIN_PF,LMIN_UH" into the request: each above 0, the coil's below the coils a sizing seeks.
void read_size_minima(std::string_view text, SizingRequest& request);

// "PF,PF,..." into the request, each above 0, in rising order and each once.
void read_size_series(std::string_view text, SizingRequest& request);

// What the sizing options gave.
struct SizingOptions {
    bool size_tuner = false;
    bool minima_given = false;
    bool series_given = false;
    bool summary_csv_given = false;
    SizingRequest request{};
};

// The request of --size-tuner, or none without it. Throws UsageError naming the options for
// minima or a series without --size-tuner, a sizing beside --tuner, --setting, --rating or
// --summary-csv, a floor (the efficiency of `settings`) of 100 % or more, and a capacitor minimum
// not below the largest size.
std::optional<SizingRequest> checked_sizing(const SizingOptions& options,
                                            const PlanSettings& settings);
