#pragma once

#include "platform/core/Export.h"

#include <cstdint>
#include <span>
#include <string>

namespace Platform {

enum class LogLevel { Debug, Info, Warning, Error, Off };

// One line on standard error: "vantor <component> [<level>]: <text>". Lines below the
// threshold are dropped: Info by default, Debug when VANTOR_DEBUG is set.
VANTOR_EXPORT void Log(LogLevel level, const char* component, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Changes the threshold; a program that reports failures itself (the command-line front
// end) raises it. VANTOR_DEBUG still shows everything.
VANTOR_EXPORT void SetLogThreshold(LogLevel threshold);

// Bytes as space-separated lower-case hex pairs; the one helper every packet dump uses.
VANTOR_EXPORT std::string HexDump(std::span<const uint8_t> bytes);

} // namespace Platform
