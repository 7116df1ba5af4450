// The message queue: posting, sending, retrieval order, timers and dispatch.
#include "platform/core/Clock.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/RectMath.h"

#include <algorithm>
#include <climits>

namespace Platform::Ui {
namespace {

// Windows' USER_TIMER_MINIMUM: shorter intervals are raised to it.
constexpr UINT kMinimumTimerMs = 10;

bool InRange(UINT message, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

uint64_t NowMs() { return CurrentClock().NowMs(); }

} // namespace

bool Desktop::IsLive(HWND hwnd)
{
    if (!hwnd)
        return false;
    std::lock_guard lock(m_mutex);
    return m_windows.contains(hwnd);
}

bool Desktop::Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, uint32_t character)
{
    {
        std::lock_guard lock(m_mutex);
        if (hwnd && !m_windows.contains(hwnd))
            return false;
        QueuedMessage queued;
        queued.msg = { hwnd, message, wParam, lParam, static_cast<DWORD>(NowMs()), m_pointer };
        queued.character = character;
        // Pointer moves that nobody has read yet are replaced by the newest one.
        if (message == WM_MOUSEMOVE && !m_posted.empty() && m_posted.back().msg.message == WM_MOUSEMOVE
            && m_posted.back().msg.hwnd == hwnd)
            m_posted.back() = queued;
        else
            m_posted.push_back(queued);
    }
    m_backend->Wake();
    return true;
}

LRESULT Desktop::Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (OnUiThread()) {
        WindowRecord* record = Find(hwnd);
        return record ? CallWindowProc(record->proc, hwnd, message, wParam, lParam) : 0;
    }
    SentMessage sent;
    sent.msg = { hwnd, message, wParam, lParam, static_cast<DWORD>(NowMs()), {} };
    std::unique_lock lock(m_mutex);
    if (!m_windows.contains(hwnd))
        return 0;
    m_sent.push_back(&sent);
    m_backend->Wake();
    m_sentDone.wait(lock, [&] { return sent.done; });
    return sent.result;
}

void Desktop::PostQuit(int exitCode)
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_quitCode = exitCode;
    }
    m_backend->Wake();
}

void Desktop::Defer(std::function<void()> action) { m_deferred.push_back(std::move(action)); }

void Desktop::RunDeferred()
{
    while (!m_deferred.empty()) {
        std::vector<std::function<void()>> actions;
        actions.swap(m_deferred);
        for (auto& action : actions)
            action();
    }
}

bool Desktop::TakeSent(std::unique_lock<std::mutex>& lock)
{
    if (m_sent.empty())
        return false;
    SentMessage* sent = m_sent.front();
    m_sent.pop_front();
    lock.unlock();
    const LRESULT result = Send(sent->msg.hwnd, sent->msg.message, sent->msg.wParam, sent->msg.lParam);
    lock.lock();
    sent->result = result;
    sent->done = true;
    m_sentDone.notify_all();
    return true;
}

bool Desktop::TakePosted(MSG* msg, HWND filter, UINT first, UINT last, bool remove)
{
    for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
        const MSG& candidate = it->msg;
        if (filter && candidate.hwnd != filter && TopLevelOf(candidate.hwnd) != filter)
            continue;
        if (!InRange(candidate.message, first, last))
            continue;
        *msg = candidate;
        if (remove) {
            if (candidate.message == WM_KEYDOWN || candidate.message == WM_SYSKEYDOWN) {
                m_lastKey = candidate;
                m_lastKeyCharacter = it->character;
            }
            m_posted.erase(it);
        }
        return true;
    }
    return false;
}

