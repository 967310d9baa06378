// The threads of a plan follow the processors the process may run on, not the machine's.

#include <gtest/gtest.h>
#include <sched.h>

#include "plan/design/cpu_count.hpp"

namespace {

TEST(CpuCount, FollowsTheAffinityOfTheProcess) {
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(usable_cpu_count(), static_cast<std::size_t>(CPU_COUNT(&all)));

    // Down to the first processor allowed, as `taskset -c` would leave it.
    int first = 0;
    while (!CPU_ISSET(first, &all)) {
        ++first;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const std::size_t counted = usable_cpu_count();
    ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(counted, 1U);
}

}  // namespace
