#pragma once

#include "platform/core/Export.h"
#include "platform/hid/HidResult.h"
#include "platform/hid/InterfaceInfo.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Platform::Hid {

class Connection;

// An open HID interface: what a Windows program gets from opening a HID device path
// for reading and writing, shared. Reports always start with their report id, 0 for
// a device that numbers no reports, in both directions and on every back end.
// One handle is used by one thread at a time; several handles may be open on one
// interface, and each of them receives every input report.
// Every call clears LastError() and sets it when it fails.
class VANTOR_EXPORT HidDevice {
public:
    HidDevice();
    ~HidDevice();
    HidDevice(HidDevice&& other) noexcept;
    HidDevice& operator=(HidDevice&& other) noexcept;
    HidDevice(const HidDevice&) = delete;
    HidDevice& operator=(const HidDevice&) = delete;

    // Opens the interface of that name (compared without regard to case), closing
    // what this handle had open. NotConnected when no such interface is present.
    HidStatus Open(const std::string& name);
    void Close();
    bool IsOpen() const { return m_connection != nullptr; }
    // The opened interface's description; empty while closed.
    const InterfaceInfo& Info() const { return m_info; }

    // Writes an output report.
    HidResult Write(std::span<const uint8_t> report);
    // Takes the next input report, waiting up to timeoutMs for one. A report longer
    // than the buffer is cut to it. No report in time is NothingRead and leaves no
    // I/O pending. Waits follow the process clock: on a virtual clock the wait
    // advances the clock instead of taking time.
    HidResult Read(std::span<uint8_t> buffer, uint32_t timeoutMs);
    // Sends a feature report; report[0] is its id.
    HidResult SendFeature(std::span<const uint8_t> report);
    // Fetches the feature report whose id is buffer[0] into buffer.
    HidResult GetFeature(std::span<uint8_t> buffer);

    const std::string& LastError() const { return m_lastError; }
    // The last Open failed because the interface is there but this user may not open
    // it (see DevicePermissions.h).
    bool PermissionDenied() const { return m_permissionDenied; }

private:
    HidResult Finish(HidResult result, std::string error, const char* operation);
    bool CheckReady(size_t length, const char* operation);

    std::unique_ptr<Connection> m_connection;
    InterfaceInfo m_info;
    std::string m_lastError;
    bool m_permissionDenied = false;
};

} // namespace Platform::Hid