bool Desktop::TakePaint(MSG* msg, HWND filter, UINT first, UINT last)
{
    if (!InRange(WM_PAINT, first, last))
        return false;
    for (HWND hwnd : m_creationOrder) {
        if (filter && hwnd != filter && TopLevelOf(hwnd) != filter)
            continue;
        WindowRecord* record = Find(hwnd);
        bool dirty;
        {
            std::lock_guard lock(m_mutex);
            dirty = record->hasUpdate;
        }
        if (dirty && IsVisibleTree(hwnd)) {
            *msg = { hwnd, WM_PAINT, 0, 0, static_cast<DWORD>(NowMs()), m_pointer };
            return true;
        }
    }
    return false;
}

bool Desktop::TakeTimer(MSG* msg, HWND filter, UINT first, UINT last, bool remove)
{
    const uint64_t now = NowMs();
    if (InRange(WM_MOUSEHOVER, first, last)) {
        for (HWND hwnd : m_creationOrder) {
            WindowRecord* record = Find(hwnd);
            if (!(record->trackFlags & TME_HOVER) || record->hoverDueMs > now)
                continue;
            if (filter && hwnd != filter && TopLevelOf(hwnd) != filter)
                continue;
            *msg = { hwnd, WM_MOUSEHOVER, MouseKeyState(), MAKELPARAM(record->hoverAnchor.x, record->hoverAnchor.y),
                static_cast<DWORD>(now), m_pointer };
            if (remove)
                record->trackFlags &= ~TME_HOVER;
            return true;
        }
    }
    if (!InRange(WM_TIMER, first, last))
        return false;
    TimerRecord* due = nullptr;
    for (TimerRecord& timer : m_timers) {
        if (timer.dueMs > now || (filter && timer.hwnd != filter && TopLevelOf(timer.hwnd) != filter))
            continue;
        if (!due || timer.dueMs < due->dueMs)
            due = &timer;
    }
    if (!due)
        return false;
    *msg = { due->hwnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), static_cast<DWORD>(now), m_pointer };
    // A timer that fell behind fires once, not once per missed interval.
    if (remove)
        due->dueMs = now + due->intervalMs;
    return true;
}

std::optional<uint64_t> Desktop::NextDeadline()
{
    std::optional<uint64_t> deadline;
    auto consider = [&](uint64_t due) {
        if (!deadline || due < *deadline)
            deadline = due;
    };
    for (const TimerRecord& timer : m_timers)
        consider(timer.dueMs);
    for (HWND hwnd : m_creationOrder)
        if (WindowRecord* record = Find(hwnd); record->trackFlags & TME_HOVER)
            consider(record->hoverDueMs);
    return deadline;
}

bool Desktop::Retrieve(MSG* msg, HWND filter, UINT first, UINT last, bool remove, bool wait)
{
    if (!wait)
        m_backend->Flush();
    for (;;) {
        RunDeferred();
        {
            std::unique_lock lock(m_mutex);
            if (TakeSent(lock))
                continue;
            if (TakePosted(msg, filter, first, last, remove))
                return true;
            if (m_quit && !filter && InRange(WM_QUIT, first, last)) {
                *msg = { nullptr, WM_QUIT, static_cast<WPARAM>(m_quitCode), 0, static_cast<DWORD>(NowMs()), m_pointer };
                if (remove)
                    m_quit = false;
                return true;
            }
        }
        if (TakePaint(msg, filter, first, last) || TakeTimer(msg, filter, first, last, remove))
            return true;
        if (!wait)
            return false;
        m_backend->Wait(NextDeadline());
    }
}

bool Desktop::Translate(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) || m_lastKeyCharacter == 0)
        return false;
    if (msg->hwnd != m_lastKey.hwnd || msg->wParam != m_lastKey.wParam || msg->lParam != m_lastKey.lParam
        || msg->time != m_lastKey.time)
        return false;
    const UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Characters beyond the basic plane arrive as two messages, a surrogate pair.
    std::vector<WPARAM> units;
    const uint32_t c = m_lastKeyCharacter;
    if (c >= 0x10000) {
        units.push_back(0xD800 + ((c - 0x10000) >> 10));
        units.push_back(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        units.push_back(c);
    }
    {
        std::lock_guard lock(m_mutex);
        // The characters come next, before anything queued after the key.
        for (auto unit = units.rbegin(); unit != units.rend(); ++unit)
            m_posted.push_front({ { msg->hwnd, charMessage, *unit, msg->lParam, msg->time, msg->pt }, 0 });
    }
    m_lastKeyCharacter = 0;
    return true;
}

