#pragma once

#include "platform/core/Export.h"
#include "platform/hid/InterfaceInfo.h"

#include <vector>

namespace Platform::Hid {

// Every HID interface present, in the order the system lists them (for the virtual
// bus: the order they were plugged in). An interface with several top-level
// collections is listed once per collection, each with its own usages and lengths.
VANTOR_EXPORT std::vector<InterfaceInfo> Enumerate();

} // namespace Platform::Hid
