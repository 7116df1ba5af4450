// Enabling, activation, focus, capture, properties, text, icon and cursor of windows.
#include "platform/ui/Desktop.h"

namespace Platform::Ui {
namespace {

Desktop* UiDesktop()
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->OnUiThread() ? desktop : nullptr;
}

WindowRecord* FindOnUi(HWND hwnd)
{
    Desktop* desktop = UiDesktop();
    return desktop ? desktop->Windows().Find(hwnd) : nullptr;
}

} // namespace

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Desktop* desktop = UiDesktop();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    if (!record)
        return FALSE;
    const BOOL wasDisabled = (record->style & WS_DISABLED) ? TRUE : FALSE;
    // Asking for the current state sends no WM_ENABLE and just returns it.
    if (bool(enable) == !wasDisabled)
        return wasDisabled;
    if (enable) {
        record->style &= ~WS_DISABLED;
    } else {
        record->style |= WS_DISABLED;
        // Disabling drops capture and focus when they lie in a tree that is now disabled, which
        // includes descendants of this window.
        if (desktop->Input().capture && !desktop->Windows().IsEnabledTree(desktop->Input().capture))
            desktop->ReleaseCapture();
        if (desktop->Input().focus && !desktop->Windows().IsEnabledTree(desktop->Input().focus))
            desktop->SetFocus(nullptr);
    }
    desktop->Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    // The result is the previous disabled state, not whether the call succeeded.
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    WindowRecord* record = FindOnUi(hwnd);
    return record && !(record->style & WS_DISABLED);
}

HWND SetActiveWindow(HWND hwnd)
{
    Desktop* desktop = UiDesktop();
    if (!desktop || (hwnd && !desktop->Windows().Find(hwnd)))
        return nullptr;
    const HWND previous = desktop->Input().active;
    // The top-level window of the given handle is activated, so naming a child activates the
    // window containing it.
    desktop->Activate(desktop->Windows().TopLevelOf(hwnd), WA_ACTIVE, false);
    return previous;
}

HWND GetActiveWindow()
{
    Desktop* desktop = UiDesktop();
    return desktop ? desktop->Input().active : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    Desktop* desktop = UiDesktop();
    if (!desktop || !desktop->Windows().Find(hwnd))
        return FALSE;
    const HWND top = desktop->Windows().TopLevelOf(hwnd);
    desktop->Activate(top, WA_ACTIVE, false);
    desktop->RaiseInZOrder(top);
    // TRUE only if the top-level window is active after the attempt.
    return desktop->Input().active == top;
}

// The foreground window and the active window are the same here.
HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetFocus(HWND hwnd)
{
    Desktop* desktop = UiDesktop();
    return desktop ? desktop->SetFocus(hwnd) : nullptr;
}

HWND GetFocus()
{
    Desktop* desktop = UiDesktop();
    return desktop ? desktop->Input().focus : nullptr;
}

HWND SetCapture(HWND hwnd)
{
    Desktop* desktop = UiDesktop();
    return desktop ? desktop->SetCapture(hwnd) : nullptr;
}

BOOL ReleaseCapture()
{
    Desktop* desktop = UiDesktop();
    if (!desktop)
        return FALSE;
    desktop->ReleaseCapture();
    return TRUE;
}

HWND GetCapture()
{
    Desktop* desktop = UiDesktop();
    return desktop ? desktop->Input().capture : nullptr;
}

BOOL SetProp(HWND hwnd, const char* name, intptr_t value)
{
    WindowRecord* record = FindOnUi(hwnd);
    if (!record || !name)
        return FALSE;
    // An existing property of the same name is overwritten.
    record->properties[name] = value;
    return TRUE;
}

intptr_t GetProp(HWND hwnd, const char* name)
{
    WindowRecord* record = FindOnUi(hwnd);
    if (!record || !name)
        return 0;
    auto it = record->properties.find(name);
    // A missing property gives 0, which cannot be told from a stored 0.
    return it == record->properties.end() ? 0 : it->second;
}

intptr_t RemoveProp(HWND hwnd, const char* name)
{
    WindowRecord* record = FindOnUi(hwnd);
    if (!record || !name)
        return 0;
    auto it = record->properties.find(name);
    if (it == record->properties.end())
        return 0;
    const intptr_t value = it->second;
    record->properties.erase(it);
    return value;
}

BOOL SetWindowText(HWND hwnd, const char* text)
{
    Desktop* desktop = UiDesktop();
    // The text goes through WM_SETTEXT, so a window procedure can alter or refuse it; null is sent
    // as an empty string.
    return desktop && desktop->Windows().Find(hwnd) && desktop->Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

std::string GetWindowText(HWND hwnd)
{
    WindowRecord* record = FindOnUi(hwnd);
    // Reads the stored text directly, without WM_GETTEXT, so a procedure handling that message is
    // bypassed.
    return record ? record->text : std::string {};
}

BOOL SetWindowIcon(HWND hwnd, cairo_surface_t* image)
{
    Desktop* desktop = UiDesktop();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    // Fails for a window without a native counterpart; the icon is not stored for later.
    if (!record || !image || !record->native)
        return FALSE;
    desktop->Native().SetIcon(hwnd, image);
    return TRUE;
}

void SetCursor(HWND hwnd, CursorShape shape)
{
    Desktop* desktop = UiDesktop();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    if (!record || record->cursor == shape)
        return;
    // The shape is stored even before the window is native, and CreateWindowEx applies it when the
    // native window is made.
    record->cursor = shape;
    if (record->native)
        desktop->Native().SetCursor(hwnd, shape);
}

BOOL GrabKeyboard(HWND hwnd)
{
    Desktop* desktop = UiDesktop();
    if (!desktop)
        return FALSE;
    // The grab always targets the top-level window containing the given handle.
    const HWND top = desktop->Windows().TopLevelOf(hwnd);
    return desktop->Windows().Find(top) && desktop->Native().GrabKeyboard(top) ? TRUE : FALSE;
}

void ReleaseKeyboard()
{
    if (Desktop* desktop = UiDesktop())
        desktop->Native().ReleaseKeyboard();
}

BOOL GetCursorPos(POINT* point)
{
    Desktop* desktop = UiDesktop();
    if (!desktop || !point)
        return FALSE;
    const std::optional<POINT> position = desktop->Native().PointerPosition();
    // Fails when the native layer cannot report a pointer position, leaving the point unchanged.
    if (!position)
        return FALSE;
    *point = *position;
    return TRUE;
}

} // namespace Platform::Ui
