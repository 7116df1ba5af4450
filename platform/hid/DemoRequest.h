#pragma once

#include "platform/core/Export.h"

#include <optional>
#include <string>

namespace Platform::Hid {

// The environment variable that asks every program of the suite for demo mode.
inline constexpr const char* kDemoVariable = "VANTOR_DEMO";
// When set, the emulated keyboards of demo mode keep their memory in this folder
// between runs, as a real keyboard keeps its settings while unplugged.
inline constexpr const char* kDemoMemoryVariable = "VANTOR_DEMO_MEMORY";

// What a value of VANTOR_DEMO asks for: nothing for unset, empty, "0", "no", "off" or
// "false"; an empty text (the emulator's default keyboard) for "1", "yes", "on" or
// "true"; otherwise the comma-separated device types as written, for the emulator to
// accept or refuse.
VANTOR_EXPORT std::optional<std::string> DemoTypesFromVariable(const char* value);

} // namespace Platform::Hid
