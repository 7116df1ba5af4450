#pragma once

#include "platform/core/Export.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>

namespace Platform::Hid {

enum class TraceDirection { Out, In, SetFeature, GetFeature };

// The report trace: one line per report that reached or came from an interface,
//   <ms> <direction> <interface name> <bytes>
// with the time in milliseconds of the process clock (monotonic, or a test's virtual
// clock), the direction "out", "in", "set-feature" or "get-feature", and the report
// as space-separated lower-case hex pairs, report id first. Lines are appended and
// flushed one by one, so another program can follow the file while it grows.
// The file comes from VANTOR_HID_TRACE, read at first use, or from SetFile.
class VANTOR_EXPORT ReportTrace {
public:
    static ReportTrace& Instance();

    // Starts tracing into path (appending), or stops when path is empty. False when the
    // file cannot be opened for appending (nothing is traced then).
    bool SetFile(const std::string& path);
    void Record(TraceDirection direction, const std::string& interfaceName, std::span<const uint8_t> report);

private:
    ReportTrace() = default;
    bool OpenLocked(const std::string& path);

    std::mutex m_mutex;
    bool m_configured = false;
    FILE* m_file = nullptr;
};

} // namespace Platform::Hid
