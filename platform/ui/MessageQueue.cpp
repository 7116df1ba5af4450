/*
 * A message queue shared between one UI thread and any number of other threads. Posted messages,
 * sent messages and the quit request sit behind m_mutex, so any thread may post, quit or send.
 * Timers and deferred actions are used without the lock and belong to the UI thread. A sending
 * thread parks a SentMessage from its own stack in m_sent and blocks on m_sentDone until
 * AnswerSent or ReleaseSenders marks it done.
 */
#include "platform/ui/MessageQueue.h"

#include <algorithm>
#include <climits>

namespace Platform::Ui {
namespace {

// Windows' USER_TIMER_MINIMUM: shorter intervals are raised to it.
constexpr UINT kMinimumTimerMs = 10;

// A first and last of 0 and 0 mean no filter. Otherwise the range is inclusive: 0x200 to 0x20A
// takes 0x200 and 0x20A. A nonzero first greater than last takes nothing.
bool InRange(UINT message, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

} // namespace

void MessageQueue::Post(const QueuedMessage& queued)
{
    std::lock_guard lock(m_mutex);
    // Pointer moves that nobody has read yet are replaced by the newest one.
    if (queued.msg.message == WM_MOUSEMOVE && !m_posted.empty() && m_posted.back().msg.message == WM_MOUSEMOVE
        && m_posted.back().msg.hwnd == queued.msg.hwnd)
        m_posted.back() = queued;
    else
        m_posted.push_back(queued);
}

void MessageQueue::PostFirst(const QueuedMessage& queued)
{
    std::lock_guard lock(m_mutex);
    // Post compares only with the back of the queue, so a move put here at the front is never
    // merged with a later move.
    m_posted.push_front(queued);
}

void MessageQueue::PostQuit(int exitCode)
{
    std::lock_guard lock(m_mutex);
    // The quit request is a flag, not a queue entry, so a second PostQuit only replaces the exit
    // code.
    m_quit = true;
    m_quitCode = exitCode;
}

LRESULT MessageQueue::SendAndWait(const MSG& msg, const std::function<void()>& wake)
{
    // sent lives on the caller's stack. Other threads touch it only under m_mutex, and only until
    // done is set.
    SentMessage sent;
    sent.msg = msg;
    std::unique_lock lock(m_mutex);
    m_sent.push_back(&sent);
    // wake runs while m_mutex is held, so it must not take m_mutex itself or it deadlocks.
    wake();
    // The predicate handles spurious wakeups, and lets each sender woken by notify_all check its
    // own flag.
    m_sentDone.wait(lock, [&] { return sent.done; });
    return sent.result;
}

bool MessageQueue::AnswerSent(const std::function<LRESULT(const MSG&)>& reply)
{
    SentMessage* sent = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (m_sent.empty())
            return false;
        sent = m_sent.front();
        // The entry is popped before reply runs, so a nested AnswerSent inside reply answers the
        // next sender. The lock is also free during reply.
        m_sent.pop_front();
    }
    const LRESULT result = reply(sent->msg);
    std::lock_guard lock(m_mutex);
    sent->result = result;
    sent->done = true;
    m_sentDone.notify_all();
    return true;
}

std::optional<QueuedMessage> MessageQueue::TakePosted(const WindowFilter& accepts, UINT first, UINT last, bool remove)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
        if (!accepts(it->msg.hwnd) || !InRange(it->msg.message, first, last))
            continue;
        // The message is copied before erase, because erase invalidates it.
        const QueuedMessage taken = *it;
        if (remove)
            m_posted.erase(it);
        return taken;
    }
    return std::nullopt;
}

std::optional<int> MessageQueue::TakeQuit(bool remove)
{
    std::lock_guard lock(m_mutex);
    if (!m_quit)
        return std::nullopt;
    if (remove)
        m_quit = false;
    return m_quitCode;
}

void MessageQueue::DropWindow(HWND hwnd)
{
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_posted, [&](const QueuedMessage& queued) { return queued.msg.hwnd == hwnd; });
    }
    // The timers are erased without the lock, because only the UI thread uses them.
    std::erase_if(m_timers, [&](const TimerRecord& timer) { return timer.hwnd == hwnd; });
}

void MessageQueue::ReleaseSenders()
{
    std::lock_guard lock(m_mutex);
    // A released sender returns the default result of 0.
    for (SentMessage* sent : m_sent)
        sent->done = true;
    m_sent.clear();
    m_sentDone.notify_all();
}

void MessageQueue::RunDeferred()
{
    // Actions deferred while a batch runs land in the emptied m_deferred and run on the next pass.
    // The swap keeps push_back from invalidating the loop.
    while (!m_deferred.empty()) {
        std::vector<std::function<void()>> actions;
        actions.swap(m_deferred);
        for (auto& action : actions)
            action();
    }
}

UINT_PTR MessageQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT intervalMs, TIMERPROC proc, uint64_t nowMs)
{
    // A request for 0 or 5 ms becomes 10 ms, and one for 0xFFFFFFFF ms becomes INT_MAX.
    intervalMs = std::clamp<UINT>(intervalMs, kMinimumTimerMs, INT_MAX);
    auto existing = std::find_if(m_timers.begin(), m_timers.end(),
        [&](const TimerRecord& timer) { return timer.hwnd == hwnd && timer.id == id; });
    // A new thread timer skips 0 and any thread id already in use. An existing thread timer keeps
    // its id.
    if (!hwnd && existing == m_timers.end()) {
        do
            id = m_nextThreadTimerId++;
        while (id == 0 || std::any_of(m_timers.begin(), m_timers.end(),
                              [&](const TimerRecord& timer) { return !timer.hwnd && timer.id == id; }));
    }
    // For example, now 1000 with a 5 ms request gives an interval of 10 and a due time of 1010.
    const TimerRecord timer { hwnd, id, intervalMs, nowMs + intervalMs, proc };
    if (existing != m_timers.end())
        *existing = timer;
    else
        m_timers.push_back(timer);
    return hwnd ? (id ? id : 1) : id;
}

bool MessageQueue::KillTimer(HWND hwnd, UINT_PTR id)
{
    return std::erase_if(m_timers, [&](const TimerRecord& timer) { return timer.hwnd == hwnd && timer.id == id; }) > 0;
}

std::optional<MSG> MessageQueue::TakeDueTimer(const WindowFilter& accepts, uint64_t nowMs, bool remove)
{
    TimerRecord* due = nullptr;
    for (TimerRecord& timer : m_timers) {
        // A timer due exactly at nowMs fires. On ties the first timer in the vector wins.
        if (timer.dueMs > nowMs || !accepts(timer.hwnd))
            continue;
        if (!due || timer.dueMs < due->dueMs)
            due = &timer;
    }
    if (!due)
        return std::nullopt;
    const MSG msg { due->hwnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), static_cast<DWORD>(nowMs), {} };
    // A timer that fell behind fires once, not once per missed interval.
    if (remove)
        due->dueMs = nowMs + due->intervalMs;
    return msg;
}

std::optional<uint64_t> MessageQueue::NextTimerDue() const
{
    std::optional<uint64_t> next;
    // Every timer counts here, ignoring any window filter, and the result may already be in the
    // past.
    for (const TimerRecord& timer : m_timers)
        if (!next || timer.dueMs < *next)
            next = timer.dueMs;
    return next;
}

} // namespace Platform::Ui
