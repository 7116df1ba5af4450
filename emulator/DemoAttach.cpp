// The entry point the HID layer calls in demo mode: plug emulated keyboards of the
// requested device types into the virtual bus. They stay plugged for the life of the
// process.
#include "platform/hid/DemoAttach.h"

#include "emulator/BootLoader.h"
#include "emulator/Qt60Keyboard.h"
#include "emulator/Qt70Keyboard.h"
#include "emulator/Qt80Keyboard.h"
#include "emulator/V5udKeyboard.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

#include <memory>
#include <sstream>
#include <map>
#include <vector>

namespace {

// Each emulated keyboard, whatever its family, only has to stay alive.
using DemoDevice = std::shared_ptr<void>;
using Factory = DemoDevice (*)();

const std::map<int, Factory>& Factories()
{
    static const std::map<int, Factory> factories {
        { 101, [] { return DemoDevice(std::make_shared<Emulator::Qt70Keyboard>(Emulator::Qt70Firmware::Model::Qt70)); } },
        { 102, [] { return DemoDevice(std::make_shared<Emulator::Qt60Keyboard>()); } },
        { 103, [] { return DemoDevice(std::make_shared<Emulator::Qt70Keyboard>(Emulator::Qt70Firmware::Model::Qt60E)); } },
        { 201, [] { return DemoDevice(std::make_shared<Emulator::Qt80Keyboard>(Emulator::Qt80Firmware::Link::Cable)); } },
        { 206, [] { return DemoDevice(std::make_shared<Emulator::Qt80Keyboard>(Emulator::Qt80Firmware::Link::Receiver)); } },
        { 301, [] { return DemoDevice(std::make_shared<Emulator::V5udKeyboard>()); } },
        { VANTOR_DEMO_BOOT_LOADER_TYPE, [] { return DemoDevice(std::make_shared<Emulator::BootLoader>()); } },
    };
    return factories;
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
    for (int type : types)
        DemoDevices().push_back(Factories().at(type)());
    return static_cast<int>(types.size());
}
