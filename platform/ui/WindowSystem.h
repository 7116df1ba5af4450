#pragma once

#include "platform/core/Export.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Types.h"

#include <functional>
#include <string>
#include <vector>

// The window system: top-level, pop-up and child windows at absolute screen positions,
// with a Windows-style message queue on one UI thread. Two back ends serve it: GTK 3 on
// X11 for programs and an offscreen one for tests. Every function runs on the UI thread
// (the thread that opened the window system) except where it says "any thread".
namespace Platform::Ui {

enum class BackendKind { Gtk, Headless };

enum class CursorShape { Arrow, Hand, IBeam, Wait, Cross, SizeAll, SizeWE, SizeNS, No };

struct WindowClass {
    std::string name;
    WNDPROC proc = nullptr;
    UINT style = 0;
    CursorShape cursor = CursorShape::Arrow;
};

struct MonitorInfo {
    RECT bounds;
    // The part of the monitor that panels and docks leave free.
    RECT workArea;
};

// Opens the window system on the calling thread, which becomes the UI thread. For the
// GTK back end this fails with a message in error when no X display can be opened.
VANTOR_EXPORT bool OpenWindowSystem(BackendKind kind, std::string* error = nullptr);
// Destroys every remaining window and closes the back end.
VANTOR_EXPORT void CloseWindowSystem();
VANTOR_EXPORT bool IsWindowSystemOpen();
// Makes the window system's settings and theme, the bulk of the cost of a program's
// first window (later windows find them made). When making them certainly leaves
// fontconfig and pango alone, runs alongside on another thread meanwhile and returns
// true once both have finished; otherwise alongside is not run and false returned.
VANTOR_EXPORT bool LoadWindowSettings(const std::function<void()>& alongside);
// The program's windows draw every pixel themselves; the toolkit's widget theme (the
// larger part of those settings) is then read only once a toolkit widget is made: a
// text entry or a file chooser. Called before any thread starts, as it sets the
// environment.
VANTOR_EXPORT void DeferWidgetTheme();
VANTOR_EXPORT BackendKind CurrentBackendKind();

// Window classes. Registering a name twice fails; GetClassInfo tells whether it exists.
VANTOR_EXPORT bool RegisterClass(const WindowClass& windowClass);
VANTOR_EXPORT bool GetClassInfo(const std::string& name, WindowClass* windowClass);

// Windows. x, y are screen coordinates, or parent-client coordinates for WS_CHILD. For a
// window without WS_CHILD a parent is its owner (the owner's top-level window is taken).
// Windows have no frame: the client area is the whole window.
VANTOR_EXPORT HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
    int y, int width, int height, HWND parent, intptr_t menuOrId, void* instance, void* createParam);
VANTOR_EXPORT BOOL DestroyWindow(HWND hwnd);
// Any thread.
VANTOR_EXPORT BOOL IsWindow(HWND hwnd);
VANTOR_EXPORT LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
VANTOR_EXPORT LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
VANTOR_EXPORT intptr_t GetWindowLongPtr(HWND hwnd, int index);
VANTOR_EXPORT intptr_t SetWindowLongPtr(HWND hwnd, int index, intptr_t value);
// The parent of a child window, the owner of any other.
VANTOR_EXPORT HWND GetParent(HWND hwnd);
VANTOR_EXPORT HWND GetWindow(HWND hwnd, UINT relation);
// Top-level windows, the top of the z-order first.
VANTOR_EXPORT std::vector<HWND> GetTopLevelWindows();
VANTOR_EXPORT HWND WindowFromPoint(POINT screenPoint);

VANTOR_EXPORT BOOL ShowWindow(HWND hwnd, int command);
VANTOR_EXPORT BOOL IsWindowVisible(HWND hwnd);
VANTOR_EXPORT BOOL IsIconic(HWND hwnd);
VANTOR_EXPORT BOOL IsZoomed(HWND hwnd);
VANTOR_EXPORT BOOL EnableWindow(HWND hwnd, BOOL enable);
VANTOR_EXPORT BOOL IsWindowEnabled(HWND hwnd);
VANTOR_EXPORT BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
VANTOR_EXPORT BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
VANTOR_EXPORT BOOL BringWindowToTop(HWND hwnd);
VANTOR_EXPORT BOOL GetWindowRect(HWND hwnd, RECT* rect);
VANTOR_EXPORT BOOL GetClientRect(HWND hwnd, RECT* rect);
VANTOR_EXPORT BOOL ClientToScreen(HWND hwnd, POINT* point);
VANTOR_EXPORT BOOL ScreenToClient(HWND hwnd, POINT* point);
// Maps points from one window's client coordinates to another's (null: the screen).
VANTOR_EXPORT BOOL MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
VANTOR_EXPORT BOOL SetWindowText(HWND hwnd, const char* text);
VANTOR_EXPORT std::string GetWindowText(HWND hwnd);
VANTOR_EXPORT BOOL SetWindowIcon(HWND hwnd, cairo_surface_t* image);

// Activation and keyboard focus. SetFocus on a window of an inactive top-level window
// activates it; a disabled window takes no focus.
VANTOR_EXPORT HWND SetActiveWindow(HWND hwnd);
VANTOR_EXPORT HWND GetActiveWindow();
VANTOR_EXPORT BOOL SetForegroundWindow(HWND hwnd);
VANTOR_EXPORT HWND GetForegroundWindow();
VANTOR_EXPORT HWND SetFocus(HWND hwnd);
VANTOR_EXPORT HWND GetFocus();

