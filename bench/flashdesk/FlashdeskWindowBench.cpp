// How long the Flashdesk window's main loop goes without turning while sixteen
// emulated boot loaders are flashed at once (real clock, the window on an X server):
// the longest gap between two turns of a 1 ms probe, less the probe's own period
// (longest_stall_ms; goal at most 20 ms, so clicks and redraws never wait
// noticeably). The gap also holds the time the system gave other threads; the main
// thread's own CPU time in its longest turn (longest_turn_cpu_ms) is the window's
// share of it. Without a display the program runs itself again under xvfb-run.
#include "emulator/BootLoader.h"
#include "flashdesk/window/FlashdeskWindow.h"
#include "platform/core/Clock.h"
#include "platform/hid/BackendSelection.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr guint kProbeMs = 1;
// After the last success the flashed boot loaders leave the bus; the window's scans
// for their removal belong to the run.
constexpr uint64_t kSettleUs = 500'000;

struct Probe {
    uint64_t lastUs = Platform::MonotonicClock().NowUs();
    uint64_t longestGapUs = 0;
};

struct Stall {
    double wallMs = -1; // -1 when a slot did not flash
    double turnCpuMs = 0;
};

double ThreadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

gboolean ProbeTick(gpointer data)
{
    auto* probe = static_cast<Probe*>(data);
    const uint64_t now = Platform::MonotonicClock().NowUs();
    probe->longestGapUs = std::max(probe->longestGapUs, now - probe->lastUs);
    probe->lastUs = now;
    return G_SOURCE_CONTINUE;
}

// One run of sixteen slots.
Stall LongestStall(const std::vector<uint8_t>& image, const TestSupport::TempDir& folder)
{
    std::vector<std::unique_ptr<Emulator::BootLoader>> loaders;
    for (size_t i = 0; i < Flashdesk::kSlotCount; ++i)
        loaders.push_back(std::make_unique<Emulator::BootLoader>());
    Flashdesk::FlashdeskWindow window({ image, 0x258A, 0x010C }, Flashdesk::Language::English, folder / "config.ini");
    window.Open();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }

    Probe probe;
    const guint source = g_timeout_add(kProbeMs, ProbeTick, &probe);
    window.StartAll();
    uint64_t doneAt = 0;
    const uint64_t limit = Platform::MonotonicClock().NowUs() + 60'000'000;
    Stall stall;
    for (;;) {
        const double before = ThreadCpuMs();
        g_main_context_iteration(nullptr, TRUE);
        stall.turnCpuMs = std::max(stall.turnCpuMs, ThreadCpuMs() - before);
        const uint64_t now = Platform::MonotonicClock().NowUs();
        if (!doneAt && window.Counters().successes + window.Counters().failures == static_cast<int>(Flashdesk::kSlotCount))
            doneAt = now;
        if ((doneAt && now - doneAt > kSettleUs) || now > limit)
            break;
    }
    g_source_remove(source);
    if (window.Counters().successes == static_cast<int>(Flashdesk::kSlotCount))
        stall.wallMs = static_cast<double>(probe.longestGapUs) / 1000 - kProbeMs;
    return stall;
}

void BM_WindowStallDuringSixteenSlotRun(benchmark::State& state)
{
    Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual);
    const std::vector<uint8_t> image(61440, 0x5C);
    TestSupport::TempDir folder;
    std::vector<double> stalls;
    double turnCpu = 0;
    for (auto _ : state) {
        const Stall stall = LongestStall(image, folder);
        if (stall.wallMs < 0) {
            state.SkipWithError("a slot did not flash");
            return;
        }
        stalls.push_back(stall.wallMs);
        turnCpu = std::max(turnCpu, stall.turnCpuMs);
    }
    std::sort(stalls.begin(), stalls.end());
    state.counters["longest_stall_ms"] = stalls.back();
    state.counters["median_run_stall_ms"] = stalls[stalls.size() / 2];
    state.counters["longest_turn_cpu_ms"] = turnCpu;
}
BENCHMARK(BM_WindowStallDuringSixteenSlotRun)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("FLASHDESK_BENCH_UNDER_XVFB")) {
        setenv("FLASHDESK_BENCH_UNDER_XVFB", "1", 1);
        std::vector<char*> command { const_cast<char*>("xvfb-run"), const_cast<char*>("-a") };
        command.insert(command.end(), argv, argv + argc);
        command.push_back(nullptr);
        execvp(command[0], command.data());
        std::perror("xvfb-run");
        return 1;
    }
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "no display for the window\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
