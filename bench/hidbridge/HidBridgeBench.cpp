// The library's exports against an emulated H70 on the real monotonic clock. Each
// export's wall time is compared with the sum of the waits the keyboard protocol
// mandates for it (ratio_to_mandated, goal <= 1.05), and the process CPU time during
// the calls with their wall time (cpu_share, goal <= 0.05: the waits sleep).
#include "bench/support/PacedCallMeter.h"
#include "emulator/V5udKeyboard.h"
#include "hidbridge/Descriptor.h"
#include "hidbridge/DevicePassword.h"
#include "hidbridge/HidBridge.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/hid/BackendSelection.h"

#include <benchmark/benchmark.h>

#include <array>
#include <functional>

namespace {

struct Session {
    Session()
    {
        Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual);
        const std::u16string descriptor = Platform::Utf8ToUtf16(HidBridgeDescriptor::Encode(
            { Emulator::V5udKeyboard::kVendorId, Emulator::V5udKeyboard::kProductId,
                HidBridgeDescriptor::kBuiltInDevicePassword }));
        dev = OpenDevice(descriptor.c_str(), nullptr, 0, nullptr);
        SetMultiBoard(dev);
    }
    ~Session() { CloseDevice(dev); }

    Emulator::V5udKeyboard keyboard;
    HidBridgeDevice dev = nullptr;
};

void Measure(benchmark::State& state, double mandatedMs, const std::function<int32_t(HidBridgeDevice, int)>& call)
{
    Session session;
    if (!session.dev) {
        state.SkipWithError("the emulated keyboard did not open");
        return;
    }
    PacedCallMeter meter;
    int round = 0;
    for (auto _ : state)
        meter.Time([&] {
            if (call(session.dev, round++) != 1)
                state.SkipWithError("the call failed");
        });
    meter.Report(state, mandatedMs);
}

// 30 + read (20 + 20) + 30 + write 20 + 50 + read (20 + 20) + 80 + write 20
void BM_SetLedSingleColour(benchmark::State& state)
{
    Measure(state, 310, [](HidBridgeDevice dev, int round) {
        const LedParam param { 5, 19, 3, 0, round % 2 ? 0x0000FF : 0x00FF00, 0, 0, 0, 0 };
        return SetLED(dev, &param);
    });
}

// 20 + read (20 + 20) + 30 + write 20
void BM_SetKey(benchmark::State& state)
{
    Measure(state, 110, [](HidBridgeDevice dev, int) {
        std::array<int32_t, 126> actions {};
        actions[10] = 0x41000000;
        return SetKey(dev, 1, 0, actions.data(), 504);
    });
}

// 30 + read (20 + 20) + 30 + write 20 + 30 + read (20 + 20) + 30 + write 20
void BM_SetKeyColor(benchmark::State& state)
{
    Measure(state, 240, [](HidBridgeDevice dev, int round) {
        std::array<int32_t, 126> colours {};
        colours.fill(round);
        return SetKeyColor(dev, 2, colours.data());
    });
}

BENCHMARK(BM_SetLedSingleColour)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetKey)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetKeyColor)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
