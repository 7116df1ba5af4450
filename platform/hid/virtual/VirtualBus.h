#pragma once

#include "platform/hid/Backend.h"
#include "platform/hid/virtual/VirtualDeviceCore.h"

#include <condition_variable>
#include <mutex>

namespace Platform::Hid {

class VirtualHotplugSource;

// The process's one bus for emulated devices. It lives in libvantor_hid.so, so every
// library loaded into the process (HidBridge, the emulator) sees the same devices.
class VirtualBus final : public Backend {
public:
    static VirtualBus& Instance();

    std::vector<InterfaceInfo> Enumerate() override;
    OpenOutcome Open(const std::string& name) override;
    std::unique_ptr<HotplugSource> CreateHotplugSource() override;

    // Callers hold device.handlerMutex for Plug and Unplug.
    void Plug(const std::shared_ptr<VirtualDeviceCore>& device);
    void Unplug(VirtualDeviceCore& device);
    bool IsPlugged(const VirtualDeviceCore& device) const;
    bool PushInput(const VirtualDeviceCore& device, size_t index, std::span<const uint8_t> report,
        uint64_t availableAtUs);
    std::string InterfaceName(const VirtualDeviceCore& device, size_t index) const;
    size_t OpenHandleCount(const VirtualDeviceCore& device, size_t index) const;
    void SetOpenRefusal(VirtualDeviceCore& device, std::function<bool()> refused);

    // For open handles.
    bool IsPresent(const PluggedInterface& interface) const;
    HidResult Read(ReaderQueue& queue, std::span<uint8_t> buffer, uint32_t timeoutMs, std::string& error);
    void Close(PluggedInterface& interface, const std::shared_ptr<ReaderQueue>& queue);

    // For hot-plug monitors.
    void AddListener(VirtualHotplugSource* listener);
    void RemoveListener(VirtualHotplugSource* listener);

private:
    VirtualBus() = default;
    void PostLocked(HotplugChange change, const std::string& name);

    mutable std::mutex m_mutex;
    // Wakes reads when a report comes or a device goes.
    std::condition_variable m_changed;
    std::vector<std::shared_ptr<PluggedInterface>> m_present;
    std::vector<VirtualHotplugSource*> m_listeners;
    uint64_t m_nextNode = 1;
};

} // namespace Platform::Hid
