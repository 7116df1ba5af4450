#pragma once

#include "platform/ui/WindowSystem.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform::Ui {

struct QueuedMessage {
    MSG msg;
    // The character a key-down produces, for TranslateMessage.
    uint32_t character = 0;
};

struct SentMessage {
    MSG msg;
    LRESULT result = 0;
    bool done = false;
};

// Which windows a message retrieval takes messages for.
using WindowFilter = std::function<bool(HWND)>;

// Posted messages, messages sent from other threads, the quit request, work deferred
// from back-end callbacks, and the window and thread timers. m_mutex guards the posted
// and sent messages and the quit request, which PostMessage, SendMessage and
// PostQuitMessage touch from any thread; timers and deferred work belong to the UI
// thread.
class MessageQueue {
public:
    // Any thread.
    void Post(const QueuedMessage& queued);
    void PostQuit(int exitCode);
    // Queues a message sent from another thread, calls wake, and waits until the UI
    // thread has answered it (or the queue was closed).
    LRESULT SendAndWait(const MSG& msg, const std::function<void()>& wake);

    // UI thread.
    // Posts ahead of everything queued, as TranslateMessage does with characters.
    void PostFirst(const QueuedMessage& queued);
    // Answers the oldest message sent from another thread with reply; false when none.
    bool AnswerSent(const std::function<LRESULT(const MSG&)>& reply);
    // Takes (or with remove false peeks at) the first posted message that passes.
    std::optional<QueuedMessage> TakePosted(const WindowFilter& accepts, UINT first, UINT last, bool remove);
    // The exit code of a pending quit request.
    std::optional<int> TakeQuit(bool remove);
    // Forgets everything addressed to a window that goes away.
    void DropWindow(HWND hwnd);
    // Releases every thread still waiting in SendAndWait; they get 0.
    void ReleaseSenders();

    void Defer(std::function<void()> action) { m_deferred.push_back(std::move(action)); }
    void RunDeferred();

    // Timers. A window's timer keeps the id it was given; thread timers (no window)
    // get a fresh one.
    UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT intervalMs, TIMERPROC proc, uint64_t nowMs);
    bool KillTimer(HWND hwnd, UINT_PTR id);
    // The earliest due timer that passes, as its WM_TIMER message; with remove the
    // timer is re-armed one interval after now.
    std::optional<MSG> TakeDueTimer(const WindowFilter& accepts, uint64_t nowMs, bool remove);
    std::optional<uint64_t> NextTimerDue() const;

private:
    struct TimerRecord {
        HWND hwnd = nullptr;
        UINT_PTR id = 0;
        UINT intervalMs = 0;
        uint64_t dueMs = 0;
        TIMERPROC proc = nullptr;
    };

    std::mutex m_mutex;
    std::condition_variable m_sentDone;
    std::deque<QueuedMessage> m_posted;
    std::deque<SentMessage*> m_sent;
    bool m_quit = false;
    int m_quitCode = 0;

    std::vector<std::function<void()>> m_deferred;
    std::vector<TimerRecord> m_timers;
    UINT_PTR m_nextThreadTimerId = 1;
};

} // namespace Platform::Ui
