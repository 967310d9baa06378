// The process's affinity mask, which hardware_concurrency() does not consult.

#include "plan/design/cpu_count.hpp"

#include <sched.h>

#include <algorithm>
#include <thread>

std::size_t usable_cpu_count() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (::sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
        return static_cast<std::size_t>(CPU_COUNT(&cpus));
    }
    // A machine of more processors than the mask holds: the count of them all.
    return std::max(1U, std::thread::hardware_concurrency());
}
