/*
 * Wraps a back-end Connection in a handle that traces successful transfers and keeps the last
 * error. Open asks ActiveBackend() for a connection. Each transfer runs CheckReady first, calls
 * the connection with a local error string, and records the bytes in ReportTrace when the result
 * is Ok. It then passes through Finish, which keeps the error and logs only for NotConnected or
 * Failed.
 */
#include "platform/hid/HidDevice.h"

#include "platform/core/Log.h"
#include "platform/hid/Backend.h"
#include "platform/hid/ReportTrace.h"

namespace Platform::Hid {
namespace {

constexpr const char* kComponent = "hid";

} // namespace

HidDevice::HidDevice() = default;
HidDevice::~HidDevice() = default;
HidDevice::HidDevice(HidDevice&& other) noexcept = default;
HidDevice& HidDevice::operator=(HidDevice&& other) noexcept = default;

HidStatus HidDevice::Open(const std::string& name)
{
    // Closing first means a failed Open leaves the handle closed with an empty Info(), not still
    // holding the previous interface.
    Close();
    m_lastError.clear();
    OpenOutcome outcome = ActiveBackend().Open(name);
    // This is set from every outcome, success included, so PermissionDenied() describes only the
    // latest Open.
    m_permissionDenied = outcome.permissionDenied;
    if (outcome.status != HidStatus::Ok) {
        m_lastError = std::move(outcome.error);
        Log(LogLevel::Debug, kComponent, "cannot open %s: %s", name.c_str(), m_lastError.c_str());
        return outcome.status;
    }
    m_connection = std::move(outcome.connection);
    m_info = std::move(outcome.info);
    return HidStatus::Ok;
}

void HidDevice::Close()
{
    m_connection.reset();
    m_info = {};
}

HidResult HidDevice::Write(std::span<const uint8_t> report)
{
    // A closed handle or an empty buffer returns the default HidResult, which is status Failed
    // with length 0. LastError() is already set by then.
    if (!CheckReady(report.size(), "write"))
        return {};
    std::string error;
    const HidResult result = m_connection->Write(report, error);
    if (result.IsOk())
        ReportTrace::Instance().Record(TraceDirection::Out, m_info.name, report);
    return Finish(result, std::move(error), "write");
}

HidResult HidDevice::Read(std::span<uint8_t> buffer, uint32_t timeoutMs)
{
    if (!CheckReady(buffer.size(), "read"))
        return {};
    std::string error;
    const HidResult result = m_connection->Read(buffer, timeoutMs, error);
    // Only the bytes received are traced: a 64-byte buffer holding a 9-byte report records 9
    // bytes.
    if (result.IsOk())
        ReportTrace::Instance().Record(TraceDirection::In, m_info.name, buffer.first(result.length));
    return Finish(result, std::move(error), "read");
}

HidResult HidDevice::SendFeature(std::span<const uint8_t> report)
{
    if (!CheckReady(report.size(), "set feature"))
        return {};
    std::string error;
    const HidResult result = m_connection->SendFeature(report, error);
    if (result.IsOk())
        ReportTrace::Instance().Record(TraceDirection::SetFeature, m_info.name, report);
    return Finish(result, std::move(error), "set feature");
}

HidResult HidDevice::GetFeature(std::span<uint8_t> buffer)
{
    if (!CheckReady(buffer.size(), "get feature"))
        return {};
    std::string error;
    const HidResult result = m_connection->GetFeature(buffer, error);
    if (result.IsOk())
        ReportTrace::Instance().Record(TraceDirection::GetFeature, m_info.name, buffer.first(result.length));
    return Finish(result, std::move(error), "get feature");
}

// Clearing here at the start of each call means a later successful call leaves LastError() empty.
bool HidDevice::CheckReady(size_t length, const char* operation)
{
    m_lastError.clear();
    if (!m_connection)
        m_lastError = std::string(operation) + ": the device is not open";
    else if (length == 0)
        m_lastError = std::string(operation) + ": empty report buffer";
    return m_lastError.empty();
}

HidResult HidDevice::Finish(HidResult result, std::string error, const char* operation)
{
    // NothingRead is not a failure, so a timed-out read leaves LastError() empty and logs nothing.
    if (result.status == HidStatus::NotConnected || result.status == HidStatus::Failed) {
        m_lastError = std::move(error);
        Log(LogLevel::Debug, kComponent, "%s on %s failed: %s", operation, m_info.name.c_str(), m_lastError.c_str());
    }
    return result;
}

} // namespace Platform::Hid
