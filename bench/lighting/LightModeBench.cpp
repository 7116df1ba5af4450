// From "choose mode" (a click on a light-mode button: the mode stored, then sent) to
// the keyboard's last report, for each model on its emulator and the real monotonic
// clock. The wall time is compared with the waits the model's protocol mandates for
// the same choice (ratio_to_mandated), which a run on the virtual clock adds up: that
// clock moves exactly by each wait asked of it; beyond_mandated_ms is the rest (the
// store's write of the choice among it). cpu_share is the process CPU time
// over the wall time: the waits sleep, so it stays small.
#include "bench/support/PacedCallMeter.h"
#include "platform/hid/DemoKeyboardIds.h"
#include "emulator/Qt60Keyboard.h"
#include "emulator/Qt70Keyboard.h"
#include "emulator/Qt80Keyboard.h"
#include "emulator/V5udKeyboard.h"
#include "platform/core/Clock.h"
#include "platform/hid/BackendSelection.h"
#include "tests/support/TempDir.h"
#include "vantordriver/device/DeviceList.h"
#include "vantordriver/device/LibraryContext.h"
#include "vantordriver/device/ModelTable.h"
#include "vantordriver/lighting/LightModeCatalog.h"
#include "vantordriver/shell/HeadlessControllerView.h"
#include "vantordriver/shell/ProgramSettings.h"
#include "vantordriver/shell/VantorController.h"
#include "vantordriver/store/DataFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <variant>

namespace {

using Keyboard = std::variant<std::unique_ptr<Emulator::Qt70Keyboard>, std::unique_ptr<Emulator::Qt60Keyboard>,
    std::unique_ptr<Emulator::Qt80Keyboard>, std::unique_ptr<Emulator::V5udKeyboard>>;

Keyboard Plug(int deviceType)
{
    using namespace Emulator;
    switch (deviceType) {
    case 101:
    case 103:
        return std::make_unique<Qt70Keyboard>(deviceType == 101 ? Qt70Firmware::Model::Qt70 : Qt70Firmware::Model::Qt60E);
    case 102:
        return std::make_unique<Qt60Keyboard>();
    case 201:
    case 206:
        return std::make_unique<Qt80Keyboard>(deviceType == 201 ? Qt80Firmware::Link::Cable : Qt80Firmware::Link::Receiver);
    default:
        return std::make_unique<V5udKeyboard>();
    }
}

std::vector<ModelEntry> Models()
{
    std::vector<ModelEntry> models { H70ModelEntry() };
    for (int type : { 101, 102, 103, 201, 206 })
        models.push_back({ "bench", type, DemoKeyboard::kDirectVendorId, static_cast<uint16_t>(type / 100 << 8 | type % 100),
            DemoKeyboard::kCommandInterfacePattern });
    return models;
}

// The controller attached to an emulated keyboard of one model, in a home of its own.
struct Session {
    explicit Session(int deviceType)
        : keyboard(Plug(deviceType))
    {
        SetDataFolder(home.Dir() / "data/");
        CreateStoreFolder();
        ProgramSettings::ReadLanguage(); // as start-up does: the settings key exists
        controller.Start(Models(), VantorController::StartMode::ShowProfile);
    }
    ~Session() { SetDataFolder(""); }

    // Two modes of the family in turn, so that each choice changes something.
    void Choose(int round)
    {
        const auto modes = LightModesOf(controller.DeviceType());
        controller.LightModes().ChooseButton(modes[1 + round % 2].controlId);
    }

    TestSupport::IsolatedHome home;
    Keyboard keyboard;
    DeviceList devices;
    LibraryContext library { HIDBRIDGE_LIBRARY };
    HeadlessControllerView view;
    VantorController controller { devices, library, view, home.Dir() / "app/" };
};

double MandatedMs(int deviceType)
{
    Platform::VirtualClock clock;
    Platform::ScopedClock useClock(clock);
    Session session(deviceType);
    const uint64_t start = clock.NowUs();
    session.Choose(0);
    return static_cast<double>(clock.NowUs() - start) / 1000;
}

void BM_ChooseLightMode(benchmark::State& state)
{
    Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual);
    const int deviceType = static_cast<int>(state.range(0));
    const double mandatedMs = MandatedMs(deviceType);
    Session session(deviceType);
    if (!session.controller.DevicePresent()) {
        state.SkipWithError("the emulated keyboard was not found");
        return;
    }
    PacedCallMeter meter;
    int round = 0;
    for (auto _ : state)
        meter.Time([&] { session.Choose(round++); });
    meter.Report(state, mandatedMs);
}
BENCHMARK(BM_ChooseLightMode)
    ->ArgName("type")
    ->Arg(101)
    ->Arg(102)
    ->Arg(103)
    ->Arg(201)
    ->Arg(206)
    ->Arg(301)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
