/*
 * Adapts the back end's hot-plug source to a callback. The source is created once, at
 * construction. Dispatch drains its queued events and runs the callback on the caller's thread.
 */
#include "platform/hid/HotplugMonitor.h"

#include "platform/hid/Backend.h"

namespace Platform::Hid {

HotplugMonitor::HotplugMonitor(Callback callback)
    : m_source(ActiveBackend().CreateHotplugSource())
    , m_callback(std::move(callback))
{
}

HotplugMonitor::~HotplugMonitor() = default;

bool HotplugMonitor::IsListening() const { return FileDescriptor() >= 0; }

// A missing source reads as -1, which IsListening treats as not listening.
int HotplugMonitor::FileDescriptor() const { return m_source ? m_source->FileDescriptor() : -1; }

size_t HotplugMonitor::Dispatch()
{
    if (!m_source)
        return 0;
    // Taken first, run after: a callback may open, enumerate or even plug devices.
    const std::vector<HotplugEvent> events = m_source->TakeEvents();
    for (const HotplugEvent& event : events)
        if (m_callback)
            m_callback(event);
    return events.size();
}

} // namespace Platform::Hid
