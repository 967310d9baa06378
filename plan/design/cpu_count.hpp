#pragma once
// How many threads a plan is worth spreading over.

#include <cstddef>

// The processors this process may run on (its affinity, as taskset or a container's CPU set
// limit it), at least 1.
std::size_t usable_cpu_count();
