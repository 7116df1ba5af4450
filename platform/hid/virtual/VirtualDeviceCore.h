#pragma once

// The state the virtual bus keeps per emulated device and per plugged interface.

#include "platform/hid/InterfaceInfo.h"
#include "platform/hid/VirtualDevice.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform::Hid {

struct PluggedInterface;

struct QueuedReport {
    std::vector<uint8_t> bytes;
    uint64_t availableAtUs = 0;
};

// The input reports waiting for one open handle. Guarded by the bus lock.
struct ReaderQueue {
    std::deque<QueuedReport> reports;
    bool disconnected = false;
};

struct VirtualDeviceCore {
    explicit VirtualDeviceCore(VirtualDeviceIdentity identityIn)
        : identity(std::move(identityIn))
    {
    }

    const VirtualDeviceIdentity identity;
    // Held around every handler call, plug and unplug, so the handlers of one device
    // never overlap and never run after an unplug has returned. Recursive, because a
    // handler may unplug its own device.
    std::recursive_mutex handlerMutex;
    // Changed only under handlerMutex.
    std::vector<VirtualInterface> interfaces;
    // The interfaces of the current plug, empty while unplugged. Guarded by the bus lock.
    std::vector<std::shared_ptr<PluggedInterface>> plugged;
    // Opens are refused for lack of permission while this answers true. Guarded by the
    // bus lock.
    std::function<bool()> openRefused;
};

struct PluggedInterface {
    InterfaceInfo info;
    std::shared_ptr<VirtualDeviceCore> device;
    size_t index = 0;
    // Guarded by the bus lock.
    bool present = true;
    std::vector<std::shared_ptr<ReaderQueue>> readers;
};

} // namespace Platform::Hid