LRESULT Desktop::Dispatch(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    WindowRecord* record = Find(msg->hwnd);
    return record ? CallWindowProc(record->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

UINT_PTR Desktop::SetTimer(HWND hwnd, UINT_PTR id, UINT intervalMs, TIMERPROC proc)
{
    if (hwnd && !Find(hwnd))
        return 0;
    intervalMs = std::clamp<UINT>(intervalMs, kMinimumTimerMs, INT_MAX);
    auto existing = std::find_if(m_timers.begin(), m_timers.end(),
        [&](const TimerRecord& timer) { return timer.hwnd == hwnd && timer.id == id; });
    if (!hwnd && existing == m_timers.end()) {
        do
            id = m_nextThreadTimerId++;
        while (id == 0 || std::any_of(m_timers.begin(), m_timers.end(),
                              [&](const TimerRecord& timer) { return !timer.hwnd && timer.id == id; }));
    }
    const TimerRecord timer { hwnd, id, intervalMs, NowMs() + intervalMs, proc };
    if (existing != m_timers.end())
        *existing = timer;
    else
        m_timers.push_back(timer);
    m_backend->Wake();
    return hwnd ? (id ? id : 1) : id;
}

bool Desktop::KillTimer(HWND hwnd, UINT_PTR id)
{
    return std::erase_if(m_timers, [&](const TimerRecord& timer) { return timer.hwnd == hwnd && timer.id == id; }) > 0;
}

bool Desktop::KeyIsDown(int vk) const { return vk >= 0 && vk < 256 && m_keyDown[vk]; }

// The functions.

namespace {

Desktop* UiDesktop()
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->OnUiThread() ? desktop : nullptr;
}

} // namespace

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->Post(hwnd, message, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Desktop* desktop = Desktop::Current();
    return desktop ? desktop->Send(hwnd, message, wParam, lParam) : 0;
}

void PostQuitMessage(int exitCode)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->PostQuit(exitCode);
}

BOOL GetMessage(MSG* msg, HWND filter, UINT first, UINT last)
{
    Desktop* desktop = UiDesktop();
    if (!desktop || !msg)
        return -1;
    desktop->Retrieve(msg, filter, first, last, true, true);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND filter, UINT first, UINT last, UINT remove)
{
    Desktop* desktop = UiDesktop();
    return desktop && msg && desktop->Retrieve(msg, filter, first, last, (remove & PM_REMOVE) != 0, false);
}

BOOL TranslateMessage(const MSG* msg)
{
    Desktop* desktop = UiDesktop();
    return desktop && desktop->Translate(msg);
}

LRESULT DispatchMessage(const MSG* msg)
{
    Desktop* desktop = UiDesktop();
    return desktop ? desktop->Dispatch(msg) : 0;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT intervalMs, TIMERPROC proc)
{
    Desktop* desktop = UiDesktop();
    return desktop ? desktop->SetTimer(hwnd, id, intervalMs, proc) : 0;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    Desktop* desktop = UiDesktop();
    return desktop && desktop->KillTimer(hwnd, id);
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track)
{
    Desktop* desktop = UiDesktop();
    return desktop && desktop->TrackMouse(track);
}

int16_t GetAsyncKeyState(int vk)
{
    Desktop* desktop = UiDesktop();
    return desktop && desktop->KeyIsDown(vk) ? static_cast<int16_t>(0x8000) : 0;
}

int16_t GetKeyState(int vk) { return GetAsyncKeyState(vk); }

} // namespace Platform::Ui
