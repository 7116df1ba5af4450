// Message retrieval order (sent, posted, quit, paint, hover, timers), posting,
// sending, translation and dispatch, and the message functions.
#include "platform/core/Clock.h"
#include "platform/ui/Desktop.h"

namespace Platform::Ui {
namespace {

bool InRange(UINT message, UINT first, UINT last)
{
    // A range of 0 to 0 accepts every message.
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

uint64_t NowMs() { return CurrentClock().NowMs(); }

} // namespace

bool Desktop::Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, uint32_t character)
{
    // A null window is allowed and posts a message with no window. An unknown window fails.
    if (hwnd && !m_windows.Contains(hwnd))
        return false;
    m_queue.Post({ { hwnd, message, wParam, lParam, static_cast<DWORD>(NowMs()), m_input.Pointer() }, character });
    // The wake lets a loop blocked in Wait see the new message.
    m_backend->Wake();
    return true;
}

bool Desktop::PostAfterFrame(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* record = m_windows.Find(hwnd);
    if (!record)
        return false;
    // The message is held only when a frame is expected: the window has a native window, is
    // visible, and either needs painting or has a frame on its way. Otherwise it is posted at
    // once.
    const bool frameComing = record->native && m_windows.IsVisibleTree(hwnd)
        && (m_compositor.HasUpdate(hwnd) || m_compositor.FrameOnItsWay(hwnd));
    if (!frameComing)
        return Post(hwnd, message, wParam, lParam);
    m_compositor.HoldUntilFrame(hwnd, { hwnd, message, wParam, lParam, static_cast<DWORD>(NowMs()), m_input.Pointer() });
    return true;
}

bool Desktop::PostReleased()
{
    bool posted = false;
    for (MSG& released : m_compositor.TakeReleased())
        if (m_windows.Contains(released.hwnd)) {
            m_queue.Post({ released });
            posted = true;
        }
    return posted;
}

LRESULT Desktop::Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // On the UI thread the window procedure runs directly and synchronously. An unknown window
    // gives 0.
    if (OnUiThread()) {
        WindowRecord* record = m_windows.Find(hwnd);
        return record ? CallWindowProc(record->proc, hwnd, message, wParam, lParam) : 0;
    }
    if (!m_windows.Contains(hwnd))
        return 0;
    const MSG msg { hwnd, message, wParam, lParam, static_cast<DWORD>(NowMs()), {} };
    // From another thread the message is queued and the caller blocks until the UI thread answers
    // it through AnswerSent in Retrieve. The callback wakes the back end so that happens.
    return m_queue.SendAndWait(msg, [this] { m_backend->Wake(); });
}

void Desktop::PostQuit(int exitCode)
{
    m_queue.PostQuit(exitCode);
    m_backend->Wake();
}

WindowFilter Desktop::FilterFor(HWND filter)
{
    // A null filter accepts all. Otherwise the window itself or any window whose top-level is the
    // filter is accepted.
    return [this, filter](HWND hwnd) { return !filter || hwnd == filter || m_windows.TopLevelOf(hwnd) == filter; };
}

bool Desktop::TakePaint(MSG* msg, HWND filter, UINT first, UINT last)
{
    if (!InRange(WM_PAINT, first, last))
        return false;
    const WindowFilter accepts = FilterFor(filter);
    const uint64_t now = NowMs();
    // WM_PAINT is never queued. It is built for the first window in creation order that needs
    // painting, is visible and is allowed by MayPaint. It is not removed, so it comes back until
    // the window validates itself.
    for (HWND hwnd : m_windows.CreationOrder()) {
        if (!accepts(hwnd) || !m_compositor.HasUpdate(hwnd) || !m_windows.IsVisibleTree(hwnd))
            continue;
        if (!m_compositor.MayPaint(hwnd, now))
            continue;
        *msg = { hwnd, WM_PAINT, 0, 0, static_cast<DWORD>(now), m_input.Pointer() };
        return true;
    }
    return false;
}

bool Desktop::TakeHover(MSG* msg, HWND filter, UINT first, UINT last, bool remove)
{
    if (!InRange(WM_MOUSEHOVER, first, last))
        return false;
    const WindowFilter accepts = FilterFor(filter);
    const uint64_t now = NowMs();
    for (HWND hwnd : m_windows.CreationOrder()) {
        MouseTracking* tracking = m_input.Tracking(hwnd);
        if (!tracking || !(tracking->flags & TME_HOVER) || tracking->hoverDueMs > now || !accepts(hwnd))
            continue;
        *msg = { hwnd, WM_MOUSEHOVER, m_input.MouseKeyState(),
            MAKELPARAM(tracking->hoverAnchor.x, tracking->hoverAnchor.y), static_cast<DWORD>(now), m_input.Pointer() };
        // Removing clears the hover request, so each request yields one WM_MOUSEHOVER. A peek
        // leaves it in place.
        if (remove)
            tracking->flags &= ~TME_HOVER;
        return true;
    }
    return false;
}

// The earliest of the next timer, any hover due time and the compositor's next frame, or empty
// when none is pending.
std::optional<uint64_t> Desktop::NextDeadline()
{
    std::optional<uint64_t> deadline = m_queue.NextTimerDue();
    auto consider = [&](std::optional<uint64_t> due) {
        if (due && (!deadline || *due < *deadline))
            deadline = due;
    };
    for (const auto& [hwnd, tracking] : m_input.AllTracking())
        if (tracking.flags & TME_HOVER)
            consider(tracking.hoverDueMs);
    consider(m_compositor.NextFrameDue(NowMs()));
    return deadline;
}

