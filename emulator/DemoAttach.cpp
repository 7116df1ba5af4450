// The entry point the HID layer calls in demo mode: plug emulated keyboards of the
// requested device types into the virtual bus. They stay plugged for the life of the
// process and keep their memory between runs when VANTOR_DEMO_MEMORY names a folder.
#include "platform/hid/DemoAttach.h"

#include "emulator/BootLoader.h"
#include "emulator/DemoKeyboardMemory.h"
#include "emulator/Keyboard3632.h"
#include "emulator/Qt60Keyboard.h"
#include "emulator/Qt70Keyboard.h"
#include "emulator/Qt80Keyboard.h"
#include "emulator/V5udKeyboard.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

// Each emulated device, whatever its family, has to stay alive; a keyboard offers the
// memory of its firmware.
struct DemoDevice {
    std::shared_ptr<void> keyboard;
    Emulator::RetainedState* firmware = nullptr;
    Platform::Hid::VirtualDevice* device = nullptr;
};
using Factory = DemoDevice (*)(int unplugAfter, uint16_t release);

// Plugged in, and armed to be pulled out after that many reports from the host (0: never).
template <class Keyboard, class... Arguments>
DemoDevice Make(int unplugAfter, Arguments... arguments)
{
    auto keyboard = std::make_shared<Keyboard>(arguments...);
    if (unplugAfter > 0)
        keyboard->UnplugAfterReports(unplugAfter);
    return { keyboard, &keyboard->Firmware(), &keyboard->Device() };
}

// Tests of the flashing tool's window, which catch its runs midway, hold every boot
// loader halfway through the image while the file VANTOR_DEMO_HOLD_FILE names exists.
std::shared_ptr<Emulator::BootLoader> MakeBootLoader()
{
    auto loader = std::make_shared<Emulator::BootLoader>();
    const char* holdFile = std::getenv("VANTOR_DEMO_HOLD_FILE");
    if (holdFile && *holdFile)
        loader->PauseHalfwayThroughWriting([path = std::string(holdFile)] {
            constexpr uint32_t kLookEveryMs = 20;
            while (std::filesystem::exists(path))
                Platform::WaitAtLeastMs(kLookEveryMs);
        });
    return loader;
}

// Keyed by the type text: a device type number, or "301-3632" for the H70 whose vendor
// interface speaks the 3632 family.
const std::map<std::string, Factory>& Factories()
{
    using Emulator::Qt70Firmware;
    using Emulator::Qt80Firmware;
    static const std::map<std::string, Factory> factories {
        { "101", [](int n, uint16_t r) { return Make<Emulator::Qt70Keyboard>(n, Qt70Firmware::Model::Qt70, r); } },
        { "102", [](int n, uint16_t r) { return Make<Emulator::Qt60Keyboard>(n, r); } },
        { "103", [](int n, uint16_t r) { return Make<Emulator::Qt70Keyboard>(n, Qt70Firmware::Model::Qt60E, r); } },
        { "201", [](int n, uint16_t r) { return Make<Emulator::Qt80Keyboard>(n, Qt80Firmware::Link::Cable, r); } },
        { "206", [](int n, uint16_t r) { return Make<Emulator::Qt80Keyboard>(n, Qt80Firmware::Link::Receiver, r); } },
        { "301", [](int n, uint16_t r) { return Make<Emulator::V5udKeyboard>(n, r); } },
        { "301-3632",
            [](int n, uint16_t r) { return Make<Emulator::Keyboard3632>(n, Emulator::Keyboard3632::Interfaces::Only3632, r); } },
        // A boot loader keeps nothing between runs: each demo flashes a fresh chip.
        { std::to_string(VANTOR_DEMO_BOOT_LOADER_TYPE),
            [](int, uint16_t) {
                auto loader = MakeBootLoader();
                return DemoDevice { loader, nullptr, &loader->Device() };
            } },
        // One whose chip refuses to be erased, to show a failed run.
        { std::to_string(VANTOR_DEMO_BOOT_LOADER_TYPE) + "-erase-refused",
            [](int, uint16_t) {
                auto loader = MakeBootLoader();
                loader->RefuseErase();
                return DemoDevice { loader, nullptr, &loader->Device() };
            } },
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

// Tests of the firmware check, which starts the updater for a keyboard with old
// firmware, plug in keyboards of another release with VANTOR_DEMO_RELEASE=<hex>, e.g.
// 0100; without it (or with no hex number) the keyboards have current firmware.
uint16_t ReleaseFromEnvironment()
{
    constexpr uint16_t kCurrentRelease = Emulator::V5udKeyboard::kDefaultRelease;
    const char* value = std::getenv("VANTOR_DEMO_RELEASE");
    if (!value || !*value)
        return kCurrentRelease;
    char* end = nullptr;
    const unsigned long release = std::strtoul(value, &end, 16);
    if (*end != '\0' || release == 0 || release > 0xFFFF) {
        Platform::Log(Platform::LogLevel::Error, "emulator", "VANTOR_DEMO_RELEASE '%s' is no release number: ignored", value);
        return kCurrentRelease;
    }
    return static_cast<uint16_t>(release);
}

// Tests of a front end's permission advice stand in for a keyboard whose hidraw node
// the user may not open with VANTOR_DEMO_REFUSED_UNTIL=<file>: every open is refused
// as for lack of permission until the file exists, as the node opens once the udev
// rule is installed.
std::string RefusedUntilFromEnvironment()
{
    const char* value = std::getenv("VANTOR_DEMO_REFUSED_UNTIL");
    return value ? value : "";
}

// The keyboards of this process. Their memory is written before they are unplugged,
// when the process ends.
class DemoKeyboards {
public:
    ~DemoKeyboards() { m_memory.SaveAll(); }

    void Add(const std::string& type, int unplugAfter, uint16_t release, const std::string& refusedUntil)
    {
        DemoDevice device = Factories().at(type)(unplugAfter, release);
        if (!refusedUntil.empty())
            device.device->RefuseOpens([refusedUntil] { return ::access(refusedUntil.c_str(), F_OK) != 0; });
        // A second keyboard of a type keeps a memory of its own.
        const int count = ++m_perType[type];
        if (device.firmware)
            m_memory.Keep(*device.firmware, type + (count > 1 ? "-" + std::to_string(count) : ""));
        m_devices.push_back(std::move(device));
    }

private:
    std::vector<DemoDevice> m_devices;
    std::map<std::string, int> m_perType;
    Emulator::DemoKeyboardMemory m_memory;
};

DemoKeyboards& Keyboards()
{
    static DemoKeyboards keyboards;
    return keyboards;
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
    const int unplugAfter = UnplugAfterFromEnvironment();
    const uint16_t release = ReleaseFromEnvironment();
    const std::string refusedUntil = RefusedUntilFromEnvironment();
    for (const std::string& type : types)
        Keyboards().Add(type, unplugAfter, release, refusedUntil);
    return static_cast<int>(types.size());
}
