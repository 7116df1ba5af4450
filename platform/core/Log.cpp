/*
 * Writes filtered log lines to standard error and formats hex dumps. The effective threshold is
 * Debug when VANTOR_DEBUG is set, otherwise the atomic threshold, and Off is never printed.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace Platform {

namespace {

bool DebugRequested()
{
    // The environment is read once, on the first Log call.
    static const bool requested = std::getenv("VANTOR_DEBUG") != nullptr;
    return requested;
}

std::atomic<LogLevel> g_threshold { LogLevel::Info };

} // namespace

void SetLogThreshold(LogLevel threshold) { g_threshold = threshold; }

void Log(LogLevel level, const char* component, const char* format, ...)
{
    if (level < (DebugRequested() ? LogLevel::Debug : g_threshold.load()) || level == LogLevel::Off)
        return;
    static const char* const kLevelNames[] = { "debug", "info", "warning", "error", "off" };

    char text[1024];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 1023 characters.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The level names are indexed in the enum's declaration order.
    std::fprintf(stderr, "vantor %s [%s]: %s\n", component, kLevelNames[static_cast<int>(level)], text);
}

std::string HexDump(std::span<const uint8_t> bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 3);
    // For example, {0x0a, 0xff} gives "0a ff".
    for (uint8_t byte : bytes) {
        if (!out.empty())
            out += ' ';
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
    return out;
}

} // namespace Platform
