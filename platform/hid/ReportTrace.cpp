/*
 * Writes one text line per HID report to a trace file, under a mutex shared by every caller. The
 * file is chosen once: SetFile decides it, or else the first Record reads VANTOR_HID_TRACE. Both
 * routes go through OpenLocked, which closes any earlier file before opening the new one.
 */
#include "platform/hid/ReportTrace.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace Platform::Hid {
namespace {

const char* DirectionName(TraceDirection direction)
{
    switch (direction) {
    case TraceDirection::Out:
        return "out";
    case TraceDirection::In:
        return "in";
    case TraceDirection::SetFeature:
        return "set-feature";
    case TraceDirection::GetFeature:
        return "get-feature";
    }
    // Reached only for a value outside the four enumerators, so a line is still written.
    return "?";
}

} // namespace

ReportTrace& ReportTrace::Instance()
{
    // Never destroyed: devices may still report while static objects of other
    // libraries are torn down at exit.
    static ReportTrace* trace = new ReportTrace;
    return *trace;
}

bool ReportTrace::SetFile(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    // Marks the choice as made, even when path is empty, so a later Record no longer reads the
    // environment.
    m_configured = true;
    return OpenLocked(path);
}

void ReportTrace::Record(TraceDirection direction, const std::string& interfaceName, std::span<const uint8_t> report)
{
    std::lock_guard lock(m_mutex);
    // Only a Record that comes before any SetFile reads the variable; when it is unset or empty,
    // tracing stays off until SetFile.
    if (!m_configured) {
        m_configured = true;
        if (const char* path = std::getenv("VANTOR_HID_TRACE"); path && *path)
            OpenLocked(path);
    }
    if (!m_file)
        return;
    // The line is built in full first so that it goes out in a single fputs.
    const std::string line = std::to_string(CurrentClock().NowMs()) + ' ' + DirectionName(direction) + ' '
        + interfaceName + ' ' + HexDump(report) + '\n';
    std::fputs(line.c_str(), m_file);
    std::fflush(m_file);
}

bool ReportTrace::OpenLocked(const std::string& path)
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    // An empty path only stops tracing, which counts as success.
    if (path.empty())
        return true;
    // The 'e' flag, a glibc extension, opens with close-on-exec. On failure m_file stays null and
    // Record drops every report after this one logged error.
    m_file = std::fopen(path.c_str(), "ae");
    if (!m_file)
        Log(LogLevel::Error, "hid", "cannot open the report trace %s: %s; reports are not traced", path.c_str(),
            std::strerror(errno));
    return m_file != nullptr;
}

} // namespace Platform::Hid
