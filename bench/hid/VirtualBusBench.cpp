// What a report exchange with an emulated device costs on the virtual bus, against
// calling the same device handlers directly (the reference, measured in the same run):
// every device test of the suite pays this for each report.
#include "platform/core/Clock.h"
#include "platform/hid/BackendSelection.h"
#include "platform/hid/HidDevice.h"
#include "platform/hid/VirtualDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Platform;
using namespace Platform::Hid;

namespace {

// Length of the vendor interface's feature reports and of the buffers the feature benchmark sends
// and receives, so each round moves one full-size report each way.
constexpr size_t kFeatureLength = 520;
constexpr size_t kReportLength = 20;

// A device that keeps the last feature report and answers with it, and answers each
// output report with an input report.
struct EchoDevice {
    // The handlers below capture `this`, so they stay valid only while this object lives at its
    // original address and must not outlive it.
    EchoDevice()
    {
        VirtualInterface vendor { .interfaceNumber = 1, .usagePage = 0xFF00, .usage = 0x01,
            .inputReportLength = kReportLength, .outputReportLength = kReportLength,
            .featureReportLength = kFeatureLength };
        vendor.onSetFeature = [this](std::span<const uint8_t> report) { return SetFeature(report); };
        // The requested report number is ignored: the answer is always a copy of the last stored
        // report, or an empty vector before any SetFeature.
        vendor.onGetFeature = [this](uint8_t) { return std::optional<std::vector<uint8_t>>(stored); };
        // `index` is read when the handler runs, not when the lambda is made, so it sees the value
        // AddInterface assigns below; each output report is pushed back unchanged as an input
        // report on the same interface.
        vendor.onOutputReport = [this](std::span<const uint8_t> report) {
            return device.PushInput(index, report);
        };
        index = device.AddInterface(std::move(vendor));
        device.Plug();
    }

    // Stores the whole report, first byte included, and always reports success; the direct
    // reference loop calls this same method, so both paths share the handler's work.
    bool SetFeature(std::span<const uint8_t> report)
    {
        stored.assign(report.begin(), report.end());
        return true;
    }

    std::vector<uint8_t> stored;
    // Declared after `stored`, so the device is destroyed first and its handlers can never reach a
    // destroyed buffer.
    VirtualDevice device { { 0x258A, 0x010C, 0x0100, "Vantor", "bench" } };
    size_t index = 0;
};

double NanosecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

void BM_FeatureRoundTrip(benchmark::State& state)
{
    // Selected before the device and handle are created, so the handle opens on the virtual bus;
    // the virtual clock in scope makes any waits advance it rather than sleep.
    UseBackend(BackendKind::Virtual);
    VirtualClock clock;
    ScopedClock useClock(clock);
    EchoDevice echo;
    HidDevice handle;
    // The open result is not checked; a failed open shows only as odd timings.
    handle.Open(echo.device.InterfaceName(echo.index));
    std::vector<uint8_t> report(kFeatureLength, 0x5A);
    report[0] = 0x06;
    std::vector<uint8_t> answer(kFeatureLength);

    // The reference, timed once before the benchmark loop: the same store plus one copy of the
    // stored bytes, with no bus between. If 20,000 rounds take 4 ms, directNs is 200 ns.
    constexpr int kReferenceRounds = 20'000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kReferenceRounds; ++i) {
        echo.SetFeature(report);
        std::vector<uint8_t> copy = echo.stored;
        benchmark::DoNotOptimize(copy.data());
    }
    const double directNs = NanosecondsSince(start) / kReferenceRounds;

    start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        handle.SendFeature(report);
        // GetFeature writes the answer into this buffer, so its first byte is set again before
        // every request.
        answer[0] = 0x06;
        benchmark::DoNotOptimize(handle.GetFeature(answer));
    }
    // Mean wall time per iteration over the reference: 1,000 iterations in 6 ms give 6,000 ns
    // each, and with directNs at 200 the ratio is 30.
    state.counters["ratio_to_direct_call"] = NanosecondsSince(start) / static_cast<double>(state.iterations()) / directNs;
}
BENCHMARK(BM_FeatureRoundTrip);

void BM_OutputThenInputReport(benchmark::State& state)
{
    UseBackend(BackendKind::Virtual);
    VirtualClock clock;
    ScopedClock useClock(clock);
    EchoDevice echo;
    HidDevice handle;
    handle.Open(echo.device.InterfaceName(echo.index));
    std::vector<uint8_t> report(kReportLength, 0x13);
    std::vector<uint8_t> answer(kReportLength);
    for (auto _ : state) {
        // The write reaches onOutputReport, which pushes the same 20 bytes back as input, so the
        // following Read has a report waiting.
        handle.Write(report);
        benchmark::DoNotOptimize(handle.Read(answer, 100));
    }
}
BENCHMARK(BM_OutputThenInputReport);

} // namespace

BENCHMARK_MAIN();
