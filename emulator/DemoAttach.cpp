// The entry point the HID layer calls in demo mode: plug emulated keyboards of the
// requested device types into the virtual bus. They stay plugged for the life of the
// process.
#include "platform/hid/DemoAttach.h"

#include "emulator/Keyboard3632.h"
#include "emulator/Qt60Keyboard.h"
#include "emulator/Qt70Keyboard.h"
#include "emulator/Qt80Keyboard.h"
#include "emulator/V5udKeyboard.h"
#include "platform/core/Log.h"

#include <memory>
#include <sstream>
#include <map>
#include <vector>

namespace {

// Each emulated keyboard, whatever its family, only has to stay alive.
using DemoDevice = std::shared_ptr<void>;
using Factory = DemoDevice (*)();

// Keyed by the type text: a device type number, or "301-3632" for the H70 whose vendor
// interface speaks the 3632 family.
const std::map<std::string, Factory>& Factories()
{
    static const std::map<std::string, Factory> factories {
        { "101", [] { return DemoDevice(std::make_shared<Emulator::Qt70Keyboard>(Emulator::Qt70Firmware::Model::Qt70)); } },
        { "102", [] { return DemoDevice(std::make_shared<Emulator::Qt60Keyboard>()); } },
        { "103", [] { return DemoDevice(std::make_shared<Emulator::Qt70Keyboard>(Emulator::Qt70Firmware::Model::Qt60E)); } },
        { "201", [] { return DemoDevice(std::make_shared<Emulator::Qt80Keyboard>(Emulator::Qt80Firmware::Link::Cable)); } },
        { "206", [] { return DemoDevice(std::make_shared<Emulator::Qt80Keyboard>(Emulator::Qt80Firmware::Link::Receiver)); } },
        { "301", [] { return DemoDevice(std::make_shared<Emulator::V5udKeyboard>()); } },
        { "301-3632", [] { return DemoDevice(std::make_shared<Emulator::Keyboard3632>()); } },
    };
    return factories;
}

std::vector<DemoDevice>& DemoDevices()
{
    static std::vector<DemoDevice> devices;
    return devices;
}

constexpr const char* kDefaultDeviceType = "301";

} // namespace

extern "C" int VantorEmulatorAttach(const char* deviceTypes)
{
    std::vector<std::string> types;
    std::stringstream list(deviceTypes ? deviceTypes : "");
    for (std::string item; std::getline(list, item, ',');) {
        const size_t first = item.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        const std::string type = item.substr(first, item.find_last_not_of(" \t") + 1 - first);
        if (!Factories().contains(type)) {
            Platform::Log(Platform::LogLevel::Error, "emulator", "no emulated keyboard of device type '%s'", item.c_str());
            return -1;
        }
        types.push_back(type);
    }
    if (types.empty())
        types.push_back(kDefaultDeviceType);
    for (const std::string& type : types)
        DemoDevices().push_back(Factories().at(type)());
    return static_cast<int>(types.size());
}
