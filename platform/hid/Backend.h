#pragma once

// The seam between the HID layer's front (HidDevice, Enumerate, HotplugMonitor) and
// its back ends (hidraw, the virtual bus). Private to libvantor_hid.

#include "platform/hid/HidResult.h"
#include "platform/hid/HotplugEvent.h"
#include "platform/hid/InterfaceInfo.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform::Hid {

// One open interface. Each call sets error to a readable text when it fails.
class Connection {
public:
    virtual ~Connection() = default;
    virtual HidResult Write(std::span<const uint8_t> report, std::string& error) = 0;
    virtual HidResult Read(std::span<uint8_t> buffer, uint32_t timeoutMs, std::string& error) = 0;
    virtual HidResult SendFeature(std::span<const uint8_t> report, std::string& error) = 0;
    virtual HidResult GetFeature(std::span<uint8_t> buffer, std::string& error) = 0;
};

// Hot-plug notifications of one back end, collected until the owner takes them.
class HotplugSource {
public:
    virtual ~HotplugSource() = default;
    // Readable while events are waiting; -1 when the source could not listen.
    virtual int FileDescriptor() const = 0;
    virtual std::vector<HotplugEvent> TakeEvents() = 0;
};

struct OpenOutcome {
    HidStatus status = HidStatus::Failed;
    std::unique_ptr<Connection> connection;
    InterfaceInfo info;
    std::string error;
    // The interface is there but its node's permissions keep this user out.
    bool permissionDenied = false;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::vector<InterfaceInfo> Enumerate() = 0;
    virtual OpenOutcome Open(const std::string& name) = 0;
    virtual std::unique_ptr<HotplugSource> CreateHotplugSource() = 0;
};

// The back end the process uses, chosen on first use (see BackendSelection.h).
Backend& ActiveBackend();

// Plugging a virtual device picks the virtual bus unless the back end is chosen.
void SelectVirtualBusIfUndecided();

} // namespace Platform::Hid
