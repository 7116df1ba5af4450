#include "platform/ui/Desktop.h"

#include "platform/core/Log.h"
#include "platform/ui/RectMath.h"

#include <algorithm>

namespace Platform::Ui {
namespace {

Desktop* g_current = nullptr;

} // namespace

Desktop::Desktop(BackendKind kind, std::unique_ptr<Backend> backend)
    : m_kind(kind)
    , m_backend(std::move(backend))
    , m_uiThread(std::this_thread::get_id())
{
}

Desktop::~Desktop()
{
    for (auto& [handle, record] : m_windows)
        DropSurfaces(*record);
}

bool Desktop::Open(std::string* error) { return m_backend->Open(*this, error); }

void Desktop::DestroyAllWindows()
{
    // Top-level windows first; each takes its children and owned windows with it.
    while (!m_creationOrder.empty()) {
        HWND first = m_creationOrder.front();
        HWND top = TopLevelOf(first);
        if (!DestroyWindow(top ? top : first))
            Erase(first);
    }
    m_backend->Close();
    // Threads still waiting in SendMessage get 0, as for a window that went away.
    std::lock_guard lock(m_mutex);
    for (SentMessage* sent : m_sent)
        sent->done = true;
    m_sent.clear();
    m_sentDone.notify_all();
}

Desktop* Desktop::Current() { return g_current; }

void Desktop::SetCurrent(Desktop* desktop) { g_current = desktop; }

WindowRecord* Desktop::Find(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : it->second.get();
}

HWND Desktop::NewHandle() { return reinterpret_cast<HWND>(m_nextHandle++); }

void Desktop::Insert(std::unique_ptr<WindowRecord> record)
{
    const HWND handle = record->handle;
    const bool child = (record->style & WS_CHILD) != 0;
    std::lock_guard lock(m_mutex);
    m_windows.emplace(handle, std::move(record));
    m_creationOrder.push_back(handle);
    if (!child)
        m_zOrder.insert(m_zOrder.begin(), handle);
}

void Desktop::Erase(HWND hwnd)
{
    std::unique_ptr<WindowRecord> gone;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end())
            return;
        gone = std::move(it->second);
        m_windows.erase(it);
        std::erase(m_creationOrder, hwnd);
        std::erase(m_zOrder, hwnd);
        std::erase_if(m_posted, [&](const QueuedMessage& queued) { return queued.msg.hwnd == hwnd; });
    }
    std::erase_if(m_timers, [&](const TimerRecord& timer) { return timer.hwnd == hwnd; });
    DropSurfaces(*gone);
}

std::vector<HWND> Desktop::AllWindows() const { return m_creationOrder; }

std::vector<HWND> Desktop::ChildrenOf(HWND hwnd) const
{
    std::vector<HWND> children;
    for (HWND candidate : m_creationOrder) {
        const WindowRecord& record = *m_windows.at(candidate);
        if ((record.style & WS_CHILD) && record.parent == hwnd)
            children.push_back(candidate);
    }
    return children;
}

std::vector<HWND> Desktop::OwnedBy(HWND hwnd) const
{
    std::vector<HWND> owned;
    for (HWND candidate : m_creationOrder) {
        const WindowRecord& record = *m_windows.at(candidate);
        if (!(record.style & WS_CHILD) && record.owner == hwnd)
            owned.push_back(candidate);
    }
    return owned;
}

bool Desktop::RegisterClass(const WindowClass& windowClass)
{
    if (windowClass.name.empty() || !windowClass.proc || m_classes.contains(windowClass.name))
        return false;
    m_classes.emplace(windowClass.name, windowClass);
    return true;
}

const WindowClass* Desktop::FindClass(const std::string& name) const
{
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : &it->second;
}

RECT Desktop::ScreenRect(const WindowRecord& record)
{
    RECT rect = record.rect;
    const WindowRecord* current = &record;
    while ((current->style & WS_CHILD) && current->parent) {
        const WindowRecord* parent = Find(current->parent);
        if (!parent)
            break;
        rect = Offset(rect, parent->rect.left, parent->rect.top);
        current = parent;
    }
    return rect;
}

