#pragma once

#include "platform/hid/HotplugMonitor.h"
#include "platform/ui/Types.h"

#include <atomic>
#include <thread>

// Carries the HID layer's hot-plug events to the UI thread: a watcher thread sleeps
// until the monitor has events, posts one message to the window, and sleeps again only
// after the UI thread has handed them out, so a burst of events costs one message.
class HotplugPump {
public:
    // message: posted to window when events wait; the window then calls Dispatch().
    HotplugPump(Platform::Hid::HotplugMonitor::Callback callback, Platform::Ui::HWND window, unsigned message);
    ~HotplugPump();
    HotplugPump(const HotplugPump&) = delete;
    HotplugPump& operator=(const HotplugPump&) = delete;

    bool IsListening() const { return m_monitor.IsListening(); }
    // On the UI thread: runs the callback for every waiting event.
    void Dispatch();

private:
    void Watch();

    Platform::Hid::HotplugMonitor m_monitor;
    Platform::Ui::HWND m_window = nullptr;
    unsigned m_message = 0;
    int m_dispatchedFd = -1; // the UI thread has handed out what was waiting
    int m_stopFd = -1;
    std::thread m_watcher;
};
