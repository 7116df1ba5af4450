// The entry point the HID layer calls in demo mode: plug emulated keyboards of the
// requested device types into the virtual bus. They stay plugged for the life of the
// process.
#include "platform/hid/DemoAttach.h"

#include "emulator/Qt60Keyboard.h"
#include "emulator/Qt70Keyboard.h"
#include "emulator/Qt80Keyboard.h"
#include "emulator/V5udKeyboard.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <map>
#include <vector>

namespace {

// Each emulated keyboard, whatever its family, only has to stay alive.
using DemoDevice = std::shared_ptr<void>;
using Factory = DemoDevice (*)(int unplugAfter);

// Plugged in, and armed to be pulled out after that many reports from the host (0: never).
template <typename Keyboard, typename... Args>
DemoDevice Make(int unplugAfter, Args... args)
{
    auto keyboard = std::make_shared<Keyboard>(args...);
    if (unplugAfter > 0)
        keyboard->UnplugAfterReports(unplugAfter);
    return keyboard;
}

const std::map<int, Factory>& Factories()
{
    using Emulator::Qt70Firmware;
    using Emulator::Qt80Firmware;
    static const std::map<int, Factory> factories {
        { 101, [](int n) { return Make<Emulator::Qt70Keyboard>(n, Qt70Firmware::Model::Qt70); } },
        { 102, [](int n) { return Make<Emulator::Qt60Keyboard>(n); } },
        { 103, [](int n) { return Make<Emulator::Qt70Keyboard>(n, Qt70Firmware::Model::Qt60E); } },
        { 201, [](int n) { return Make<Emulator::Qt80Keyboard>(n, Qt80Firmware::Link::Cable); } },
        { 206, [](int n) { return Make<Emulator::Qt80Keyboard>(n, Qt80Firmware::Link::Receiver); } },
        { 301, [](int n) { return Make<Emulator::V5udKeyboard>(n); } },
    };
    return factories;
}

// Tests of a front end, which run it as a program of its own, pull the keyboard out
// partway through a command with VANTOR_DEMO_UNPLUG_AFTER=<reports from the host>.
int UnplugAfterFromEnvironment()
{
    const char* value = std::getenv("VANTOR_DEMO_UNPLUG_AFTER");
    return value ? Platform::ParseLenientInt(value) : 0;
}

std::vector<DemoDevice>& DemoDevices()
{
    static std::vector<DemoDevice> devices;
    return devices;
}

constexpr int kDefaultDeviceType = 301;

} // namespace

extern "C" int VantorEmulatorAttach(const char* deviceTypes)
{
    std::vector<int> types;
    std::stringstream list(deviceTypes ? deviceTypes : "");
    for (std::string item; std::getline(list, item, ',');) {
        if (item.find_first_not_of(" \t") == std::string::npos)
            continue;
        const int type = Platform::ParseLenientInt(item);
        if (!Factories().contains(type)) {
            Platform::Log(Platform::LogLevel::Error, "emulator", "no emulated keyboard of device type '%s'", item.c_str());
            return -1;
        }
        types.push_back(type);
    }
    if (types.empty())
        types.push_back(kDefaultDeviceType);
    const int unplugAfter = UnplugAfterFromEnvironment();
    for (int type : types)
        DemoDevices().push_back(Factories().at(type)(unplugAfter));
    return static_cast<int>(types.size());
}
