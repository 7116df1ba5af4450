#pragma once

#include "platform/core/Export.h"

#include <string>

namespace Platform::Hid {

enum class BackendKind {
    // Real devices: hidraw nodes, libudev for listing and hot-plug.
    Hidraw,
    // The in-process bus that emulated devices plug into (VirtualDevice.h).
    Virtual,
};

// One back end serves the whole process. It is chosen by the first of:
//  - UseBackend() or StartDemo() (a program's --demo option, a test);
//  - the first enumeration, open or hot-plug monitor: the virtual bus when the
//    environment variable VANTOR_DEMO asks for demo mode (DemoRequest.h), with the
//    emulated devices it names attached, else hidraw;
//  - plugging a VirtualDevice, which picks the virtual bus.
// Handles and monitors already open keep the back end they were opened on.
VANTOR_EXPORT void UseBackend(BackendKind kind);

// The back end in use, choosing it now when nothing has yet.
VANTOR_EXPORT BackendKind ActiveBackendKind();

// Switches to the virtual bus and attaches emulated devices of the given types
// (comma-separated device type numbers; empty lets the emulator choose) through the
// emulator library, libvantor_emulator.so, looked for in the application folder,
// then in the folder of this library, then on the library search path.
// False, with an error logged, when the library is missing or refuses the types;
// the virtual bus stays selected.
VANTOR_EXPORT bool StartDemo(const std::string& deviceTypes);

// As StartDemo, with the emulator library at the given path.
VANTOR_EXPORT bool StartDemoFrom(const std::string& emulatorLibraryPath, const std::string& deviceTypes);

} // namespace Platform::Hid
