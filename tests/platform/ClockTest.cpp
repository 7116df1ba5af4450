/*
 * Tests the two clocks. The monotonic one must really sleep at least the time asked, and the
 * virtual one moves only when slept on. ScopedClock swaps the clock CurrentClock returns for the
 * length of a scope.
 */
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace Platform;

namespace {

// CPU time of the whole process in milliseconds, so a busy-wait inside SleepMs would show as CPU
// time close to the wall time.
double ProcessCpuMs()
{
    timespec cpu {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6;
}

} // namespace

TEST(Clock, PacingWaitNeverReturnsEarlyAndSleeps)
{
    MonotonicClock clock;
    for (uint32_t ms : { 0u, 1u, 3u, 10u }) {
        const uint64_t start = clock.NowUs();
        clock.SleepMs(ms);
        EXPECT_GE(clock.NowUs() - start, uint64_t { ms } * 1000) << ms;
    }

    const double cpuBefore = ProcessCpuMs();
    const uint64_t start = clock.NowUs();
    clock.SleepMs(200);
    const double wallMs = (clock.NowUs() - start) / 1000.0;
    EXPECT_GE(wallMs, 200.0);
    // Of a wait of at least 200 ms, at most 5 percent, about 10 ms, may be spent on the CPU.
    EXPECT_LT(ProcessCpuMs() - cpuBefore, wallMs * 0.05) << "the wait must sleep, not spin";
}

TEST(Clock, VirtualClockAdvancesOnlyWhenWaitedOn)
{
    // The clock starts at 5,000 microseconds, which NowMs reports as 5.
    VirtualClock clock(5'000);
    EXPECT_EQ(clock.NowMs(), 5u);
    clock.SleepMs(2000);
    EXPECT_EQ(clock.NowMs(), 2005u);
    clock.SleepUntilUs(1'000); // in the past: no change
    EXPECT_EQ(clock.NowUs(), 2'005'000u);
    clock.SleepUntilUs(2'010'500);
    EXPECT_EQ(clock.NowUs(), 2'010'500u);
}

TEST(Clock, ScopedClockReplacesTheProcessClock)
{
    VirtualClock virtualClock;
    {
        ScopedClock scope(virtualClock);
        const uint64_t before = CurrentClock().NowMs();
        WaitAtLeastMs(1000); // returns at once on the virtual clock
        EXPECT_EQ(CurrentClock().NowMs(), before + 1000);
        EXPECT_TRUE(CurrentClock().IsVirtual());
    }
    EXPECT_FALSE(CurrentClock().IsVirtual());
}
