/*
 * Binds an object to one window-system window and wraps the window calls around it. Create
 * registers either an own class whose procedure is WndProc, or a copy of an existing class whose
 * procedure becomes ControlProc; the copied class's procedure is kept in m_previousProc. Either
 * procedure attaches the object on WM_NCCREATE, routes every later message to OnWindowMessage,
 * whose default forwards to m_previousProc, and detaches it after WM_NCDESTROY. WndProc keeps the
 * object pointer in the window's user data and ControlProc keeps it in a window property.
 * ShowModal runs its own message loop, and the wrappers check IsLive before touching the handle.
 */
#include "zkui/core/MWindow.h"

#include "platform/core/Log.h"
#include "zkui/core/Manager.h"

namespace Ui = Platform::Ui;
using namespace Platform::Ui;

namespace ZKUI {
namespace {

// Name of the window property that ControlProc stores the object in; the destructor checks it too.
constexpr const char* kControlProperty = "Control";
constexpr UINT kNoWindowResult = 0xFFFFFFFF;
// The style and title of the default Create forms.
constexpr DWORD kDefaultStyle = 0x80B;
constexpr const char* kDefaultTitle = "ZKClient";
// Length of the AnimateShowModal slide, in milliseconds.
constexpr DWORD kAnimateShowMs = 2000;

} // namespace

MWindow::MWindow() = default;

MWindow::~MWindow()
{
    // Nothing to unbind when the handle is null or no longer names a window.
    if (!IsLive())
        return;
    // A window that outlived its object would hand its next message to freed memory:
    // it is unbound first (its last messages go to the default procedure) and then
    // destroyed.
    const HWND hwnd = m_hWnd;
    // Each slot is cleared only while it still points to this object; which slot is used depends
    // on the procedure the class was registered with.
    if (Ui::GetWindowLongPtr(hwnd, GWLP_USERDATA) == reinterpret_cast<intptr_t>(this))
        Ui::SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
    if (Ui::GetProp(hwnd, kControlProperty) == reinterpret_cast<intptr_t>(this))
        Ui::RemoveProp(hwnd, kControlProperty);
    // Cleared before the destroy, so IsLive is already false and the messages DestroyWindow sends
    // no longer find the object.
    m_hWnd = nullptr;
    Ui::DestroyWindow(hwnd);
}

// Also the name the class is registered under, so a derived class that overrides it gets a class
// of its own.
const char* MWindow::GetWindowClassName() const { return "MWindow"; }

const char* MWindow::GetSuperClassName() const { return nullptr; }

BOOL MWindow::ShowWindow(int showCommand) { return IsLive() ? Ui::ShowWindow(m_hWnd, showCommand) : FALSE; }

// Unhandled messages go to the super class's procedure, or to the default procedure, which is
// m_previousProc's initial value, for an own class.
LRESULT MWindow::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Ui::CallWindowProc(m_previousProc, m_hWnd, msg, wParam, lParam);
}

int MWindow::PreTranslateMessage(MSG*) { return 0; }

// Create ignores the result.
int MWindow::OnInitDialog() { return 1; }

void MWindow::OnDestroyMessage(HWND) {}

HWND MWindow::Create(HWND parent, const char* title, DWORD style, DWORD exStyle, CRect rect, intptr_t menu)
{
    // A second Create keeps the live window and does not call OnInitDialog again.
    if (IsLive())
        return m_hWnd;
    // Recorded even if registration or creation fails later.
    m_hParent = parent;
    // A non-null super class name selects RegisterSuperClass, which also sets m_previousProc
    // before any window of the class exists.
    const int registered = GetSuperClassName() ? RegisterSuperClass() : RegisterWindowClass();
    // The object goes in as the creation parameter, and the procedure binds it on WM_NCCREATE, so
    // m_hWnd is already set when CreateWindowEx returns; its return value is not kept, and m_hWnd
    // alone shows success.
    if (registered)
        Ui::CreateWindowEx(exStyle, GetWindowClassName(), title, style, rect.left, rect.top, rect.Width(), rect.Height(),
            parent, menu, Manager::GetInstance(), this);
    else
        Platform::Log(Platform::LogLevel::Error, "zkui", "cannot register window class \"%s\"", GetWindowClassName());
    // Also called when registration or creation failed; m_hWnd is then null and OnInitDialog runs
    // without a window.
    OnInitDialog();
    return m_hWnd;
}

// Example: Create(parent) gives an 800 by 600 window at the origin with the default title and
// style.
HWND MWindow::Create(HWND parent) { return Create(parent, kDefaultTitle, kDefaultStyle, 0, CRect(0, 0, 800, 600)); }

