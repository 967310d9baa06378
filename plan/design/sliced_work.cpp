// Threads started for the slices and joined, a failure in one carried back to the caller.

#include "plan/design/sliced_work.hpp"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "plan/design/cpu_count.hpp"

// Divides a job among threads: the count from slice_count goes to run_slices, which calls the work
// once per slice number and leaves it to pick that slice's items.
std::size_t slice_count(std::size_t items, std::size_t least_slice) {
    // The division rounds down, so 130 items with a least slice of 64 make at most 2 slices.
    return std::clamp<std::size_t>(items / std::max<std::size_t>(least_slice, 1), 1,
                                   usable_cpu_count());
}

void run_slices(std::size_t slices, const std::function<void(std::size_t slice)>& work) {
    std::vector<std::exception_ptr> failures(slices);
    // An exception leaving a thread's function would end the program, so each slice stores its own
    // in a separate slot, without a lock.
    const auto guarded = [&](std::size_t slice) noexcept {
        try {
            work(slice);
        } catch (...) {
            failures[slice] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t slice = 1; slice < slices; ++slice) {
        try {
            threads.emplace_back(guarded, slice);
        } catch (const std::system_error&) {
            guarded(slice);
        }
    }
    if (slices > 0) {
        guarded(0);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}