bool Desktop::Retrieve(MSG* msg, HWND filter, UINT first, UINT last, bool remove, bool wait)
{
    // Only a peek flushes first. A waiting call flushes through the back end's Wait.
    if (!wait)
        m_backend->Flush();
    const WindowFilter accepts = FilterFor(filter);
    for (;;) {
        m_queue.RunDeferred();
        PostReleased();
        // Sent messages are answered ahead of anything else, and the loop starts over since an
        // answer may post more.
        if (m_queue.AnswerSent([this](const MSG& sent) { return Send(sent.hwnd, sent.message, sent.wParam, sent.lParam); }))
            continue;
        if (std::optional<QueuedMessage> posted = m_queue.TakePosted(accepts, first, last, remove)) {
            *msg = posted->msg;
            // Only a removed key-down is remembered, so Translate acts on the message the loop
            // actually took.
            if (remove && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)) {
                m_input.lastKey = *msg;
                m_input.lastKeyCharacter = posted->character;
            }
            return true;
        }
        // WM_QUIT comes after all posted messages and never through a window filter.
        if (!filter && InRange(WM_QUIT, first, last))
            if (std::optional<int> code = m_queue.TakeQuit(remove)) {
                *msg = { nullptr, WM_QUIT, static_cast<WPARAM>(*code), 0, static_cast<DWORD>(NowMs()), m_input.Pointer() };
                return true;
            }
        // After posted messages and quit, the order is paint, then hover, then timers.
        if (TakePaint(msg, filter, first, last) || TakeHover(msg, filter, first, last, remove))
            return true;
        if (InRange(WM_TIMER, first, last))
            if (std::optional<MSG> timer = m_queue.TakeDueTimer(accepts, NowMs(), remove)) {
                *msg = *timer;
                msg->pt = m_input.Pointer();
                return true;
            }
        if (!wait)
            return false;
        // Finding the next deadline ends overdue frames, which may release messages.
        const std::optional<uint64_t> deadline = NextDeadline();
        // Messages released while computing the deadline are retrieved before any wait.
        if (PostReleased())
            continue;
        m_backend->Wait(deadline);
    }
}

void Desktop::PaintUntil(uint64_t deadlineMs)
{
    for (;;) {
        // Each window validates itself as it paints; the bound keeps a window that does
        // not from holding the loop.
        MSG paint;
        // Each pass paints at most as many times as there are windows, so a window that never
        // validates cannot hold the loop before the deadline.
        for (size_t painted = m_windows.CreationOrder().size(); painted > 0 && TakePaint(&paint, nullptr, WM_PAINT, WM_PAINT);
             --painted)
            Dispatch(&paint);
        m_backend->Flush();
        if (NowMs() >= deadlineMs)
            return;
        m_backend->Wait(deadlineMs);
    }
}

bool Desktop::Translate(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) || m_input.lastKeyCharacter == 0)
        return false;
    const MSG& key = m_input.lastKey;
    // Only the exact key-down last removed (same window, key, lParam and time) yields characters,
    // and the character is consumed, so translating it again returns false.
    if (msg->hwnd != key.hwnd || msg->wParam != key.wParam || msg->lParam != key.lParam || msg->time != key.time)
        return false;
    const UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Characters beyond the basic plane arrive as two messages, a surrogate pair.
    std::vector<WPARAM> units;
    const uint32_t c = m_input.lastKeyCharacter;
    // Example: U+1F600 minus 0x10000 is 0xF600. Shifting right by 10 gives 0x3D, so the high unit
    // is 0xD83D, and the low ten bits 0x200 give 0xDE00.
    if (c >= 0x10000) {
        units.push_back(0xD800 + ((c - 0x10000) >> 10));
        units.push_back(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        units.push_back(c);
    }
    // The characters come next, before anything queued after the key.
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit)
        m_queue.PostFirst({ { msg->hwnd, charMessage, *unit, msg->lParam, msg->time, msg->pt }, 0 });
    m_input.lastKeyCharacter = 0;
    return true;
}

LRESULT Desktop::Dispatch(const MSG* msg)
{
    if (!msg)
        return 0;
    // A timer that carries a callback in lParam calls it directly and bypasses the window
    // procedure.
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    WindowRecord* record = m_windows.Find(msg->hwnd);
    return record ? CallWindowProc(record->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

UINT_PTR Desktop::SetTimer(HWND hwnd, UINT_PTR id, UINT intervalMs, TIMERPROC proc)
{
    // A null window gives a timer with no window. An unknown window returns 0.
    if (hwnd && !m_windows.Find(hwnd))
        return 0;
    const UINT_PTR result = m_queue.SetTimer(hwnd, id, intervalMs, proc, NowMs());
    m_backend->Wake();
    return result;
}

bool Desktop::KillTimer(HWND hwnd, UINT_PTR id) { return m_queue.KillTimer(hwnd, id); }

// The functions.

namespace {

Desktop* UiDesktop()
{
    Desktop* desktop = Desktop::Current();
    // Functions that need the UI thread fail when called from any other thread or when no window
    // system is open.
    return desktop && desktop->OnUiThread() ? desktop : nullptr;
}

} // namespace

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Desktop* desktop = Desktop::Current();
    // PostMessage and SendMessage work from any thread.
    return desktop && desktop->Post(hwnd, message, wParam, lParam);
}

BOOL PostMessageAfterFrame(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->PostAfterFrame(hwnd, message, wParam, lParam);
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
    // Returns -1 without a window system, from another thread or with a null msg. Returns FALSE
    // for WM_QUIT.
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
    // Only the held bit 0x8000 is reported. GetKeyState returns the same, with no toggle state.
    return desktop && desktop->Input().KeyIsDown(vk) ? static_cast<int16_t>(0x8000) : 0;
}

int16_t GetKeyState(int vk) { return GetAsyncKeyState(vk); }

} // namespace Platform::Ui
