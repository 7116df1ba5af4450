#pragma once

#include "platform/core/Clock.h"

#include <cstdint>
#include <functional>

// Waits on the real clock until the condition holds; false after the time-out.
inline bool WaitFor(const std::function<bool()>& condition, uint32_t timeoutMs = 5000)
{
    Platform::MonotonicClock clock;
    const uint64_t endMs = clock.NowMs() + timeoutMs;
    while (!condition()) {
        if (clock.NowMs() >= endMs)
            return false;
        clock.SleepMs(20);
    }
    return true;
}
