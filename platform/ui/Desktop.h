#pragma once

#include "platform/ui/Backend.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace Platform::Ui {

struct WindowRecord {
    HWND handle = nullptr;
    WindowClass windowClass;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr; // WS_CHILD windows only
    HWND owner = nullptr;
    // Parent-client coordinates for child windows, screen coordinates for the others.
    RECT rect;
    RECT restoreRect;
    std::string text;
    intptr_t userData = 0;
    intptr_t id = 0;
    std::map<std::string, intptr_t> properties;
    bool destroying = false;
    bool native = false;
    CursorShape cursor = CursorShape::Arrow;

    // Painting. The update area is touched by other threads, under the desktop lock.
    bool hasUpdate = false;
    bool eraseUpdate = false;
    RECT update;
    cairo_surface_t* surface = nullptr; // what the window procedure painted
    cairo_surface_t* presented = nullptr; // what the screen shows, layered attributes applied
    DWORD layeredFlags = 0;
    COLORREF colorKey = 0;
    BYTE alpha = 255;

    // TrackMouseEvent state.
    DWORD trackFlags = 0;
    UINT hoverMs = 0;
    POINT hoverAnchor;
    uint64_t hoverDueMs = 0;
};

struct TimerRecord {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT intervalMs = 0;
    uint64_t dueMs = 0;
    TIMERPROC proc = nullptr;
};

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

// The state behind the window system's functions: windows, z-order, the message queue,
// timers and the input state. One per process, living between OpenWindowSystem and
// CloseWindowSystem.
class Desktop final : public EventSink {
public:
    Desktop(BackendKind kind, std::unique_ptr<Backend> backend);
    ~Desktop() override;

    bool Open(std::string* error);
    void DestroyAllWindows();

    static Desktop* Current();
    static void SetCurrent(Desktop* desktop);

    BackendKind Kind() const { return m_kind; }
    Backend& Native() { return *m_backend; }
    bool OnUiThread() const { return std::this_thread::get_id() == m_uiThread; }

    // Windows (UI thread).
    WindowRecord* Find(HWND hwnd);
    HWND NewHandle();
    void Insert(std::unique_ptr<WindowRecord> record);
    void Erase(HWND hwnd);
    std::vector<HWND> AllWindows() const;
    std::vector<HWND> ChildrenOf(HWND hwnd) const;
    std::vector<HWND> OwnedBy(HWND hwnd) const;
    bool RegisterClass(const WindowClass& windowClass);
    const WindowClass* FindClass(const std::string& name) const;

    // Geometry.
    RECT ScreenRect(const WindowRecord& record);
    HWND TopLevelOf(HWND hwnd);
    bool IsVisibleTree(HWND hwnd);
    bool IsEnabledTree(HWND hwnd);
    HWND WindowAt(POINT screen, HWND within);
    void SyncNative(HWND hwnd);
    void SyncNativeTree(HWND hwnd);
    NativeWindowState NativeStateOf(WindowRecord& record);

    // Z-order of top-level windows, top first.
    void RaiseInZOrder(HWND hwnd);
    void LowerInZOrder(HWND hwnd);
    const std::vector<HWND>& ZOrder() const { return m_zOrder; }

    // Activation and focus.
    HWND Active() const { return m_active; }
    HWND Focus() const { return m_focus; }
    HWND Capture() const { return m_capture; }
    void Activate(HWND top, WPARAM how, bool fromNative);
    void ActivateNextAfter(HWND leaving);
    HWND SetFocus(HWND hwnd);
    HWND SetCapture(HWND hwnd);
    void ReleaseCapture();
    void ForgetWindow(HWND hwnd);

