#include "platform/hid/hidraw/HidrawConnection.h"

#include "platform/core/Clock.h"

#include <hidapi.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Platform::Hid {
namespace {

// hidapi's texts are wide strings; ours are UTF-8.
std::string ToUtf8(const wchar_t* text)
{
    std::string out;
    for (; text && *text; ++text) {
        const auto c = static_cast<uint32_t>(*text);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x110000) {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

HidrawConnection::HidrawConnection(hid_device* device, Target target)
    : m_device(device)
    , m_target(std::move(target))
{
}

HidrawConnection::~HidrawConnection() { hid_close(m_device); }

HidResult HidrawConnection::Write(std::span<const uint8_t> report, std::string& error)
{
    // The kernel drops a leading report id 0 before the report goes out, as Windows does.
    errno = 0;
    const int written = hid_write(m_device, report.data(), report.size());
    if (written < 0)
        return Failure(errno, "write", error);
    return { HidStatus::Ok, static_cast<size_t>(written) };
}

HidResult HidrawConnection::Read(std::span<uint8_t> buffer, uint32_t timeoutMs, std::string& error)
{
    // hidraw hands out the reports of a device without report ids without an id
    // byte; put the 0 in front that Windows shows.
    const size_t offset = m_target.usesReportIds ? 0 : 1;
    m_scratch.resize(std::max<size_t>(buffer.size(), 64) + offset);
    Clock& clock = CurrentClock();
    const uint64_t deadlineMs = clock.NowMs() + timeoutMs;
    for (;;) {
        const uint64_t nowMs = clock.NowMs();
        const int waitMs = static_cast<int>(std::min<uint64_t>(deadlineMs > nowMs ? deadlineMs - nowMs : 0, INT32_MAX));
        // hidapi reports a hang-up without setting errno; a stale EINTR must not
        // make us poll the dead node forever.
        errno = 0;
        const int got = hid_read_timeout(m_device, m_scratch.data() + offset, m_scratch.size() - offset, waitMs);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Failure(errno, "read", error);
        }
        if (got == 0)
            return { HidStatus::NothingRead, 0 };
        if (offset)
            m_scratch[0] = 0;
        if (!BelongsHere(m_scratch[0]))
            continue;
        const size_t length = std::min(static_cast<size_t>(got) + offset, buffer.size());
        std::memcpy(buffer.data(), m_scratch.data(), length);
        return { HidStatus::Ok, length };
    }
}

HidResult HidrawConnection::SendFeature(std::span<const uint8_t> report, std::string& error)
{
    errno = 0;
    const int sent = hid_send_feature_report(m_device, report.data(), report.size());
    if (sent < 0)
        return Failure(errno, "set feature", error);
    return { HidStatus::Ok, report.size() };
}

HidResult HidrawConnection::GetFeature(std::span<uint8_t> buffer, std::string& error)
{
    errno = 0;
    const int got = hid_get_feature_report(m_device, buffer.data(), buffer.size());
    if (got < 0)
        return Failure(errno, "get feature", error);
    return { HidStatus::Ok, std::min(static_cast<size_t>(got), buffer.size()) };
}

bool HidrawConnection::BelongsHere(uint8_t reportId) const
{
    const std::vector<uint8_t>& own = m_target.ownInputReportIds;
    return !m_target.filterInputReports || std::find(own.begin(), own.end(), reportId) != own.end();
}

// After an unplug the kernel answers ENODEV, or a poll reports a hang-up without
// any error number; the node's sysfs entry is gone (or belongs to another device)
// in both cases, which is what tells "not connected" from other failures.
HidResult HidrawConnection::Failure(int errorNumber, const char* operation, std::string& error) const
{
    const bool gone = errorNumber == ENODEV || errorNumber == ENXIO || errorNumber == ESHUTDOWN
        || ResolveHidrawNode(m_target.classFolder, m_target.node) != m_target.syspath;
    std::string text = ToUtf8(hid_error(m_device));
    if (text.empty() || text == "Success")
        text = errorNumber ? std::strerror(errorNumber) : "unknown error";
    error = std::string(operation) + ": " + (gone ? "the device is not connected (" + text + ")" : text);
    return { gone ? HidStatus::NotConnected : HidStatus::Failed, 0 };
}

} // namespace Platform::Hid