HWND Desktop::TopLevelOf(HWND hwnd)
{
    WindowRecord* record = Find(hwnd);
    while (record && (record->style & WS_CHILD) && record->parent) {
        WindowRecord* parent = Find(record->parent);
        if (!parent)
            break;
        record = parent;
    }
    return record ? record->handle : nullptr;
}

bool Desktop::IsVisibleTree(HWND hwnd)
{
    for (WindowRecord* record = Find(hwnd); record; record = (record->style & WS_CHILD) ? Find(record->parent) : nullptr) {
        if (!(record->style & WS_VISIBLE) || (record->style & WS_MINIMIZE))
            return false;
        if (!(record->style & WS_CHILD))
            return true;
    }
    return false;
}

bool Desktop::IsEnabledTree(HWND hwnd)
{
    for (WindowRecord* record = Find(hwnd); record; record = (record->style & WS_CHILD) ? Find(record->parent) : nullptr)
        if (record->style & WS_DISABLED)
            return false;
    return Find(hwnd) != nullptr;
}

HWND Desktop::WindowAt(POINT screen, HWND within)
{
    auto containing = [&](HWND hwnd) {
        WindowRecord* record = Find(hwnd);
        return record && IsVisibleTree(hwnd) && Contains(ScreenRect(*record), screen);
    };
    HWND found = nullptr;
    if (within) {
        found = containing(within) ? within : nullptr;
    } else {
        for (HWND top : m_zOrder)
            if (containing(top)) {
                found = top;
                break;
            }
    }
    // Descend into child windows; among siblings the one created last is on top.
    for (bool descended = true; found && descended;) {
        descended = false;
        const std::vector<HWND> children = ChildrenOf(found);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (containing(*it)) {
                found = *it;
                descended = true;
                break;
            }
    }
    return found;
}

NativeWindowState Desktop::NativeStateOf(WindowRecord& record)
{
    NativeWindowState state;
    state.hwnd = record.handle;
    state.screenRect = ScreenRect(record);
    state.visible = IsVisibleTree(record.handle) || ((record.style & WS_VISIBLE) && (record.style & WS_MINIMIZE));
    state.minimized = (record.style & WS_MINIMIZE) != 0;
    state.child = (record.style & WS_CHILD) != 0;
    state.owner = state.child ? TopLevelOf(record.handle) : record.owner;
    state.exStyle = record.exStyle;
    state.title = record.text;
    return state;
}

void Desktop::SyncNative(HWND hwnd)
{
    WindowRecord* record = Find(hwnd);
    if (record && record->native)
        m_backend->UpdateNative(NativeStateOf(*record));
}

void Desktop::SyncNativeTree(HWND hwnd)
{
    SyncNative(hwnd);
    for (HWND child : ChildrenOf(hwnd))
        SyncNativeTree(child);
}

void Desktop::RaiseInZOrder(HWND hwnd)
{
    WindowRecord* record = Find(hwnd);
    if (!record || (record->style & WS_CHILD))
        return;
    {
        std::lock_guard lock(m_mutex);
        std::erase(m_zOrder, hwnd);
        // Windows without WS_EX_TOPMOST stay below the topmost ones.
        auto position = m_zOrder.begin();
        if (!(record->exStyle & WS_EX_TOPMOST))
            while (position != m_zOrder.end() && (Find(*position)->exStyle & WS_EX_TOPMOST))
                ++position;
        m_zOrder.insert(position, hwnd);
    }
    if (record->native)
        m_backend->Raise(hwnd);
    // Owned windows stay above their owner.
    for (HWND owned : OwnedBy(hwnd))
        RaiseInZOrder(owned);
}

void Desktop::LowerInZOrder(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    if (std::erase(m_zOrder, hwnd))
        m_zOrder.push_back(hwnd);
}

void Desktop::Activate(HWND top, WPARAM how, bool fromNative)
{
    if (top == m_active) {
        if (top && !fromNative && Find(top) && Find(top)->native)
            m_backend->Activate(top);
        return;
    }
    const HWND previous = m_active;
    m_active = top;
    if (previous && Find(previous)) {
        Send(previous, WM_NCACTIVATE, 0, 0);
        Send(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top));
    }
    if (m_focus && TopLevelOf(m_focus) != top) {
        const HWND lost = m_focus;
        m_focus = nullptr;
        if (Find(lost))
            Send(lost, WM_KILLFOCUS, 0, 0);
    }
    if (!top || !Find(top) || m_active != top)
        return;
    RaiseInZOrder(top);
    Send(top, WM_NCACTIVATE, 1, 0);
    Send(top, WM_ACTIVATE, how, reinterpret_cast<LPARAM>(previous));
    WindowRecord* record = Find(top);
    if (record && record->native && !fromNative)
        m_backend->Activate(top);
}

