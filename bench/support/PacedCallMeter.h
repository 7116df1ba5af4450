#pragma once

#include "platform/core/Clock.h"

#include <benchmark/benchmark.h>

#include <ctime>

// Measures calls whose protocol mandates waits: the wall time of each call on the
// monotonic clock and the process CPU time over all of them. Report() sets the counters
// every pacing benchmark prints: ratio_to_mandated (wall time per call over the mandated
// waits; goal 1.05 at most) and cpu_share (CPU time over wall time: the waits sleep).
class PacedCallMeter {
public:
    PacedCallMeter() : m_cpuStart(ProcessCpuSeconds()) {}

    template <typename Call> void Time(Call&& call)
    {
        const uint64_t start = m_clock.NowUs();
        call();
        m_wallUs += static_cast<double>(m_clock.NowUs() - start);
    }

    // Without mandated waits (0 ms) there is no ratio; the time beyond them is given
    // either way.
    void Report(benchmark::State& state, double mandatedMs) const
    {
        const double perCallMs = m_wallUs / 1000 / static_cast<double>(state.iterations());
        const double cpuUs = (ProcessCpuSeconds() - m_cpuStart) * 1e6;
        state.counters["mandated_ms"] = mandatedMs;
        state.counters["beyond_mandated_ms"] = perCallMs - mandatedMs;
        if (mandatedMs > 0)
            state.counters["ratio_to_mandated"] = perCallMs / mandatedMs;
        state.counters["cpu_share"] = m_wallUs > 0 ? cpuUs / m_wallUs : 0;
    }

private:
    static double ProcessCpuSeconds()
    {
        timespec cpu {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
    }

    Platform::MonotonicClock m_clock;
    double m_cpuStart;
    double m_wallUs = 0;
};
