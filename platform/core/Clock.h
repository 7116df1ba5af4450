#pragma once

#include "platform/core/Export.h"

#include <atomic>
#include <cstdint>

namespace Platform {

// The one clock every wait and time-out of the suite goes through. Protocol pacing
// ("wait at least n ms") sleeps; nothing spins a core for the length of a wait.
class VANTOR_EXPORT Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds on a monotonic time line; only differences are meaningful.
    virtual uint64_t NowMs() const = 0;
    // Microseconds on the same time line, for pacing finer than a millisecond.
    virtual uint64_t NowUs() const = 0;
    // Returns no earlier than ms milliseconds after the call.
    virtual void SleepMs(uint32_t ms) = 0;
    // Returns no earlier than the given point of NowUs().
    virtual void SleepUntilUs(uint64_t deadlineUs) = 0;
    // True for a clock that only moves when someone waits on it.
    virtual bool IsVirtual() const { return false; }
};

// CLOCK_MONOTONIC, slept on with clock_nanosleep and absolute deadlines.
class VANTOR_EXPORT MonotonicClock final : public Clock {
public:
    uint64_t NowMs() const override;
    uint64_t NowUs() const override;
    void SleepMs(uint32_t ms) override;
    void SleepUntilUs(uint64_t deadlineUs) override;
};

// A clock for tests against emulated devices: waiting advances it at once, so a run
// full of 30 ms, 1000 ms and 2000 ms protocol waits takes no real time, while the
// timeline of what happened (trace timestamps) is exactly what the waits asked for.
class VANTOR_EXPORT VirtualClock final : public Clock {
public:
    explicit VirtualClock(uint64_t startUs = 1'000'000) : m_nowUs(startUs) {}

    uint64_t NowMs() const override { return m_nowUs.load() / 1000; }
    uint64_t NowUs() const override { return m_nowUs.load(); }
    void SleepMs(uint32_t ms) override { Advance(uint64_t{ms} * 1000); }
    void SleepUntilUs(uint64_t deadlineUs) override;
    bool IsVirtual() const override { return true; }

    void Advance(uint64_t us) { m_nowUs += us; }

private:
    std::atomic<uint64_t> m_nowUs;
};

// The process-wide clock: the monotonic clock unless a test installed another.
VANTOR_EXPORT Clock& CurrentClock();

// Installs clock as the process-wide clock for the lifetime of the guard.
class VANTOR_EXPORT ScopedClock {
public:
    explicit ScopedClock(Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* m_previous = nullptr;
};

// Shorthand for CurrentClock().SleepMs(ms).
VANTOR_EXPORT void WaitAtLeastMs(uint32_t ms);

} // namespace Platform
