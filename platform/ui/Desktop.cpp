/*
 * Holds the single current Desktop and its lifetime, and the Desktop methods that tie the window
 * table, compositor, message queue and back end together. Open hands the desktop itself to the
 * back end as its event sink. Insert and Erase keep the compositor's per-window entries in step
 * with the table, and SyncNative turns a record into the state the back end shows. Activate,
 * SetFocus and SetCapture update the input state and send the messages that announce each change,
 * checking the table again after sends whose handlers may destroy windows or move activation.
 */
#include "platform/ui/Desktop.h"

#include "platform/core/Log.h"


namespace Platform::Ui {
namespace {

// Set only after a successful Open and cleared by CloseWindowSystem before the desktop is deleted.
Desktop* g_current = nullptr;

} // namespace

Desktop::Desktop(BackendKind kind, std::unique_ptr<Backend> backend)
    : m_kind(kind)
    , m_backend(std::move(backend))
    , m_uiThread(std::this_thread::get_id())
{
}

Desktop::~Desktop() = default;

bool Desktop::Open(std::string* error) { return m_backend->Open(*this, error); }

void Desktop::DestroyAllWindows()
{
    // Top-level windows first; each takes its children and owned windows with it.
    while (!m_windows.CreationOrder().empty()) {
        HWND first = m_windows.CreationOrder().front();
        HWND top = m_windows.TopLevelOf(first);
        // If DestroyWindow fails, the record is erased directly so the loop still shrinks the
        // creation order and ends.
        if (!DestroyWindow(top ? top : first))
            Erase(first);
    }
    m_backend->Close();
    // Threads still waiting in SendMessage get 0, as for a window that went away.
    m_queue.ReleaseSenders();
}

Desktop* Desktop::Current() { return g_current; }

void Desktop::SetCurrent(Desktop* desktop) { g_current = desktop; }

void Desktop::Insert(std::unique_ptr<WindowRecord> record)
{
    const HWND hwnd = record->handle;
    m_compositor.AddWindow(hwnd);
    m_windows.Insert(std::move(record));
}

void Desktop::Erase(HWND hwnd)
{
    // An unknown or already erased handle stops here, leaving the queue and compositor untouched.
    if (!m_windows.Erase(hwnd))
        return;
    m_queue.DropWindow(hwnd);
    m_compositor.RemoveWindow(hwnd);
}

NativeWindowState Desktop::NativeStateOf(WindowRecord& record)
{
    NativeWindowState state;
    state.hwnd = record.handle;
    state.screenRect = m_windows.ScreenRect(record);
    // A window with both WS_VISIBLE and WS_MINIMIZE stays visible to the back end even when
    // IsVisibleTree is false; its minimized state is passed separately.
    state.visible = m_windows.IsVisibleTree(record.handle) || ((record.style & WS_VISIBLE) && (record.style & WS_MINIMIZE));
    state.minimized = (record.style & WS_MINIMIZE) != 0;
    state.child = (record.style & WS_CHILD) != 0;
    // A child is its own native window, so natively it is owned by its top-level window.
    state.owner = state.child ? m_windows.TopLevelOf(record.handle) : record.owner;
    state.exStyle = record.exStyle;
    state.title = record.text;
    return state;
}

void Desktop::SyncNative(HWND hwnd)
{
    WindowRecord* record = m_windows.Find(hwnd);
    if (record && record->native)
        m_backend->UpdateNative(NativeStateOf(*record));
}

void Desktop::SyncNativeTree(HWND hwnd)
{
    SyncNative(hwnd);
    for (HWND child : m_windows.ChildrenOf(hwnd))
        SyncNativeTree(child);
}

void Desktop::RaiseInZOrder(HWND hwnd)
{
    WindowRecord* record = m_windows.Find(hwnd);
    // Child windows have no place in the top-level z-order.
    if (!record || (record->style & WS_CHILD))
        return;
    m_windows.Raise(hwnd);
    if (record->native)
        m_backend->Raise(hwnd);
    // Owned windows are raised after their owner, so they end above it; the recursion also covers
    // windows owned by owned windows.
    for (HWND owned : m_windows.OwnedBy(hwnd))
        RaiseInZOrder(owned);
}

void Desktop::Activate(HWND top, WPARAM how, bool fromNative)
{
    // Activating the window that is already active only reasserts native focus, and only when the
    // request did not come from the back end.
    if (top == m_input.active) {
        if (top && !fromNative && m_windows.Find(top) && m_windows.Find(top)->native)
            m_backend->Activate(top);
        return;
    }
    const HWND previous = m_input.active;
    m_input.active = top;
    if (previous && m_windows.Find(previous)) {
        Send(previous, WM_NCACTIVATE, 0, 0);
        Send(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top));
    }
    // Focus held inside another top-level window is dropped before the new window is told it is
    // active.
    if (m_input.focus && m_windows.TopLevelOf(m_input.focus) != top) {
        const HWND lost = m_input.focus;
        m_input.focus = nullptr;
        if (m_windows.Find(lost))
            Send(lost, WM_KILLFOCUS, 0, 0);
    }
    // The handlers just sent to may have destroyed top or activated another window, and that
    // nested activation then stands.
    if (!top || !m_windows.Find(top) || m_input.active != top)
        return;
    RaiseInZOrder(top);
    Send(top, WM_NCACTIVATE, 1, 0);
    Send(top, WM_ACTIVATE, how, reinterpret_cast<LPARAM>(previous));
    WindowRecord* record = m_windows.Find(top);
    if (record && record->native && !fromNative)
        m_backend->Activate(top);
}

