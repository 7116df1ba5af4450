/*
 * Tests the timer service. Start returns a nonzero id for a positive period and calls the callback
 * with that id on each tick. Stop halts the timer and waits for a callback already running, and a
 * callback may stop its own timer.
 */
#include "platform/core/PeriodicTimerService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

using namespace Platform;
using namespace std::chrono_literals;

TEST(PeriodicTimerService, TicksUntilStopped)
{
    PeriodicTimerService service;
    std::atomic<int> ticks = 0;
    const auto start = std::chrono::steady_clock::now();
    const uint32_t id = service.Start(5, [&](uint32_t) { ++ticks; });
    ASSERT_NE(id, 0u);
    while (ticks < 5)
        std::this_thread::sleep_for(1ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 25ms) << "five ticks of 5 ms take at least 25 ms";
    EXPECT_TRUE(service.Stop(id));
    const int atStop = ticks;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(ticks, atStop) << "no tick after Stop returned";
    // Stopping an id already stopped returns false, and a period of 0 is refused with id 0.
    EXPECT_FALSE(service.Stop(id));
    EXPECT_EQ(service.Start(0, [](uint32_t) {}), 0u);
}

TEST(PeriodicTimerService, StopFromInsideTheCallbackAndStopWaitsForIt)
{
    PeriodicTimerService service;
    std::promise<void> stoppedItself;
    std::atomic<int> selfTicks = 0;
    // The first tick may come before Start has returned the id on a busy machine, so the
    // callback keeps the id it was called with and the test compares it afterwards.
    std::atomic<uint32_t> calledWith = 0;
    const uint32_t self = service.Start(2, [&](uint32_t id) {
        if (++selfTicks == 1) {
            calledWith = id;
            EXPECT_TRUE(service.Stop(id));
            stoppedItself.set_value();
        }
    });
    stoppedItself.get_future().wait();
    EXPECT_EQ(calledWith, self);

    std::atomic<bool> inside = false, finished = false;
    const uint32_t slow = service.Start(1, [&](uint32_t) {
        inside = true;
        std::this_thread::sleep_for(30ms);
        finished = true;
    });
    while (!inside)
        std::this_thread::sleep_for(1ms);
    // Called while the callback is in its 30 ms sleep, so a Stop that returned at once would find
    // finished still false.
    service.Stop(slow);
    EXPECT_TRUE(finished) << "Stop returns only after a running callback ends";
    // The self-stopping timer fired only once, even though its 2 ms period spanned the whole slow
    // test.
    EXPECT_EQ(selfTicks, 1);
}