HWND MWindow::Create(HWND parent, CRect rect) { return Create(parent, kDefaultTitle, kDefaultStyle, 0, rect); }

int MWindow::RegisterWindowClass()
{
    WindowClass windowClass;
    windowClass.name = GetWindowClassName();
    windowClass.proc = WndProc;
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.cursor = CursorShape::Arrow;
    // Registering a class that already exists fails, so a class registered by an earlier object
    // still counts as success once GetClassInfo finds it.
    return Ui::RegisterClass(windowClass) || Ui::GetClassInfo(windowClass.name, nullptr);
}

int MWindow::RegisterSuperClass()
{
    WindowClass super;
    // A super class that isn't registered fails the whole creation.
    if (!Ui::GetClassInfo(GetSuperClassName(), &super))
        return 0;
    // Stored per object although the class is registered once, so each object copies it from the
    // super class again.
    m_previousProc = super.proc;
    // The rest of the super class, such as style and cursor, is kept; only the name and the
    // procedure change.
    super.name = GetWindowClassName();
    super.proc = ControlProc;
    return Ui::RegisterClass(super) || Ui::GetClassInfo(super.name, nullptr);
}

// The two procedures bind the object to its window on WM_NCCREATE (the object is the
// creation parameter) and unbind it after WM_NCDESTROY, which the object still sees.
LRESULT MWindow::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive before WM_NCCREATE find no pointer in the user data, so they go to the
    // default procedure, as do windows created without an object.
    MWindow* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<MWindow*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
        if (self) {
            Ui::SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(self));
            self->m_hWnd = hwnd;
        }
    } else {
        self = reinterpret_cast<MWindow*>(Ui::GetWindowLongPtr(hwnd, GWLP_USERDATA));
    }
    if (!self)
        return Ui::DefWindowProc(hwnd, msg, wParam, lParam);
    // Every message except WM_NCDESTROY just goes to the object.
    if (msg != WM_NCDESTROY)
        return self->OnWindowMessage(msg, wParam, lParam);
    const LRESULT result = self->OnWindowMessage(msg, wParam, lParam);
    // Unbound, and m_hWnd cleared, before OnDestroyMessage runs, and self is not touched after it,
    // so any later message for the handle goes to the default procedure.
    Ui::SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
    self->m_hWnd = nullptr;
    self->OnDestroyMessage(hwnd);
    return result;
}

// Works like WndProc, but the object pointer is kept in the window property instead of the user
// data.
LRESULT MWindow::ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    MWindow* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<MWindow*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
        if (self) {
            Ui::SetProp(hwnd, kControlProperty, reinterpret_cast<intptr_t>(self));
            self->m_hWnd = hwnd;
        }
    } else {
        self = reinterpret_cast<MWindow*>(Ui::GetProp(hwnd, kControlProperty));
    }
    if (!self)
        return Ui::DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg != WM_NCDESTROY)
        return self->OnWindowMessage(msg, wParam, lParam);
    const LRESULT result = self->OnWindowMessage(msg, wParam, lParam);
    Ui::RemoveProp(hwnd, kControlProperty);
    self->m_hWnd = nullptr;
    self->OnDestroyMessage(hwnd);
    return result;
}

UINT MWindow::ShowModal(int showCommand)
{
    if (!IsLive())
        return kNoWindowResult;
    const HWND hwnd = m_hWnd;
    // Read before the window is shown; a window without an owner leaves no other window disabled.
    const HWND owner = Ui::GetWindow(hwnd, GW_OWNER);
    ShowWindow(showCommand);
    if (owner)
        Ui::EnableWindow(owner, FALSE);

    UINT result = 0;
    bool quit = false;
    int exitCode = 0;
    MSG msg;
    // Checked before each wait, so a window destroyed while one message is handled ends the loop
    // right after that message is dispatched.
    while (Ui::IsWindow(hwnd)) {
        // GetMessage returns zero for WM_QUIT; its wParam is the exit code, kept so it can be
        // posted again.
        if (!Ui::GetMessage(&msg, nullptr, 0, 0)) {
            quit = true;
            exitCode = static_cast<int>(msg.wParam);
            break;
        }
        // Only a WM_CLOSE that comes through this loop for this window sets the result; the
        // message is still dispatched afterwards like any other.
        if (msg.message == WM_CLOSE && msg.hwnd == hwnd) {
            result = static_cast<UINT>(msg.wParam);
            // The owner is enabled before the dialog goes, so that activation can pass
            // to it rather than to some other program's window.
            if (owner) {
                Ui::EnableWindow(owner, TRUE);
                Ui::SetFocus(owner);
            }
        }
        // Every message of the thread, for any window, passes through PreTranslateMessage; a
        // non-zero return swallows it.
        if (!PreTranslateMessage(&msg)) {
            Ui::TranslateMessage(&msg);
            Ui::DispatchMessage(&msg);
        }
    }
    // Runs in every case, because the window may go without any WM_CLOSE, but only while the owner
    // itself still exists.
    if (owner && Ui::IsWindow(owner)) {
        Ui::EnableWindow(owner, TRUE);
        Ui::SetFocus(owner);
    }
    // An outer loop (the caller's own modal loop or the program's) must end too.
    if (quit)
        Ui::PostQuitMessage(exitCode);
    return result;
}

