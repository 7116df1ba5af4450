/*
 * Relays the virtual bus's hot-plug events to a poller through an eventfd. Post queues an event
 * and adds to the counter, and TakeEvents clears the counter and hands over all queued events.
 */
#include "platform/hid/virtual/VirtualHotplugSource.h"

#include "platform/core/Log.h"
#include "platform/hid/virtual/VirtualBus.h"

#include <cerrno>
#include <cstring>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace Platform::Hid {

VirtualHotplugSource::VirtualHotplugSource(VirtualBus& bus)
    : m_bus(bus)
    , m_eventFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    // Without an eventfd the source never registers with the bus, so it gets no events.
    if (m_eventFd < 0) {
        Log(LogLevel::Error, "hid", "cannot create the hot-plug event descriptor: %s", std::strerror(errno));
        return;
    }
    m_bus.AddListener(this);
}

VirtualHotplugSource::~VirtualHotplugSource()
{
    if (m_eventFd < 0)
        return;
    m_bus.RemoveListener(this);
    ::close(m_eventFd);
}

void VirtualHotplugSource::Post(HotplugEvent event)
{
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_eventFd, &one, sizeof one);
}

std::vector<HotplugEvent> VirtualHotplugSource::TakeEvents()
{
    if (m_eventFd < 0)
        return {};
    uint64_t count = 0;
    // Clears the counter before taking the events, so an event posted after this read leaves the
    // counter set again and is not missed.
    [[maybe_unused]] const ssize_t read = ::read(m_eventFd, &count, sizeof count);
    std::lock_guard lock(m_mutex);
    return std::exchange(m_events, {});
}

} // namespace Platform::Hid
