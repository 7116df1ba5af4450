// How closely "wait at least n ms" meets its target on the monotonic clock, and how
// little CPU it burns doing so.
#include "bench/support/PacedCallMeter.h"
#include "platform/core/Clock.h"

#include <benchmark/benchmark.h>


namespace {

void BM_WaitAtLeast(benchmark::State& state)
{
    Platform::MonotonicClock clock;
    const auto ms = static_cast<uint32_t>(state.range(0));
    PacedCallMeter meter;
    for (auto _ : state)
        meter.Time([&] { clock.SleepMs(ms); });
    meter.Report(state, ms);
}
BENCHMARK(BM_WaitAtLeast)->Arg(1)->Arg(5)->Arg(30)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
