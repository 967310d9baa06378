// Set through glibc: mallopt for the arenas, the default thread attributes for the stacks,
// which std::thread uses.

#include "plan/command/thread_memory.hpp"

#include <malloc.h>
#include <pthread.h>

#include <cstddef>
#include <cstdlib>

void fit_threads_to_address_space() {
    // Two serve the threads, which allocate little, as fast as one each.
    if (std::getenv("MALLOC_ARENA_MAX") == nullptr) {
        ::mallopt(M_ARENA_MAX, 2);
    }
    // What glibc gives a thread when the stack limit is unlimited; the designs and their text
    // take a few kilobytes of it.
    constexpr std::size_t kStackBytes = 2 << 20;
    pthread_attr_t attributes;
    if (::pthread_getattr_default_np(&attributes) != 0) {
        return;
    }
    std::size_t stack = 0;
    if (::pthread_attr_getstacksize(&attributes, &stack) == 0 && stack > kStackBytes &&
        ::pthread_attr_setstacksize(&attributes, kStackBytes) == 0) {
        ::pthread_setattr_default_np(&attributes);
    }
    ::pthread_attr_destroy(&attributes);
}
