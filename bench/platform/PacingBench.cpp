// How closely "wait at least n ms" meets its target on the monotonic clock, and how
// little CPU it burns doing so.
#include "platform/core/Clock.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

double ProcessCpuSeconds()
{
    timespec cpu {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return cpu.tv_sec + cpu.tv_nsec / 1e9;
}

void BM_WaitAtLeast(benchmark::State& state)
{
    Platform::MonotonicClock clock;
    const auto ms = static_cast<uint32_t>(state.range(0));
    double wallUs = 0;
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        const uint64_t start = clock.NowUs();
        clock.SleepMs(ms);
        wallUs += static_cast<double>(clock.NowUs() - start);
    }
    const double cpuUs = (ProcessCpuSeconds() - cpuStart) * 1e6;
    state.counters["ratio_to_mandated"] = wallUs / (static_cast<double>(state.iterations()) * ms * 1000);
    state.counters["cpu_share"] = cpuUs / wallUs;
}
BENCHMARK(BM_WaitAtLeast)->Arg(1)->Arg(5)->Arg(30)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
