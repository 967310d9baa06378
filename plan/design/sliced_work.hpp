#pragma once
// Work split into slices over the processors: slice s of n takes the items s, s + n, ...

#include <cstddef>
#include <functional>

// A slice for each usable processor, but none of fewer items than `least_slice`, at least one.
std::size_t slice_count(std::size_t items, std::size_t least_slice);

// `work(slice)` for every slice of `slices`, each on a thread of its own but the first, which
// runs on the calling one, as does a slice whose thread cannot be started; once all have
// ended, the first exception any of them threw is thrown again.
void run_slices(std::size_t slices, const std::function<void(std::size_t slice)>& work);