int MWindow::AnimateShowModal(DWORD, DWORD)
{
    if (!IsLive())
        return -1;
    Ui::AnimateWindow(m_hWnd, kAnimateShowMs, AW_SLIDE | AW_VER_POSITIVE);
    return 0;
}

void MWindow::CenterWindow(MWindow* over)
{
    if (!IsLive())
        return;
    // A child is centred in its parent's client coordinates and a top-level window in screen
    // coordinates, so both the reference and the clamping bounds depend on which it is.
    const DWORD style = GetStyle();
    const bool child = style & WS_CHILD;
    // An over that isn't live is treated as if none were given.
    HWND reference = over && over->IsLive() ? over->m_hWnd : nullptr;
    if (!reference)
        reference = child ? Ui::GetParent(m_hWnd) : Ui::GetWindow(m_hWnd, GW_OWNER);

    CRect own;
    Ui::GetWindowRect(m_hWnd, &own);
    CRect bounds;
    CRect area;
    if (child) {
        const HWND parent = Ui::GetParent(m_hWnd);
        Ui::GetClientRect(parent, &bounds);
        area = bounds;
        if (reference) {
            Ui::GetClientRect(reference, &area);
            // The reference's client rectangle is mapped into the parent's client coordinates, the
            // coordinates SetWindowPos uses for a child; the two points are the RECT's two
            // corners.
            Ui::MapWindowPoints(reference, parent, reinterpret_cast<POINT*>(&area), 2);
        }
    } else {
        // A hidden or minimised owner gives no position to centre on.
        if (reference
            && (static_cast<DWORD>(Ui::GetWindowLongPtr(reference, GWL_STYLE)) & (WS_VISIBLE | WS_MINIMIZE)) != WS_VISIBLE)
            reference = nullptr;
        // The work area of the monitor nearest the reference, or nearest this window without one,
        // is what the result is kept inside.
        Ui::GetWorkAreaNearestWindow(reference ? reference : m_hWnd, &bounds);
        if (reference)
            Ui::GetWindowRect(reference, &area);
        else
            area = bounds;
    }

    const int width = own.Width();
    const int height = own.Height();
    // Example: an area from 0 to 1000 and a window 300 wide give left = 500 - 150 = 350. The left
    // and top clamps run last, so a window larger than the bounds lines up with their left and top
    // edges.
    int left = (area.left + area.right) / 2 - width / 2;
    int top = (area.top + area.bottom) / 2 - height / 2;
    if (left + width > bounds.right)
        left = bounds.right - width;
    if (left < bounds.left)
        left = bounds.left;
    if (top + height > bounds.bottom)
        top = bounds.bottom - height;
    if (top < bounds.top)
        top = bounds.top;
    // SWP_NOSIZE leaves the -1 width and height unused; only the position changes, with no
    // activation and no change of z-order.
    Ui::SetWindowPos(m_hWnd, nullptr, left, top, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MWindow::BringToTop()
{
    if (!IsLive())
        return;
    Ui::SetForegroundWindow(m_hWnd);
    // A minimised window is restored, any other one just shown.
    ShowWindow(Ui::IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW);
}

BOOL MWindow::SetIcon(cairo_surface_t* image) { return IsLive() && Ui::SetWindowIcon(m_hWnd, image); }

// A non-null handle is not enough: the window system must still know the window.
bool MWindow::IsLive() const { return m_hWnd && Ui::IsWindow(m_hWnd); }

HWND MWindow::GetSafeHwnd() const { return IsLive() ? m_hWnd : nullptr; }

HWND MWindow::GetParentHwnd() const { return IsLive() ? Ui::GetParent(m_hWnd) : nullptr; }

DWORD MWindow::GetStyle() const { return IsLive() ? static_cast<DWORD>(Ui::GetWindowLongPtr(m_hWnd, GWL_STYLE)) : 0; }

DWORD MWindow::GetExStyle() const
{
    return IsLive() ? static_cast<DWORD>(Ui::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)) : 0;
}

BOOL MWindow::ModifyStyle(DWORD remove, DWORD add, UINT)
{
    if (!IsLive())
        return FALSE;
    const DWORD style = GetStyle();
    // Example: style 0x0F with remove 0x03 and add 0x10 gives 0x1C. An unchanged style returns
    // FALSE, so FALSE does not always mean failure.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    Ui::SetWindowLongPtr(m_hWnd, GWL_STYLE, changed);
    return TRUE;
}

BOOL MWindow::ModifyExStyle(DWORD remove, DWORD add, UINT)
{
    if (!IsLive())
        return FALSE;
    const DWORD style = GetExStyle();
    // Same as ModifyStyle, on the extended style.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    Ui::SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, changed);
    return TRUE;
}

BOOL MWindow::GetClientRect(RECT* rect) const { return IsLive() && Ui::GetClientRect(m_hWnd, rect); }

BOOL MWindow::GetWindowRect(RECT* rect) const { return IsLive() && Ui::GetWindowRect(m_hWnd, rect); }

BOOL MWindow::SetWindowTextW(const char* text) { return IsLive() && Ui::SetWindowText(m_hWnd, text); }

std::string MWindow::GetWindowTextW() const { return IsLive() ? Ui::GetWindowText(m_hWnd) : std::string {}; }

// The size of the std::string in bytes, fetched through a full copy of the text.
int MWindow::GetWindowTextLengthW() const { return static_cast<int>(GetWindowTextW().size()); }

BOOL MWindow::EnableWindow(BOOL enable) { return IsLive() ? Ui::EnableWindow(m_hWnd, enable) : FALSE; }

BOOL MWindow::IsWindowEnabled() const { return IsLive() && Ui::IsWindowEnabled(m_hWnd); }

BOOL MWindow::IsWindowVisible() const { return IsLive() && Ui::IsWindowVisible(m_hWnd); }

BOOL MWindow::IsIconic() const { return IsLive() && Ui::IsIconic(m_hWnd); }

BOOL MWindow::InvalidateRect(CRect rect, BOOL erase) { return IsLive() && Ui::InvalidateRect(m_hWnd, &rect, erase); }

HWND MWindow::SetCapture() { return IsLive() ? Ui::SetCapture(m_hWnd) : nullptr; }

BOOL MWindow::ReleaseCapture() { return IsLive() && Ui::ReleaseCapture(); }

HWND MWindow::SetFocus() { return IsLive() ? Ui::SetFocus(m_hWnd) : nullptr; }

UINT_PTR MWindow::SetTimer(UINT id, UINT ms, TIMERPROC proc) { return IsLive() ? Ui::SetTimer(m_hWnd, id, ms, proc) : 0; }

BOOL MWindow::KillTimer(UINT id) { return IsLive() && Ui::KillTimer(m_hWnd, id); }

BOOL MWindow::ClientToScreen(POINT* point) const { return IsLive() && Ui::ClientToScreen(m_hWnd, point); }

BOOL MWindow::ClientToScreen(RECT* rect) const
{
    // The RECT's two corners are mapped as two points; a null rect gives FALSE.
    return IsLive() && rect && Ui::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2);
}

BOOL MWindow::ScreenToClient(POINT* point) const { return IsLive() && Ui::ScreenToClient(m_hWnd, point); }

BOOL MWindow::ScreenToClient(RECT* rect) const
{
    return IsLive() && rect && Ui::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}

BOOL MWindow::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    return IsLive() && Ui::SetWindowPos(m_hWnd, insertAfter, x, y, width, height, flags);
}

BOOL MWindow::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    return IsLive() && Ui::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

BOOL MWindow::MoveWindow(const RECT& rect, BOOL repaint)
{
    // Converts edges to position and size; for example, left 10 and right 110 give a width of 100.
    return MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

BOOL MWindow::DestroyWindow() { return IsLive() && Ui::DestroyWindow(m_hWnd); }

LRESULT MWindow::SendMessageW(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return IsLive() ? Ui::SendMessage(m_hWnd, msg, wParam, lParam) : 0;
}

BOOL MWindow::PostMessageW(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return IsLive() && Ui::PostMessage(m_hWnd, msg, wParam, lParam);
}

} // namespace ZKUI
