#pragma once

#include <string>

namespace Platform::Hid {

// Loads the emulator library and asks it to plug devices of the given types into the
// virtual bus. An empty libraryPath searches the usual places (BackendSelection.h).
// Logs and returns false when the library is missing, lacks the entry point or
// refuses the types.
bool AttachEmulatedDevices(const std::string& deviceTypes, const std::string& libraryPath);

} // namespace Platform::Hid
