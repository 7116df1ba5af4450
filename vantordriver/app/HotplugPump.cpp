/*
 * Runs a watcher thread that sleeps in poll on the hot-plug monitor's descriptor and a stop
 * eventfd. When the monitor turns readable, the thread posts the window's message, then waits on a
 * second eventfd that Dispatch() signals on the UI thread after handing the events out; this stops
 * it posting again while the monitor is still readable. The destructor signals the stop eventfd
 * and joins the thread before closing both eventfds.
 */
#include "vantordriver/app/HotplugPump.h"

#include "platform/ui/WindowSystem.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace {

// Adds 1 to the eventfd's counter, which makes it readable to poll; a failed write is ignored.
void Signal(int fd)
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
}

// A read of an eventfd returns the counter and resets it to zero, so several Dispatch() signals
// collapse into one wake-up.
void Drain(int fd)
{
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = ::read(fd, &count, sizeof count);
}

} // namespace

HotplugPump::HotplugPump(Platform::Hid::HotplugMonitor::Callback callback, Platform::Ui::HWND window, unsigned message)
    : m_monitor(std::move(callback))
    , m_window(window)
    , m_message(message)
    , m_dispatchedFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    , m_stopFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    // Without the monitor or either eventfd, no thread starts and no message is ever posted.
    if (m_monitor.IsListening() && m_dispatchedFd >= 0 && m_stopFd >= 0)
        m_watcher = std::thread([this] { Watch(); });
}

HotplugPump::~HotplugPump()
{
    // The stop signal must come before join, or the thread stays blocked in poll and join never
    // returns.
    if (m_stopFd >= 0)
        Signal(m_stopFd);
    if (m_watcher.joinable())
        m_watcher.join();
    for (int fd : { m_dispatchedFd, m_stopFd })
        if (fd >= 0)
            ::close(fd);
}

void HotplugPump::Dispatch()
{
    m_monitor.Dispatch();
    Signal(m_dispatchedFd);
}

void HotplugPump::Watch()
{
    for (;;) {
        pollfd waiting[] = { { m_monitor.FileDescriptor(), POLLIN, 0 }, { m_stopFd, POLLIN, 0 } };
        // A failed poll, such as one interrupted by a signal, just polls again.
        if (::poll(waiting, 2, -1) < 0)
            continue;
        // Stop is checked first, so it wins even when the monitor is readable too.
        if (waiting[1].revents)
            return;
        if (!waiting[0].revents)
            continue;
        Platform::Ui::PostMessage(m_window, m_message, 0, 0);
        // The monitor stays readable until the UI thread has taken the events.
        pollfd handedOut[] = { { m_dispatchedFd, POLLIN, 0 }, { m_stopFd, POLLIN, 0 } };
        while (::poll(handedOut, 2, -1) < 0) { }
        if (handedOut[1].revents)
            return;
        // Resets the counter, so the next wait blocks until the next Dispatch().
        Drain(m_dispatchedFd);
    }
}