    // Queue (PostMessage, InvalidateRect, IsWindow and SendMessage run on any thread).
    bool Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, uint32_t character = 0);
    LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool IsLive(HWND hwnd);
    void PostQuit(int exitCode);
    bool Retrieve(MSG* msg, HWND filter, UINT first, UINT last, bool remove, bool wait);
    bool Translate(const MSG* msg);
    LRESULT Dispatch(const MSG* msg);
    UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT intervalMs, TIMERPROC proc);
    bool KillTimer(HWND hwnd, UINT_PTR id);
    bool TrackMouse(TRACKMOUSEEVENT* track);
    bool KeyIsDown(int vk) const;

    // Painting.
    bool Invalidate(HWND hwnd, const RECT* rect, bool erase);
    bool Validate(HWND hwnd, const RECT* rect);
    bool UpdateRect(HWND hwnd, RECT* rect);
    cairo_t* BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
    bool EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
    void PresentAll(HWND hwnd);
    bool Animate(HWND hwnd, DWORD durationMs, DWORD flags);
    cairo_surface_t* CaptureScreen(const RECT& rect);
    void DropSurfaces(WindowRecord& record);

    // Move drag started by WM_NCLBUTTONDOWN on the caption, for back ends without a
    // window manager (the headless one).
    void BeginMoveDrag(HWND hwnd);

    // EventSink.
    void OnPointerMove(HWND native, POINT screen, unsigned modifiers) override;
    void OnPointerButton(HWND native, POINT screen, MouseButton button, KeyDirection direction,
        unsigned modifiers) override;
    void OnPointerWheel(HWND native, POINT screen, int delta, unsigned modifiers) override;
    void OnPointerLeftWindow(HWND native) override;
    void OnKey(HWND native, uint32_t keysym, uint32_t keycode, KeyDirection direction, uint32_t character,
        unsigned modifiers) override;
    void OnCloseRequest(HWND native) override;
    void OnFocusChange(HWND native, bool focused) override;
    void OnConfigure(HWND native, RECT screenRect) override;
    void OnMinimizedChange(HWND native, bool minimized) override;

private:
    bool TakeSent(std::unique_lock<std::mutex>& lock);
    bool TakePosted(MSG* msg, HWND filter, UINT first, UINT last, bool remove);
    bool TakePaint(MSG* msg, HWND filter, UINT first, UINT last);
    bool TakeTimer(MSG* msg, HWND filter, UINT first, UINT last, bool remove);
    std::optional<uint64_t> NextDeadline();
    void RunDeferred();
    void Defer(std::function<void()> action);
    HWND PointerTarget(HWND native, POINT screen);
    void UpdatePointerWindow(HWND under);
    void ArmHover(WindowRecord& record, POINT client);
    WPARAM MouseKeyState() const;
    void Compose(WindowRecord& record, const RECT& area);

    BackendKind m_kind;
    std::unique_ptr<Backend> m_backend;
    std::thread::id m_uiThread;

    std::unordered_map<HWND, std::unique_ptr<WindowRecord>> m_windows;
    std::vector<HWND> m_creationOrder;
    std::vector<HWND> m_zOrder;
    std::map<std::string, WindowClass> m_classes;
    uintptr_t m_nextHandle = 0x10000;

    HWND m_active = nullptr;
    HWND m_focus = nullptr;
    HWND m_capture = nullptr;

    // Guards the queue, the sent list and the windows' update areas and the window
    // table's shape, which other threads read.
    mutable std::mutex m_mutex;
    std::condition_variable m_sentDone;
    std::deque<QueuedMessage> m_posted;
    std::deque<SentMessage*> m_sent;
    bool m_quit = false;
    int m_quitCode = 0;
    std::vector<std::function<void()>> m_deferred;

    std::vector<TimerRecord> m_timers;
    UINT_PTR m_nextThreadTimerId = 1;

    // Input.
    POINT m_pointer;
    HWND m_pointerWindow = nullptr;
    unsigned m_buttons = 0; // MK_ bits
    unsigned m_modifiers = 0;
    bool m_keyDown[256] = {};
    MSG m_lastKey;
    uint32_t m_lastKeyCharacter = 0;
    struct {
        HWND hwnd = nullptr;
        UINT message = 0;
        uint64_t timeMs = 0;
        POINT screen;
    } m_lastClick;
    HWND m_moveDrag = nullptr;
    POINT m_moveDragStart;
    RECT m_moveDragRect;
};

} // namespace Platform::Ui
