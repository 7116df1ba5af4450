#pragma once

#include "platform/core/Export.h"
#include "platform/hid/HotplugEvent.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace Platform::Hid {

class HotplugSource;

// Arrival and removal of HID interfaces, each event naming the interface. Events are
// collected in the background and handed out on the thread that calls Dispatch(), so
// any loop can drive it: watch FileDescriptor() for readability (a GLib source, a
// poll() loop) and call Dispatch() when it is readable. An interface with several
// top-level collections produces one event per collection, as on Windows.
class VANTOR_EXPORT HotplugMonitor {
public:
    using Callback = std::function<void(const HotplugEvent& event)>;

    // Starts listening on the process's back end at once.
    explicit HotplugMonitor(Callback callback);
    ~HotplugMonitor();
    HotplugMonitor(const HotplugMonitor&) = delete;
    HotplugMonitor& operator=(const HotplugMonitor&) = delete;

    // False when the system gave no way to listen (logged); no events come then.
    bool IsListening() const;
    // Readable while events are waiting; -1 when not listening.
    int FileDescriptor() const;
    // Runs the callback for every waiting event on the calling thread; returns how
    // many ran. Never blocks.
    size_t Dispatch();

private:
    std::unique_ptr<HotplugSource> m_source;
    Callback m_callback;
};

} // namespace Platform::Hid
