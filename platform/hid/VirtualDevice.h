#pragma once

#include "platform/core/Export.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform::Hid {

struct VirtualDeviceCore;

// One HID interface (top-level collection) of an emulated device, with the
// capabilities it shows and the device's side of each request. Reports in both
// directions start with their report id (0 when the device numbers none). A request
// without a handler fails, as on a device that has no such report.
struct VirtualInterface {
    int interfaceNumber = 0; // -1: not a USB interface, no "&mi_" in the name
    int collection = 0;      // 1-based when the interface has several top-level collections
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    uint32_t inputReportLength = 0; // report-id byte included, as InterfaceInfo
    uint32_t outputReportLength = 0;
    uint32_t featureReportLength = 0;

    // An output report was written. False refuses it: the write fails.
    std::function<bool(std::span<const uint8_t> report)> onOutputReport = nullptr;
    // A feature report was sent. False refuses it.
    std::function<bool(std::span<const uint8_t> report)> onSetFeature = nullptr;
    // The host asks for the feature report with this id; the answer starts with the
    // id. Nothing refuses the request.
    std::function<std::optional<std::vector<uint8_t>>(uint8_t reportId)> onGetFeature = nullptr;
};

struct VirtualDeviceIdentity {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t release = 0;
    std::string manufacturer;
    std::string product;
};

// An emulated USB device on the process's virtual bus. Its interfaces appear (with
// arrival events) when it is plugged in and vanish (with removal events) when it is
// unplugged or destroyed; each plug gives them new names, as a real re-plug gives new
// nodes. Handles opened before an unplug fail with NotConnected from then on, also
// after a later plug, and a read waiting on one of them ends at once.
//
// The handlers of one device run one at a time, on the thread of the host's request,
// and may call back into the bus: push input reports, unplug this device, plug
// another (a keyboard that restarts as its boot loader). A handler must not destroy
// its own device.
class VANTOR_EXPORT VirtualDevice {
public:
    explicit VirtualDevice(VirtualDeviceIdentity identity);
    // Unplugs; afterwards no handler of this device runs again.
    ~VirtualDevice();
    VirtualDevice(const VirtualDevice&) = delete;
    VirtualDevice& operator=(const VirtualDevice&) = delete;

    // Adds an interface that appears from the next plug on; returns its index.
    size_t AddInterface(VirtualInterface interface);

    void Plug();
    void Unplug();
    bool IsPlugged() const;

    // Queues an input report for every handle open on the interface, to be read at
    // once. False when the device is unplugged or no handle is open (the report is
    // lost then, as on a real device nobody reads).
    bool PushInput(size_t interfaceIndex, std::span<const uint8_t> report);
    // As PushInput, readable only from the given time of the process clock (NowUs):
    // a late reply. A read waits for it when it comes within the read's time-out.
    bool PushInputAt(size_t interfaceIndex, std::span<const uint8_t> report, uint64_t availableAtUs);

    // Fault injection: while refused() answers true, every open of this device's
    // interfaces fails as the open of a hidraw node whose permissions keep the user out
    // does (EACCES). The device stays listed. Called on the opening thread under the
    // bus's lock, so it must not call back into the bus; null refuses nothing.
    void RefuseOpens(std::function<bool()> refused);

    // The interface's name while plugged, else empty.
    std::string InterfaceName(size_t interfaceIndex) const;
    size_t OpenHandleCount(size_t interfaceIndex) const;

private:
    std::shared_ptr<VirtualDeviceCore> m_core;
};

} // namespace Platform::Hid
