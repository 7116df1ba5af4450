// Stands in for libvantor_emulator.so in the demo-mode tests: plugs one device per
// device type, product id = the type number, with a vendor interface that takes
// feature reports. "none" is refused.

#include "platform/hid/DemoAttach.h"
#include "platform/hid/VirtualDevice.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Platform::Hid;

namespace {

std::vector<std::unique_ptr<VirtualDevice>> g_devices;

} // namespace

extern "C" int VantorEmulatorAttach(const char* deviceTypes)
{
    std::istringstream list(deviceTypes ? deviceTypes : "");
    std::vector<uint16_t> types;
    for (std::string type; std::getline(list, type, ',');) {
        if (type == "none")
            return -1;
        types.push_back(static_cast<uint16_t>(std::stoi(type)));
    }
    for (uint16_t type : types) {
        auto device = std::make_unique<VirtualDevice>(VirtualDeviceIdentity { 0x258A, type, 0x0100, "Vantor", "stand-in" });
        VirtualInterface vendor { .interfaceNumber = 1, .usagePage = 0xFF00, .usage = 0x01, .featureReportLength = 520 };
        vendor.onSetFeature = [](std::span<const uint8_t>) { return true; };
        device->AddInterface(std::move(vendor));
        device->Plug();
        g_devices.push_back(std::move(device));
    }
    return static_cast<int>(types.size());
}
