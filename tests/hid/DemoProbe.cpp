// Probe for the demo-mode tests: selects the back end the way a program of the suite
// does (optionally through the --demo API with an explicit emulator library), then
// prints "backend <kind>", one interface name per line, and sends a feature report
// to the first interface so that the report trace has something to show.
//
//   hid_demo_probe [--library PATH --types TYPES]

#include "platform/hid/BackendSelection.h"
#include "platform/hid/Enumerate.h"
#include "platform/hid/HidDevice.h"

#include <cstdio>
#include <cstring>

using namespace Platform::Hid;

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--library") == 0 && std::strcmp(argv[3], "--types") == 0)
        StartDemoFrom(argv[2], argv[4]);
    std::printf("backend %s\n", ActiveBackendKind() == BackendKind::Virtual ? "virtual" : "hidraw");
    const std::vector<InterfaceInfo> interfaces = Enumerate();
    for (const InterfaceInfo& info : interfaces)
        std::printf("%s\n", info.name.c_str());
    if (ActiveBackendKind() == BackendKind::Virtual && !interfaces.empty()) {
        HidDevice handle;
        const uint8_t report[] = { 0x06, 0x01 };
        if (handle.Open(interfaces.front().name) != HidStatus::Ok || !handle.SendFeature(report).IsOk())
            return 1;
    }
    return 0;
}
