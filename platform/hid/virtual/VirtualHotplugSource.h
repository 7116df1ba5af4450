#pragma once

#include "platform/hid/Backend.h"

#include <mutex>

namespace Platform::Hid {

class VirtualBus;

// Plug and unplug events of the virtual bus, signalled through an eventfd.
class VirtualHotplugSource final : public HotplugSource {
public:
    explicit VirtualHotplugSource(VirtualBus& bus);
    ~VirtualHotplugSource() override;

    int FileDescriptor() const override { return m_eventFd; }
    std::vector<HotplugEvent> TakeEvents() override;

    // Called by the bus, under its lock.
    void Post(HotplugEvent event);

private:
    VirtualBus& m_bus;
    int m_eventFd = -1;
    std::mutex m_mutex;
    std::vector<HotplugEvent> m_events;
};

} // namespace Platform::Hid
