/*
 * Writes the library's diagnostic text through one process-wide instance, either to standard error
 * or appended to a file. Nothing appears until Configure picks a sink, because Line and the dump
 * methods return at once while the sink is Off. Line formats its arguments and DumpLines builds
 * hex text, and both hand finished text to Write. Write alone decides the output format and the
 * truncation for each sink.
 */
#include "hidbridge/DebugLog.h"

#include "platform/core/KnownFolders.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <sys/time.h>

namespace {

// Stderr lines are cut to this length with the "QFDLL  " prefix counted, so a 600-character
// message keeps its first 504 characters.
constexpr size_t kMaxStderrLine = 511;
// Applies only in grouped dumps: once a line reaches this length, later bytes still count toward
// perLine but are no longer printed.
constexpr size_t kMaxDumpLine = 507;
// These are the only levels Configure acts on; any other value is returned unchanged and the
// current sink is kept.
constexpr int32_t kLevelStderr = 7;
constexpr int32_t kLevelFile = 8;

tm LocalNow(long* milliseconds)
{
    timeval now {};
    gettimeofday(&now, nullptr);
    tm local {};
    localtime_r(&now.tv_sec, &local);
    if (milliseconds)
        *milliseconds = now.tv_usec / 1000;
    return local;
}

} // namespace

DebugLog& DebugLog::Instance()
{
    static DebugLog log;
    return log;
}

int32_t DebugLog::Configure(int32_t level)
{
    if (level != kLevelStderr && level != kLevelFile)
        return level;
    m_filePath = Platform::DesktopFolder() + "QFLog.txt";
    m_sink = Sink::Stderr;
    // Opening with "w" and closing at once empties any earlier log; records later reopen the file
    // in append mode. If the file cannot be opened, the sink stays Stderr, so the failure message
    // and every later line go to standard error.
    if (level == kLevelFile) {
        if (FILE* file = std::fopen(m_filePath.c_str(), "w")) {
            std::fclose(file);
            m_sink = Sink::File;
        } else {
            Write("Open Log failed");
        }
    }
    const tm local = LocalNow(nullptr);
    Line("InitDebug  %04u-%02u-%02u %02u:%02u", local.tm_year + 1900u, local.tm_mon + 1u,
        static_cast<unsigned>(local.tm_mday), static_cast<unsigned>(local.tm_hour),
        static_cast<unsigned>(local.tm_min));
    return level;
}

void DebugLog::Reset()
{
    m_sink = Sink::Off;
    m_filePath.clear();
}

void DebugLog::Line(const char* format, ...)
{
    if (!IsOn())
        return;
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Write(text);
}

void DebugLog::Write(const std::string& message)
{
    if (m_sink == Sink::File) {
        // The file is opened and closed for each record, so every record reaches it immediately.
        // Records begin with a carriage return and carry no newline, and only minutes, seconds and
        // milliseconds are stamped.
        FILE* file = std::fopen(m_filePath.c_str(), "a");
        if (file) {
            long ms = 0;
            const tm local = LocalNow(&ms);
            std::fprintf(file, "\r%02u:%02u.%03u   %s", static_cast<unsigned>(local.tm_min),
                static_cast<unsigned>(local.tm_sec), static_cast<unsigned>(ms), message.c_str());
            std::fclose(file);
            return;
        }
        // The line is lost; say so where it can still be seen.
        std::fprintf(stderr, "QFDLL  Open Log failed\n");
        return;
    }
    std::string line = "QFDLL  " + message;
    if (line.size() > kMaxStderrLine)
        line.resize(kMaxStderrLine);
    std::fprintf(stderr, "%s\n", line.c_str());
}

void DebugLog::Dump(const char* prefix, std::span<const uint8_t> bytes, size_t perLine)
{
    DumpLines(prefix, bytes, perLine, 0);
}

void DebugLog::DumpGrouped(const char* prefix, std::span<const uint8_t> bytes, size_t perLine, size_t group)
{
    DumpLines(prefix, bytes, perLine, group);
}

// A zero perLine writes nothing, and an empty span writes a single line holding only the prefix
// and its blank.
void DebugLog::DumpLines(const char* prefix, std::span<const uint8_t> bytes, size_t perLine, size_t group)
{
    if (!IsOn() || perLine == 0)
        return;
    const std::string lead = prefix ? std::string(prefix) + " " : std::string();
    std::string line = lead;
    size_t inLine = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (group == 0 || line.size() < kMaxDumpLine) {
            char cell[8];
            const bool groupEnd = group != 0 && (inLine + 1) % group == 0;
            std::snprintf(cell, sizeof cell, groupEnd ? "%02x  " : "%02x ", bytes[i]);
            line += cell;
        }
        if (++inLine == perLine) {
            Write(line);
            line = i + 1 < bytes.size() ? lead : std::string();
            inLine = 0;
        }
    }
    // Every dump ends with the line in progress, which is empty when the bytes filled
    // the one before exactly.
    Write(line);
}
