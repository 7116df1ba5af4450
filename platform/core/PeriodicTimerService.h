#pragma once

#include "platform/core/Export.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace Platform {

// Periodic timers of millisecond period on one service thread, independent of any
// window's message queue. Each timer keeps an absolute schedule on the monotonic
// clock, so ticks do not drift; a tick that is missed because a callback ran long is
// skipped rather than delivered in a burst.
class VANTOR_EXPORT PeriodicTimerService {
public:
    using Callback = std::function<void(uint32_t id)>;

    static PeriodicTimerService& Instance();

    PeriodicTimerService() = default;
    ~PeriodicTimerService();
    PeriodicTimerService(const PeriodicTimerService&) = delete;
    PeriodicTimerService& operator=(const PeriodicTimerService&) = delete;

    // Starts a timer whose callback runs on the service thread every periodMs.
    // Returns its id (never 0), or 0 when the period is 0.
    uint32_t Start(uint32_t periodMs, Callback callback);

    // Stops a timer. When it returns the callback is not running and will not run again,
    // except when Stop is called from that very callback, which then finishes normally.
    // Returns false for an unknown id.
    bool Stop(uint32_t id);

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    struct Timer {
        std::chrono::milliseconds period;
        TimePoint next;
        std::shared_ptr<Callback> callback;
    };

    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_callbackDone;
    std::map<uint32_t, Timer> m_timers;
    uint32_t m_nextId = 1;
    uint32_t m_runningId = 0;
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace Platform
