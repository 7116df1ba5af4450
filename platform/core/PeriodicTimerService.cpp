/*
 * Runs periodic callbacks on one worker thread, which the first successful Start creates. Timers
 * are kept by id in a map guarded by m_mutex. Run waits on m_wake for the earliest deadline,
 * advances that deadline and then calls the callback with the lock released. Stop erases a timer
 * and, when called from another thread, waits on m_callbackDone until that timer's callback has
 * finished. The destructor sets m_quit and joins the worker.
 */
#include "platform/core/PeriodicTimerService.h"

namespace Platform {

PeriodicTimerService& PeriodicTimerService::Instance()
{
    static PeriodicTimerService service;
    return service;
}

PeriodicTimerService::~PeriodicTimerService()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

uint32_t PeriodicTimerService::Start(uint32_t periodMs, Callback callback)
{
    if (periodMs == 0 || !callback)
        return 0;
    std::lock_guard lock(m_mutex);
    uint32_t id = m_nextId++;
    // Id 0 is skipped after wrap-around because 0 means "no timer", both as Start's failure value
    // and as an idle m_runningId.
    if (id == 0)
        id = m_nextId++;
    const std::chrono::milliseconds period(periodMs);
    m_timers[id] = Timer { period, std::chrono::steady_clock::now() + period,
        std::make_shared<Callback>(std::move(callback)) };
    if (!m_thread.joinable())
        m_thread = std::thread([this] { Run(); });
    m_wake.notify_all();
    return id;
}

bool PeriodicTimerService::Stop(uint32_t id)
{
    std::unique_lock lock(m_mutex);
    if (m_timers.erase(id) == 0)
        return false;
    // Inside a callback this thread is the worker, and waiting there would block forever on
    // itself.
    if (std::this_thread::get_id() != m_thread.get_id())
        m_callbackDone.wait(lock, [&] { return m_runningId != id; });
    m_wake.notify_all();
    return true;
}

void PeriodicTimerService::Run()
{
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        if (m_timers.empty()) {
            m_wake.wait(lock);
            continue;
        }
        auto due = m_timers.begin();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (it->second.next < due->second.next)
                due = it;
        const TimePoint deadline = due->second.next;
        if (std::chrono::steady_clock::now() < deadline) {
            // steady_clock waits run on CLOCK_MONOTONIC; any change to the timer set
            // wakes us to recompute the earliest deadline.
            m_wake.wait_until(lock, deadline);
            continue;
        }

        const uint32_t id = due->first;
        Timer& timer = due->second;
        const auto now = std::chrono::steady_clock::now();
        // Missed periods are skipped rather than fired in a burst. For example, with a 100 ms
        // period, next at 1000 and now at 1350, next moves to 1400 after a single call.
        do
            timer.next += timer.period;
        while (timer.next <= now);
        // The shared_ptr copy keeps the callback alive if Stop erases the timer while it runs.
        const std::shared_ptr<Callback> callback = timer.callback;

        m_runningId = id;
        lock.unlock();
        (*callback)(id);
        lock.lock();
        m_runningId = 0;
        m_callbackDone.notify_all();
    }
}

} // namespace Platform
