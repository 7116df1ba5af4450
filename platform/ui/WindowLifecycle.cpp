// Creating and destroying windows, the default window procedure and window longs.
#include "platform/core/Log.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/RectMath.h"
#include "platform/ui/VirtualKeys.h"

namespace Platform::Ui {
namespace {

// WS_MINIMIZE is tested first, so a minimised window reports SIZE_MINIMIZED even when WS_MAXIMIZE
// is still set to bring it back maximised.
WPARAM SizeKind(DWORD style)
{
    if (style & WS_MINIMIZE)
        return SIZE_MINIMIZED;
    return (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

} // namespace

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y, int width,
    int height, HWND parent, intptr_t menuOrId, void* instance, void* createParam)
{
    Desktop* desktop = Desktop::Current();
    // Creation fails with no window off the UI thread, with no current desktop, or with no class
    // name.
    if (!desktop || !desktop->OnUiThread() || !className)
        return nullptr;
    const WindowClass* windowClass = desktop->Windows().FindClass(className);
    if (!windowClass) {
        Log(LogLevel::Error, "ui", "CreateWindowEx: no window class \"%s\"", className);
        return nullptr;
    }
    // A child needs a live parent, but a top-level window may name no owner or an unknown one;
    // TopLevelOf then decides the owner.
    if ((style & WS_CHILD) && !desktop->Windows().Find(parent)) {
        Log(LogLevel::Error, "ui", "CreateWindowEx: a child window of class \"%s\" needs a live parent", className);
        return nullptr;
    }

    auto record = std::make_unique<WindowRecord>();
    const HWND hwnd = desktop->Windows().NewHandle();
    record->handle = hwnd;
    record->windowClass = *windowClass;
    record->proc = windowClass->proc;
    record->cursor = windowClass->cursor;
    // WS_VISIBLE is kept out of the record so that the window is shown only by ShowWindow at the
    // end, after WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE have run.
    record->style = style & ~WS_VISIBLE;
    record->exStyle = exStyle;
    if (style & WS_CHILD)
        record->parent = parent;
    else
        record->owner = desktop->Windows().TopLevelOf(parent);
    // Negative sizes are clamped to zero in the stored rectangle; CREATESTRUCT still carries the
    // width and height as passed.
    record->rect = { x, y, x + std::max(width, 0), y + std::max(height, 0) };
    record->restoreRect = record->rect;
    record->text = title ? title : "";
    // Only a child keeps menuOrId as its control id; for a top-level window it reaches the
    // procedure only through hMenu.
    record->id = (style & WS_CHILD) ? menuOrId : 0;
    // The record is inserted before any message is sent, so the window procedure can already use
    // the handle during WM_NCCREATE and WM_CREATE.
    desktop->Insert(std::move(record));

    CREATESTRUCT create;
    create.lpCreateParams = createParam;
    create.hInstance = instance;
    create.hMenu = menuOrId;
    create.hwndParent = parent;
    create.x = x;
    create.y = y;
    create.cx = width;
    create.cy = height;
    create.style = style;
    create.lpszName = title;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    // A procedure that answers WM_NCCREATE with zero cancels creation; if the window still exists
    // it gets only WM_NCDESTROY, never WM_CREATE or WM_DESTROY, and is removed.
    if (!desktop->Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        if (desktop->Windows().Find(hwnd)) {
            desktop->Send(hwnd, WM_NCDESTROY, 0, 0);
            desktop->ForgetWindow(hwnd);
            desktop->Erase(hwnd);
        }
        return nullptr;
    }
    // The handle is looked up again because the procedure may have destroyed the window; WM_CREATE
    // returning -1 destroys it through the full DestroyWindow sequence.
    if (!desktop->Windows().Find(hwnd) || desktop->Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    WindowRecord* created = desktop->Windows().Find(hwnd);
    if (!created)
        return nullptr;
    // Marks that a native counterpart exists; DestroyWindow destroys the native window only when
    // this is set.
    created->native = true;
    desktop->Native().CreateNative(desktop->NativeStateOf(*created));
    // A class cursor other than the arrow is pushed to the native window at once; SetCursor on a
    // window not yet native only stores the shape here.
    if (created->cursor != CursorShape::Arrow)
        desktop->Native().SetCursor(hwnd, created->cursor);
    desktop->Invalidate(hwnd, nullptr, TRUE);
    // The first WM_SIZE always says SIZE_RESTORED, whatever the style bits, and carries the
    // clamped size.
    desktop->Send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(created->rect), Height(created->rect)));
    if ((created = desktop->Windows().Find(hwnd)))
        desktop->Send(hwnd, WM_MOVE, 0, MAKELPARAM(created->rect.left, created->rect.top));
    if (desktop->Windows().Find(hwnd) && (style & WS_VISIBLE))
        ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_MAXIMIZE : SW_SHOW);
    // Each handler above may destroy the window, so the handle is returned only if it still exists
    // after showing.
    return desktop->Windows().Find(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd)
{
    Desktop* desktop = Desktop::Current();
    // Off the UI thread, or for an unknown handle, nothing is destroyed and FALSE is returned.
    WindowRecord* record = desktop && desktop->OnUiThread() ? desktop->Windows().Find(hwnd) : nullptr;
    if (!record || record->destroying)
        return FALSE;
    // Set before any message goes out, so a nested DestroyWindow on the same handle from a
    // handler, an owned window or a child returns FALSE instead of running the sequence twice.
    record->destroying = true;

    // Owned windows are destroyed before their owner, each through this same function.
    for (HWND owned : desktop->Windows().OwnedBy(hwnd))
        DestroyWindow(owned);
    // Hidden first, so that activation moves on (to the owner) before the window goes.
    if ((record = desktop->Windows().Find(hwnd)) && (record->style & WS_VISIBLE)) {
        record->style &= ~WS_VISIBLE;
        desktop->SyncNative(hwnd);
        desktop->ActivateNextAfter(hwnd);
    }
    // If activation found nowhere to move, the window is still active here and is deactivated to
    // no window.
    if (desktop->Input().active == hwnd)
        desktop->Activate(nullptr, WA_INACTIVE, false);
    if (desktop->Input().capture == hwnd)
        desktop->ReleaseCapture();
    // WM_DESTROY reaches the window before its children are destroyed, and WM_NCDESTROY reaches it
    // after them.
    desktop->Send(hwnd, WM_DESTROY, 0, 0);
    for (HWND child : desktop->Windows().ChildrenOf(hwnd))
        DestroyWindow(child);
    desktop->Send(hwnd, WM_NCDESTROY, 0, 0);

    if ((record = desktop->Windows().Find(hwnd)) && record->native)
        desktop->Native().DestroyNative(hwnd);
    // The record is dropped from the desktop's state and erased last, so handlers of the messages
    // above could still query the window.
    desktop->ForgetWindow(hwnd);
    desktop->Erase(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    Desktop* desktop = Desktop::Current();
    // Unlike most calls here, this check does not require the UI thread.
    return desktop && desktop->Windows().Contains(hwnd);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null procedure yields 0 without a call.
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Desktop* desktop = Desktop::Current();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    if (!record)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        // TRUE lets creation go on; a procedure that wants to cancel it must return FALSE itself
        // instead of forwarding.
        return TRUE;
    case WM_CLOSE:
        // The default close destroys the window; a procedure that handles WM_CLOSE without
        // forwarding keeps the window alive.
        DestroyWindow(hwnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // Going through BeginPaint and EndPaint lets a window that draws nothing still complete
        // the paint cycle.
        if (BeginPaint(hwnd, &paint))
            EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_SETTEXT:
        record->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // The new text is pushed to the native window, so a procedure that swallows WM_SETTEXT
        // leaves both the record and the native title unchanged.
        desktop->SyncNative(hwnd);
        return TRUE;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(record->text.size());
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // wParam is the buffer size including the terminator: text "Hello" with wParam 4 copies
        // "Hel", writes the NUL at index 3 and returns 3.
        const size_t length = std::min<size_t>(record->text.size(), wParam - 1);
        record->text.copy(buffer, length);
        buffer[length] = '\0';
        return static_cast<LRESULT>(length);
    }
    case WM_NCHITTEST:
        // Every point is reported as client area, so the default gives no caption, border or
        // close-button hit.
        return HTCLIENT;
    case WM_NCLBUTTONDOWN:
        if (wParam == static_cast<WPARAM>(HTCAPTION))
            desktop->BeginMoveDrag(hwnd);
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 on a top-level window becomes SC_CLOSE, then WM_CLOSE, and by default
        // DestroyWindow; children ignore it.
        if (wParam == VK_F4 && !(record->style & WS_CHILD))
            desktop->Send(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of wParam are masked off, so only the command part selects the case;
        // unknown commands do nothing.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            desktop->Send(hwnd, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            break;
        }
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!position)
            return 0;
        // WM_MOVE and WM_SIZE are sent only for what changed; SetWindowPos adds SWP_NOMOVE and
        // SWP_NOSIZE itself when the rectangle did not move or resize.
        if (!(position->flags & SWP_NOMOVE))
            desktop->Send(hwnd, WM_MOVE, 0, MAKELPARAM(record->rect.left, record->rect.top));
        // Looked up again because the WM_MOVE handler may have destroyed the window.
        if ((record = desktop->Windows().Find(hwnd)) && !(position->flags & SWP_NOSIZE))
            desktop->Send(hwnd, WM_SIZE, SizeKind(record->style),
                MAKELPARAM(Width(record->rect), Height(record->rect)));
        return 0;
    }
    case WM_ACTIVATE:
        // Activation gives the keyboard focus to the window itself unless it is minimised; a
        // procedure that wants focus on a child must set it after forwarding.
        if (LOWORD(wParam) != WA_INACTIVE && !(record->style & WS_MINIMIZE))
            desktop->SetFocus(hwnd);
        return 0;
    default:
        return 0;
    }
}