void Desktop::ActivateNextAfter(HWND leaving)
{
    if (m_input.active != leaving)
        return;
    // The owner takes over, as a modal dialog's owner does when the dialog goes away;
    // otherwise the next visible, enabled window in z-order.
    WindowRecord* record = m_windows.Find(leaving);
    HWND next = nullptr;
    if (record && record->owner && m_windows.IsVisibleTree(record->owner) && m_windows.IsEnabledTree(record->owner))
        next = record->owner;
    // If no owner qualifies, the first eligible window in ZOrder() order is chosen; when none
    // exists, Activate(nullptr) leaves no window active.
    for (auto it = m_windows.ZOrder().begin(); !next && it != m_windows.ZOrder().end(); ++it) {
        WindowRecord* candidate = m_windows.Find(*it);
        if (*it != leaving && m_windows.IsVisibleTree(*it) && m_windows.IsEnabledTree(*it)
            && !(candidate->exStyle & WS_EX_NOACTIVATE))
            next = *it;
    }
    Activate(next, WA_ACTIVE, false);
}

HWND Desktop::SetFocus(HWND hwnd)
{
    const HWND previous = m_input.focus;
    if (hwnd) {
        // A disabled or unknown window gets null back, and focus is left as it was.
        if (!m_windows.Find(hwnd) || !m_windows.IsEnabledTree(hwnd))
            return nullptr;
        const HWND top = m_windows.TopLevelOf(hwnd);
        if (top != m_input.active)
            Activate(top, WA_ACTIVE, false);
        // Activation handlers may have destroyed hwnd or already given it the focus.
        if (!m_windows.Find(hwnd) || m_input.focus == hwnd)
            return previous;
    }
    const HWND lost = m_input.focus;
    m_input.focus = hwnd;
    if (lost && m_windows.Find(lost))
        Send(lost, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // WM_SETFOCUS is sent only if the WM_KILLFOCUS handler did not move the focus elsewhere.
    if (hwnd && m_input.focus == hwnd)
        Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(lost), 0);
    return previous;
}

HWND Desktop::SetCapture(HWND hwnd)
{
    const HWND previous = m_input.capture;
    // Capture to an unknown window changes nothing, and the current holder is returned.
    if (!m_windows.Find(hwnd) || previous == hwnd)
        return previous;
    m_input.capture = hwnd;
    if (previous && m_windows.Find(previous))
        Send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

void Desktop::ReleaseCapture()
{
    const HWND previous = m_input.capture;
    m_input.capture = nullptr;
    if (previous && m_windows.Find(previous))
        Send(previous, WM_CAPTURECHANGED, 0, 0);
}

void Desktop::ForgetWindow(HWND hwnd) { m_input.Forget(hwnd); }

// Lifecycle of the window system.

bool OpenWindowSystem(BackendKind kind, std::string* error)
{
    // Only one desktop may be open at a time.
    if (Desktop::Current()) {
        if (error)
            *error = "the window system is already open";
        return false;
    }
    // Any kind other than Gtk gets the headless back end.
    auto desktop = std::make_unique<Desktop>(kind, kind == BackendKind::Gtk ? MakeGtkBackend() : MakeHeadlessBackend());
    std::string reason;
    if (!desktop->Open(&reason)) {
        Log(LogLevel::Error, "ui", "cannot open the window system: %s", reason.c_str());
        if (error)
            *error = reason;
        return false;
    }
    // From here on, g_current owns the desktop; CloseWindowSystem deletes it.
    Desktop::SetCurrent(desktop.release());
    return true;
}

void CloseWindowSystem()
{
    Desktop* desktop = Desktop::Current();
    if (!desktop)
        return;
    desktop->DestroyAllWindows();
    Desktop::SetCurrent(nullptr);
    delete desktop;
}

bool IsWindowSystemOpen() { return Desktop::Current() != nullptr; }

bool LoadWindowSettings(const std::function<void()>& alongside)
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->Native().LoadSettings(alongside);
}

BackendKind CurrentBackendKind()
{
    Desktop* desktop = Desktop::Current();
    // With no open window system, the kind reported is Headless.
    return desktop ? desktop->Kind() : BackendKind::Headless;
}

bool RegisterClass(const WindowClass& windowClass)
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->Windows().RegisterClass(windowClass);
}

bool GetClassInfo(const std::string& name, WindowClass* windowClass)
{
    Desktop* desktop = Desktop::Current();
    const WindowClass* found = desktop ? desktop->Windows().FindClass(name) : nullptr;
    if (found && windowClass)
        *windowClass = *found;
    return found != nullptr;
}

// Needs an open window system, since Current() is used here without a check.
InputSimulator& Input() { return Desktop::Current()->Native().Simulator(); }

void InputSimulator::Click(POINT screenPoint, MouseButton button)
{
    // The pointer moves first, so the press and release land at screenPoint.
    MoveMouse(screenPoint);
    Button(button, KeyDirection::Down);
    Button(button, KeyDirection::Up);
}

void InputSimulator::PressKey(uint32_t keysym, uint32_t keycode)
{
    Key(keysym, keycode, KeyDirection::Down);
    Key(keysym, keycode, KeyDirection::Up);
}

} // namespace Platform::Ui
