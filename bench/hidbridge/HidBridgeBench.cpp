// The library's exports against an emulated H70 of each protocol family on the real
// monotonic clock. Each export's wall time is compared with the sum of the waits the
// keyboard protocol mandates for it (ratio_to_mandated, goal <= 1.05), and the process
// CPU time during the calls with their wall time (cpu_share, goal <= 0.05: the waits
// sleep, including the 15 ms spacing before every 3632 package).
#include "bench/support/PacedCallMeter.h"
#include "emulator/Keyboard3632.h"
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
#include <string>
#include <vector>

namespace {

using Call = std::function<int32_t(HidBridgeDevice, int)>;

template <typename Keyboard> struct Session {
    Session()
    {
        const std::u16string descriptor = Platform::Utf8ToUtf16(HidBridgeDescriptor::Encode(
            { Keyboard::kVendorId, Keyboard::kProductId, HidBridgeDescriptor::kBuiltInDevicePassword }));
        dev = OpenDevice(descriptor.c_str(), nullptr, 0, nullptr);
        SetMultiBoard(dev);
    }
    ~Session() { CloseDevice(dev); }

    Keyboard keyboard;
    HidBridgeDevice dev = nullptr;
};

template <typename Keyboard> void Measure(benchmark::State& state, double mandatedMs, const Call& call)
{
    Session<Keyboard> session;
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

// The mandated waits of a call on each family: the export's own waits plus the
// family's per-transfer spacing (V5UD: 20 ms before each chunk, and again before each
// fetch; 3632: 15 ms before each 14-byte package of a write, 10 ms for music, none
// for a read).
struct PacedCall {
    const char* name;
    double v5udMs;
    double family3632Ms;
    Call call;
};

const std::vector<PacedCall>& Calls()
{
    static const std::vector<PacedCall> calls {
        // V5UD: 30 + (20 + 20) + 30 + 20 + 50 + (20 + 20) + 80 + 20
        // 3632: 30 + 30 + 10 x 15 + 50 + 80 + 30 x 15
        { "SetLedSingleColour", 310, 790,
            [](HidBridgeDevice dev, int round) {
                const LedParam param { 5, 19, 3, 0, round % 2 ? 0x0000FF : 0x00FF00, 0, 0, 0, 0 };
                return SetLED(dev, &param);
            } },
        // V5UD: 20 + (20 + 20) + 30 + 20; 3632: 20 + 30 + 36 x 15
        { "SetKey", 110, 590,
            [](HidBridgeDevice dev, int) {
                std::array<int32_t, 126> actions {};
                actions[10] = 0x41000000;
                return SetKey(dev, 1, 0, actions.data(), 504);
            } },
        // V5UD: 30 + (20 + 20) + 30 + 20 + 30 + (20 + 20) + 30 + 20
        // 3632: 30 + 30 + 10 x 15 + 30 + 30 + 27 x 15
        { "SetKeyColor", 240, 675,
            [](HidBridgeDevice dev, int round) {
                std::array<int32_t, 126> colours {};
                colours.fill(round);
                return SetKeyColor(dev, 2, colours.data());
            } },
        // V5UD: 7; 3632: 27 x 10
        { "SendMusicData", 7, 270,
            [](HidBridgeDevice dev, int round) {
                std::array<uint8_t, 378> frame {};
                frame.fill(static_cast<uint8_t>(round));
                return SendMusicData(dev, frame.data(), static_cast<int32_t>(frame.size()));
            } },
    };
    return calls;
}

} // namespace

int main(int argc, char** argv)
{
    Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual);
    for (const PacedCall& paced : Calls()) {
        benchmark::RegisterBenchmark((std::string("V5UD/") + paced.name).c_str(),
            [&paced](benchmark::State& state) { Measure<Emulator::V5udKeyboard>(state, paced.v5udMs, paced.call); })
            ->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("3632/") + paced.name).c_str(),
            [&paced](benchmark::State& state) { Measure<Emulator::Keyboard3632>(state, paced.family3632Ms, paced.call); })
            ->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