// Pointer capture: while set, every mouse message goes to the capture window.
VANTOR_EXPORT HWND SetCapture(HWND hwnd);
VANTOR_EXPORT BOOL ReleaseCapture();
VANTOR_EXPORT HWND GetCapture();

// Named properties of a window.
VANTOR_EXPORT BOOL SetProp(HWND hwnd, const char* name, intptr_t value);
VANTOR_EXPORT intptr_t GetProp(HWND hwnd, const char* name);
VANTOR_EXPORT intptr_t RemoveProp(HWND hwnd, const char* name);

// Layered windows (WS_EX_LAYERED) show the painted image with its per-pixel alpha;
// these attributes add a constant alpha (LWA_ALPHA) or make one colour transparent
// (LWA_COLORKEY, then the image's own alpha is not used).
VANTOR_EXPORT BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF colorKey, BYTE alpha, DWORD flags);
// Whether a compositing manager shows the per-pixel alpha of layered windows; without
// one they are shown laid over a solid dark colour.
VANTOR_EXPORT BOOL IsScreenComposited();
// Shows (or with AW_HIDE hides) a window with a slide (AW_SLIDE) or roll animation;
// returns when it is over.
VANTOR_EXPORT BOOL AnimateWindow(HWND hwnd, DWORD durationMs, DWORD flags);

VANTOR_EXPORT void SetCursor(HWND hwnd, CursorShape shape);
// While grabbed, the keys typed reach the window (of this program's top-level windows)
// and not the desktop's or other programs' shortcuts, as far as the display allows.
// FALSE when the display refused; ReleaseKeyboard ends any grab of the program.
VANTOR_EXPORT BOOL GrabKeyboard(HWND hwnd);
VANTOR_EXPORT void ReleaseKeyboard();
VANTOR_EXPORT BOOL GetCursorPos(POINT* point);
VANTOR_EXPORT std::vector<MonitorInfo> GetMonitors();
// The work area of the monitor nearest to the window (the first monitor for null).
VANTOR_EXPORT BOOL GetWorkAreaNearestWindow(HWND hwnd, RECT* workArea);
// How many device pixels a logical pixel of the window covers on its screen (2 at
// 200 %); 1 for an unknown window. The surface BeginPaint hands out has this many
// pixels per logical pixel and a matching device scale, so drawing in logical pixels
// stays sharp.
VANTOR_EXPORT int GetWindowScale(HWND hwnd);

// Messages. PostMessage runs on any thread; a null window posts to the queue itself.
// SendMessage from another thread waits until the UI thread has handled the message.
VANTOR_EXPORT BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
VANTOR_EXPORT LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
VANTOR_EXPORT void PostQuitMessage(int exitCode);
// Posts the message once the screen shows the window's next frame (or that frame is
// overdue), at once when no frame is coming: the window is hidden, has nothing to paint,
// or its back end shows frames without pacing. Work that would hold up the frame waits
// for it this way. UI thread.
VANTOR_EXPORT BOOL PostMessageAfterFrame(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Waits for a message. Returns 0 for WM_QUIT (exit code in wParam), else non-zero.
VANTOR_EXPORT BOOL GetMessage(MSG* msg, HWND filter, UINT first, UINT last);
VANTOR_EXPORT BOOL PeekMessage(MSG* msg, HWND filter, UINT first, UINT last, UINT remove);
// Posts WM_CHAR (WM_SYSCHAR with Alt) for a key-down that produces a character.
VANTOR_EXPORT BOOL TranslateMessage(const MSG* msg);
VANTOR_EXPORT LRESULT DispatchMessage(const MSG* msg);

// Window timers: WM_TIMER with wParam = id (or the TIMERPROC called) every intervalMs
// on the clock of the suite. A second SetTimer with the same window and id replaces
// the first. Without a window the id is chosen and returned.
VANTOR_EXPORT UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT intervalMs, TIMERPROC proc);
VANTOR_EXPORT BOOL KillTimer(HWND hwnd, UINT_PTR id);
// WM_MOUSEHOVER after the pointer rests in the window for the hover time (400 ms by
// default), WM_MOUSELEAVE when it leaves; each is delivered once per call.
VANTOR_EXPORT BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
// Bit 0x8000 while the key is down (sided and unsided modifier codes both work).
VANTOR_EXPORT int16_t GetAsyncKeyState(int vk);
VANTOR_EXPORT int16_t GetKeyState(int vk);

// Painting. Invalid areas of a window add up into one WM_PAINT, generated when the
// queue holds nothing else. InvalidateRect runs on any thread (null: the whole client).
VANTOR_EXPORT BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
VANTOR_EXPORT BOOL ValidateRect(HWND hwnd, const RECT* rect);
VANTOR_EXPORT BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Sends WM_PAINT at once when the window has something to repaint.
VANTOR_EXPORT BOOL UpdateWindow(HWND hwnd);
VANTOR_EXPORT cairo_t* BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
// Presents the painted area to the screen.
VANTOR_EXPORT BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// What the screen shows in rect, as a new ARGB32 image the caller destroys.
VANTOR_EXPORT cairo_surface_t* CaptureScreen(const RECT& rect);

} // namespace Platform::Ui
