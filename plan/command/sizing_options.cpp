// "--size-minima CMIN_PF,LMIN_UH" and "--size-series PF,PF,...", and what a sizing refuses.

#include "plan/command/sizing_options.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "plan/command/option_values.hpp"

// A part's least setting, as --tuner's, is above 0: a real part has some.
void read_size_minima(std::string_view text, SizingRequest& request) {
    const auto parts = split_fields(text, ',', 2, "CMIN_PF,LMIN_UH");
    request.cmin_pf = read_number(parts[0]);
    request.lmin_uh = read_number(parts[1]);
    // The negated comparison refuses a NaN along with zero and negatives, since every comparison
    // with a NaN is false.
    if (!(request.cmin_pf > 0)) {
        throw UsageError(
            fmt::format("a capacitor minimum of {} pF is not above 0", request.cmin_pf));
    }
    // The ceiling itself is refused as well: a range of coils starting there would have no width.
    if (!(request.lmin_uh > 0 && request.lmin_uh < kSizingCoilCeilingUh)) {
        throw UsageError(
            fmt::format("a coil minimum of {} uH is not above 0 and "
                        "below the {} uH a sizing seeks coils up to",
                        request.lmin_uh, kSizingCoilCeilingUh));
    }
}

// Leaves the sizes rising and without repeats, whatever order they came in: "200,100,200" becomes
// 100, 200. When a field is refused, the sizes read before it stay in the request, unsorted.
void read_size_series(std::string_view text, SizingRequest& request) {
    // A list given replaces the sizes the request already holds instead of adding to them.
    request.series_pf.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(',', start);
        // For the last field `end` is npos, and substr cuts the oversized length to what is left.
        // After a trailing comma `start` equals the text's length, which substr accepts, so
        // read_number gets an empty field.
        const double size = read_number(text.substr(start, end - start));
        if (!(size > 0)) {
            throw UsageError(fmt::format("a size of {} pF is not above 0", size));
        }
        request.series_pf.push_back(size);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // Sorting comes first because std::unique drops only equal neighbours; checked_sizing also
    // relies on the order.
    std::ranges::sort(request.series_pf);
    // std::unique, not std::ranges::unique: clang 14, which builds the fuzzers, cannot compile
    // the subrange the latter returns with this standard library.
    request.series_pf.erase(std::unique(request.series_pf.begin(), request.series_pf.end()),
                            request.series_pf.end());
}

std::optional<SizingRequest> checked_sizing(const SizingOptions& options,
                                            const PlanSettings& settings) {
    if (!options.size_tuner) {
        // The flags tell whether an option was typed, which the request's values alone do not
        // show. With both given, the message names --size-minima.
        if (options.minima_given || options.series_given) {
            throw UsageError(fmt::format("{}: only with --size-tuner",
                                         options.minima_given ? "--size-minima" : "--size-series"));
        }
        return std::nullopt;
    }
    if (settings.tuner) {
        throw UsageError(
            "--size-tuner and --tuner: a sizing finds the ranges --tuner gives; give one of them");
    }
    if (settings.setting) {
        throw UsageError(
            "--size-tuner and --setting: a sizing finds the ranges a setting lies in; give one "
            "of them");
    }
    if (settings.rating) {
        throw UsageError(
            "--size-tuner and --rating: a sizing finds the ratings the parts need; give one of "
            "them");
    }
    if (options.summary_csv_given) {
        throw UsageError(
            "--size-tuner and --summary-csv: a sizing's --csv holds its table's figures in full");
    }
    if (!(settings.min_efficiency_pct < 100)) {
        throw UsageError(
            fmt::format("--size-tuner and --min-efficiency: no tuner matches at a "
                        "floor of {} %; give one below 100",
                        settings.min_efficiency_pct));
    }
    const SizingRequest& request = options.request;
    // The last size is the largest only while the series is rising, and back() needs at least one
    // entry.
    const double top = request.series_pf.back();
    // Only the largest size has to exceed the minimum: with a minimum of 100 pF, sizes 50,100 are
    // refused and 50,200 pass.
    if (!(request.cmin_pf < top)) {
        throw UsageError(
            fmt::format("--size-minima and --size-series: a capacitor minimum of {} "
                        "pF is not below the largest size, {} pF",
                        request.cmin_pf, top));
    }
    return request;
}