intptr_t GetWindowLongPtr(HWND hwnd, int index)
{
    Desktop* desktop = Desktop::Current();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    if (!record)
        return 0;
    switch (index) {
    case GWL_STYLE:
        // Unknown handles and unknown indices both return 0, which cannot be told apart from a
        // stored 0.
        return record->style;
    case GWL_EXSTYLE:
        return record->exStyle;
    case GWLP_USERDATA:
        return record->userData;
    case GWLP_WNDPROC:
        return reinterpret_cast<intptr_t>(record->proc);
    case GWLP_ID:
        return record->id;
    default:
        return 0;
    }
}

intptr_t SetWindowLongPtr(HWND hwnd, int index, intptr_t value)
{
    Desktop* desktop = Desktop::Current();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    if (!record)
        return 0;
    // The previous value is read before the change and returned for every known index, even when
    // the change is ignored, as with a null procedure.
    const intptr_t previous = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWL_STYLE:
        // Whether the window is shown, minimised or a child is changed by the functions
        // made for it, not by rewriting the style.
        record->style = (static_cast<DWORD>(value) & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE | WS_CHILD))
            | (record->style & (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE | WS_CHILD));
        break;
    case GWL_EXSTYLE: {
        const bool wasLayered = record->exStyle & WS_EX_LAYERED;
        record->exStyle = static_cast<DWORD>(value);
        // Turning WS_EX_LAYERED on or off changes how the window is presented, so everything is
        // presented again before the native window is synced.
        if (wasLayered != bool(record->exStyle & WS_EX_LAYERED))
            desktop->PresentAll(hwnd);
        desktop->SyncNative(hwnd);
        break;
    }
    case GWLP_USERDATA:
        record->userData = value;
        break;
    case GWLP_WNDPROC:
        // A null procedure is refused, so the window always keeps a procedure to dispatch to.
        if (value)
            record->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_ID:
        record->id = value;
        break;
    default:
        // Unknown indices change nothing and return 0 instead of the previous value.
        return 0;
    }
    return previous;
}

HWND GetParent(HWND hwnd)
{
    Desktop* desktop = Desktop::Current();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    if (!record)
        return nullptr;
    // A child reports its parent, a top-level window its owner, which may be null.
    return (record->style & WS_CHILD) ? record->parent : record->owner;
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    Desktop* desktop = Desktop::Current();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    // Only GW_OWNER is answered, and only for top-level windows; every other relation gives null.
    if (!record || relation != GW_OWNER || (record->style & WS_CHILD))
        return nullptr;
    return record->owner;
}

std::vector<HWND> GetTopLevelWindows()
{
    Desktop* desktop = Desktop::Current();
    // Top-level windows in the desktop's stacking order.
    return desktop ? desktop->Windows().ZOrder() : std::vector<HWND> {};
}

HWND WindowFromPoint(POINT screenPoint)
{
    Desktop* desktop = Desktop::Current();
    // Passing null for the second argument of WindowAt puts no window out of the search.
    return desktop ? desktop->Windows().WindowAt(screenPoint, nullptr) : nullptr;
}

} // namespace Platform::Ui
