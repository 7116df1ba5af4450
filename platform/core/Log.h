#pragma once

#include "platform/core/Export.h"

#include <cstdint>
#include <span>
#include <string>

namespace Platform {

enum class LogLevel { Debug, Info, Warning, Error };

// One line on standard error: "vantor <component>: <text>". Debug lines appear only
// when VANTOR_DEBUG is set in the environment.
VANTOR_EXPORT void Log(LogLevel level, const char* component, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Bytes as space-separated lower-case hex pairs; the one helper every packet dump uses.
VANTOR_EXPORT std::string HexDump(std::span<const uint8_t> bytes);

} // namespace Platform
