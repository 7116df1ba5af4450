/*
 * Points the process-wide HID report trace at a file in a private temporary folder while the
 * object lives, and parses that file back into reports; Clear empties it between steps of a test.
 */
#include "tests/support/HidTrace.h"

#include "platform/core/Files.h"
#include "platform/hid/ReportTrace.h"

#include <sstream>

namespace TestSupport {

HidTrace::HidTrace()
    : m_path(m_dir / "trace.txt")
{
    Platform::Hid::ReportTrace::Instance().SetFile(m_path);
}

// Detaches the trace before the temporary folder goes away.
HidTrace::~HidTrace() { Platform::Hid::ReportTrace::Instance().SetFile(""); }

void HidTrace::Clear()
{
    // The trace is detached while the file is emptied, then attached again.
    Platform::Hid::ReportTrace::Instance().SetFile("");
    Platform::WriteFileAtomically(m_path, "");
    Platform::Hid::ReportTrace::Instance().SetFile(m_path);
}

std::vector<HidTrace::Report> HidTrace::Reports() const
{
    std::vector<Report> reports;
    // A missing file reads as no reports.
    std::istringstream lines(Platform::ReadWholeFile(m_path).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        Report report;
        // Each line holds the time in ms, the direction, the interface name, then bytes in hex;
        // "12 out kbd 0a ff" gives bytes 10 and 255.
        fields >> report.ms >> report.direction >> report.interfaceName;
        for (std::string hex; fields >> hex;)
            report.bytes.push_back(static_cast<uint8_t>(std::stoul(hex, nullptr, 16)));
        reports.push_back(std::move(report));
    }
    return reports;
}

std::vector<HidTrace::Report> HidTrace::Reports(const std::string& direction) const
{
    std::vector<Report> selected;
    for (Report& report : Reports())
        if (report.direction == direction)
            selected.push_back(std::move(report));
    return selected;
}

} // namespace TestSupport