void Desktop::ActivateNextAfter(HWND leaving)
{
    if (m_active != leaving)
        return;
    // The owner takes over, as a modal dialog's owner does when the dialog goes away;
    // otherwise the next visible, enabled window in z-order.
    WindowRecord* record = Find(leaving);
    HWND next = nullptr;
    if (record && record->owner && IsVisibleTree(record->owner) && IsEnabledTree(record->owner))
        next = record->owner;
    for (auto it = m_zOrder.begin(); !next && it != m_zOrder.end(); ++it) {
        WindowRecord* candidate = Find(*it);
        if (*it != leaving && IsVisibleTree(*it) && IsEnabledTree(*it) && !(candidate->exStyle & WS_EX_NOACTIVATE))
            next = *it;
    }
    Activate(next, WA_ACTIVE, false);
}

HWND Desktop::SetFocus(HWND hwnd)
{
    const HWND previous = m_focus;
    if (hwnd) {
        if (!Find(hwnd) || !IsEnabledTree(hwnd))
            return nullptr;
        const HWND top = TopLevelOf(hwnd);
        if (top != m_active)
            Activate(top, WA_ACTIVE, false);
        if (!Find(hwnd) || m_focus == hwnd)
            return previous;
    }
    const HWND lost = m_focus;
    m_focus = hwnd;
    if (lost && Find(lost))
        Send(lost, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && m_focus == hwnd)
        Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(lost), 0);
    return previous;
}

HWND Desktop::SetCapture(HWND hwnd)
{
    const HWND previous = m_capture;
    if (!Find(hwnd) || previous == hwnd)
        return previous;
    m_capture = hwnd;
    if (previous && Find(previous))
        Send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

void Desktop::ReleaseCapture()
{
    const HWND previous = m_capture;
    m_capture = nullptr;
    if (previous && Find(previous))
        Send(previous, WM_CAPTURECHANGED, 0, 0);
}

void Desktop::ForgetWindow(HWND hwnd)
{
    if (m_capture == hwnd)
        m_capture = nullptr;
    if (m_focus == hwnd)
        m_focus = nullptr;
    if (m_active == hwnd)
        m_active = nullptr;
    if (m_pointerWindow == hwnd)
        m_pointerWindow = nullptr;
    if (m_moveDrag == hwnd)
        m_moveDrag = nullptr;
    if (m_lastClick.hwnd == hwnd)
        m_lastClick.hwnd = nullptr;
}

// Lifecycle of the window system.

bool OpenWindowSystem(BackendKind kind, std::string* error)
{
    if (Desktop::Current()) {
        if (error)
            *error = "the window system is already open";
        return false;
    }
    auto desktop = std::make_unique<Desktop>(kind, kind == BackendKind::Gtk ? MakeGtkBackend() : MakeHeadlessBackend());
    std::string reason;
    if (!desktop->Open(&reason)) {
        Log(LogLevel::Error, "ui", "cannot open the window system: %s", reason.c_str());
        if (error)
            *error = reason;
        return false;
    }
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

BackendKind CurrentBackendKind()
{
    Desktop* desktop = Desktop::Current();
    return desktop ? desktop->Kind() : BackendKind::Headless;
}

bool RegisterClass(const WindowClass& windowClass)
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->RegisterClass(windowClass);
}

bool GetClassInfo(const std::string& name, WindowClass* windowClass)
{
    Desktop* desktop = Desktop::Current();
    const WindowClass* found = desktop ? desktop->FindClass(name) : nullptr;
    if (found && windowClass)
        *windowClass = *found;
    return found != nullptr;
}

InputSimulator& Input() { return Desktop::Current()->Native().Simulator(); }

void InputSimulator::Click(POINT screenPoint, MouseButton button)
{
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
