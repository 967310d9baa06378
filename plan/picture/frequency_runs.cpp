// Runs of frequencies, split at steps far wider than the usual one.

#include "plan/picture/frequency_runs.hpp"

#include <algorithm>

std::vector<std::size_t> run_starts(std::span<const double> sorted_frequencies) {
    std::vector<std::size_t> starts;
    if (sorted_frequencies.empty()) {
        return starts;
    }
    starts.push_back(0);
    std::vector<double> steps;
    for (std::size_t i = 1; i < sorted_frequencies.size(); ++i) {
        steps.push_back(sorted_frequencies[i] - sorted_frequencies[i - 1]);
    }
    if (steps.size() < 2) {
        return starts;  // one step is its own median
    }
    std::vector<double> ordered = steps;
    const auto middle = ordered.begin() + static_cast<std::ptrdiff_t>(ordered.size() / 2);
    std::nth_element(ordered.begin(), middle, ordered.end());
    const double median_step = *middle;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] > 3 * median_step) {
            starts.push_back(i + 1);
        }
    }
    return starts;
}
