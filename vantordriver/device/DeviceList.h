#pragma once

#include "vantordriver/device/DeviceEntry.h"
#include "vantordriver/device/KnownDevice.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Whether FeatureExchange fetches the keyboard's status answer after a single packet.
enum class ReadBack { Off, On };

// The keyboards present and the packet exchanges of the families the configurator
// drives itself. Every direct command is a 64-byte packet p0..p63 that travels
// either as a feature report (id 0 followed by the packet) or as an output report
// whose first byte p0 is the report id.
//
// Each exchange first checks that the list holds a scan result, that the index names
// an entry and that its interface is open; otherwise it sends nothing and fails. The
// sleeps between reports are the pacing the keyboards need and are met on the
// process clock. One thread uses a list at a time; the busy flag only keeps the
// polling query out of a running exchange.
class DeviceList {
public:
    static constexpr size_t kPacketSize = 64;
    static constexpr size_t kStreamSize = 512;
    static constexpr size_t kLongPacketSize = 2048;
    // How long an exchange waits for an input report.
    static constexpr uint32_t kInputTimeoutMs = 100;

    DeviceList() = default;
    ~DeviceList();
    DeviceList(const DeviceList&) = delete;
    DeviceList& operator=(const DeviceList&) = delete;

    void RegisterKnownDevice(const KnownDevice& device);
    const std::vector<KnownDevice>& KnownDevices() const { return m_knownDevices; }

    // Closes what the list holds, then opens every present interface that belongs to a
    // known device: ids equal, the interface pattern in its name, and for the types
    // 301 to 399 (the keyboards driven through the device library) a 520-byte feature
    // report. The list is active afterwards, also when nothing was found.
    void ScanDevices();
    // Closes every entry and empties the list.
    void CloseDevices();
    // The index of the first entry with both ids, or -1.
    int FindDevice(uint16_t vendorId, uint16_t productId) const;

    bool IsActive() const { return m_active; }
    bool IsBusy() const { return m_busy; }
    size_t DeviceCount() const { return m_devices.size(); }
    // The entry at index, or null.
    const DeviceEntry* Entry(int index) const;

    // packet.size() up to 65: one feature packet (bytes beyond the buffer are 0); with
    // read-back the answer's a3 decides: 1 accepted, 0xFF sends the packet once more,
    // anything else fails. Longer: (size / 64) - 1 consecutive 64-byte slices, no
    // read-back, so 704 bytes go out as ten reports.
    bool FeatureExchange(std::span<const uint8_t> packet, int index, ReadBack readBack);
    // The polling query on entry 0: sends the packet and fetches answers until the
    // keyboard reports it ready (a3 = 1 or a14 set, then a14 set), leaving the last
    // answer in packet. Refused while another exchange runs; false, with packet as it
    // was, when nothing could be sent or no answer came.
    bool FeatureQuery(std::span<uint8_t, kPacketSize> packet);
    // Eight 64-byte feature packets that must all be out within 100 ms.
    bool FeatureStream(std::span<const uint8_t, kStreamSize> data, int index);
    // One 2048-byte feature report; packet[0] is its report id.
    bool LongFeatureWrite(std::span<const uint8_t, kLongPacketSize> packet, int index);
    // As LongFeatureWrite, then the report of the same id is fetched into packet.
    bool LongFeatureExchange(std::span<uint8_t, kLongPacketSize> packet, int index);
    // The packet as an output report, padded with zeros to the interface's length.
    bool OutputWrite(std::span<const uint8_t, kPacketSize> packet, int index);
    // As OutputWrite, then the next input report (up to 64 bytes; a leading report id
    // 0 is dropped, another id stays as byte 0, the rest of packet is zeroed) replaces
    // packet. Answers its length, 0 when no report came within 100 ms (packet
    // unchanged), -1 when the write or the read failed.
    int OutputExchange(std::span<uint8_t, kPacketSize> packet, int index);
    // OutputExchange on entry 0.
    int OutputExchange0(std::span<uint8_t, kPacketSize> packet);

private:
    class BusyScope;

    // The entry's open interface when the exchange may run, else null.
    Platform::Hid::HidDevice* DeviceAt(int index, const char* exchange);
    bool SendFeaturePacket(Platform::Hid::HidDevice& device, std::span<const uint8_t> packet);
    bool AcceptInterface(const Platform::Hid::InterfaceInfo& info, const KnownDevice& known);

    std::vector<KnownDevice> m_knownDevices;
    std::vector<DeviceEntry> m_devices;
    bool m_active = false;
    bool m_busy = false;
};
