/*
 * Runs the frameless skinned dialog. OnWindowMessage first hands each known message to a virtual
 * hook and ignores the hook's result. It then answers background erasing and the close request
 * itself, and offers everything else to the paint manager and finally to the previous window
 * procedure. The paint manager owns the controls, overlay, shadow and timers, and most members
 * forward to it. Closing goes through a posted UM_CLOSEREQUEST that becomes a posted WM_CLOSE
 * carrying the dialog result, and size changes reapply layering, lay out the controls through
 * UISize and repaint.
 */
#include "zkui/core/MDialog.h"

#include "platform/ui/WindowSystem.h"
#include "zkui/paint/MShadow.h"

namespace Ui = Platform::Ui;
using namespace Platform::Ui;

namespace ZKUI {
namespace {

// Caption, system menu and sizing frame come out of the style; what a frameless
// skinned window keeps is clipping and the low bit the framework always sets.
constexpr DWORD kFramelessMask = 0xFF3BFFFF;
constexpr DWORD kFramelessBits = WS_CLIPCHILDREN | WS_CLIPSIBLINGS | 0x8;
constexpr COLORREF kNoColorKey = 0xFFFFFF;
constexpr int kMessageWidth = 200;

// GET_X_LPARAM and GET_Y_LPARAM read signed 16-bit halves, so points left of or above the client
// come out negative.
CPoint PointOf(LPARAM lParam) { return { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) }; }

} // namespace

MDialog::MDialog() = default;

MDialog::~MDialog() = default;

LRESULT MDialog::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // wParam serves as the button flags for mouse messages, as the key for WM_KEYDOWN and as the
    // timer id for WM_TIMER.
    const UINT flags = static_cast<UINT>(wParam);
    switch (msg) {
    case WM_CREATE:
        OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam));
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_SIZE:
        // The new client width is the low word of lParam and the height is the high word.
        OnSize(flags, LOWORD(static_cast<uintptr_t>(lParam)), HIWORD(static_cast<uintptr_t>(lParam)));
        break;
    case WM_PAINT:
        OnPaint();
        break;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_NCACTIVATE:
        OnNcActivate(static_cast<BOOL>(wParam));
        break;
    case WM_KEYDOWN:
        // The hook gets the key as vk, a repeat count of 1 and no flags.
        OnKeyDown(flags, 1, 0);
        break;
    case WM_TIMER:
        OnTimer(flags);
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(flags, PointOf(lParam));
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, PointOf(lParam));
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, PointOf(lParam));
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, PointOf(lParam));
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, PointOf(lParam));
        break;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, PointOf(lParam));
        break;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(flags, PointOf(lParam));
        break;
    case WM_MOUSEHOVER:
        OnMouseHover(wParam, lParam);
        break;
    case WM_MOUSELEAVE:
        OnMouseLeave(wParam, lParam);
        break;
    default:
        break;
    }
    if (msg == WM_ERASEBKGND)
        return 1; // the whole client is painted, so the background is never erased
    // The close request is answered here and never reaches the paint manager or the previous
    // procedure.
    if (msg == UM_CLOSEREQUEST)
        return OnUserCloseWindow(wParam, lParam);
    // A zero from the paint manager means unhandled, so the message goes on to the previous window
    // procedure.
    if (const LRESULT handled = m_paintManager.OnWindowMessage(msg, wParam, lParam))
        return handled;
    return Ui::CallWindowProc(m_previousProc, m_hWnd, msg, wParam, lParam);
}

int MDialog::PreTranslateMessage(MSG* msg) { return m_paintManager.PreTranslateMessage(msg); }

int MDialog::OnInitDialog()
{
    if (!IsLive())
        return 1;
    // Initialised before InitUI, whose CreateControl and CreateArea calls go through the paint
    // manager.
    m_paintManager.Init(m_hWnd, this);
    // The client rectangle is cached for InitUI and for GetLastClientRect.
    GetClientRect(&m_clientRect);
    InitUI(m_clientRect);
    return 1;
}

void MDialog::OnDestroyMessage(HWND)
{
    // Normally released already by the manager's own WM_NCDESTROY; this runs only when
    // that did not happen.
    m_paintManager.DestroyData();
    PostNcDestroy();
}

void MDialog::OnMinimize() { ShowWindow(SW_MINIMIZE); }

// Toggles: a zoomed window is restored, and any other is maximised.
void MDialog::OnMaximize() { ShowWindow(IsLive() && Ui::IsZoomed(m_hWnd) ? SW_RESTORE : SW_MAXIMIZE); }

void MDialog::InitUI(CRect) {}

void MDialog::UISize(CRect) {}

LRESULT MDialog::OnMessage(UINT, UINT, WPARAM, LPARAM) { return 0; }

LRESULT MDialog::OnUserCloseWindow(WPARAM result, LPARAM lParam)
{
    // Posted rather than handled at once, so the close runs after the current message returns;
    // wParam carries IDOK, IDCANCEL, IDYES or IDNO from the Do methods.
    PostMessageW(WM_CLOSE, result, lParam);
    return 1;
}

LRESULT MDialog::OnCreate(CREATESTRUCT*)
{
    if (IsLive())
        Ui::SetWindowLongPtr(m_hWnd, GWL_STYLE, (GetStyle() & kFramelessMask) | kFramelessBits);
    return 0;
}

LRESULT MDialog::OnSize(UINT, int, int)
{
    if (!IsLive())
        return 0;
    // A minimised window keeps its layering untouched.
    if (!Ui::IsIconic(m_hWnd))
        SetupBackTranslucent();
    GetClientRect(&m_clientRect);
    // A client 1 pixel or less in either direction skips the layout, so UISize only sees usable
    // sizes; the invalidation still happens.
    if (m_clientRect.Width() > 1 && m_clientRect.Height() > 1)
        UISize(m_clientRect);
    // Invalidated without erasing, matching the WM_ERASEBKGND answer in OnWindowMessage.
    InvalidateRect(m_clientRect, FALSE);
    return 0;
}

LRESULT MDialog::OnMouseMove(UINT, CPoint) { return 0; }
LRESULT MDialog::OnMouseLeave(WPARAM, LPARAM) { return 0; }
LRESULT MDialog::OnMouseHover(WPARAM, LPARAM) { return 0; }
LRESULT MDialog::OnMouseWheel(UINT, short, CPoint) { return 0; }
LRESULT MDialog::OnLButtonDown(UINT, CPoint) { return 0; }
LRESULT MDialog::OnLButtonUp(UINT, CPoint) { return 0; }
LRESULT MDialog::OnLButtonDblClk(UINT, CPoint) { return 0; }
LRESULT MDialog::OnRButtonDown(UINT, CPoint) { return 0; }
LRESULT MDialog::OnRButtonUp(UINT, CPoint) { return 0; }
LRESULT MDialog::OnRButtonDblClk(UINT, CPoint) { return 0; }
LRESULT MDialog::OnKeyDown(UINT, UINT, UINT) { return 0; }
LRESULT MDialog::OnNcHitTest(CPoint) { return 0; }
LRESULT MDialog::OnGetMinMaxInfo(MINMAXINFO*) { return 0; }
LRESULT MDialog::OnNcActivate(BOOL) { return 0; }
LRESULT MDialog::OnWindowPosChanging(WINDOWPOS*) { return 1; }
LRESULT MDialog::OnWindowPosChanged(WINDOWPOS*) { return 1; }
LRESULT MDialog::OnPaint() { return 0; }
void MDialog::OnTimer(UINT) {}
LRESULT MDialog::OnClose() { return 1; }
LRESULT MDialog::OnDestroy() { return 0; }
LRESULT MDialog::PostNcDestroy() { return 0; }

const char* MDialog::GetClassNameW() const { return "MDialog"; }

LRESULT MDialog::OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam)
{
    return OnMessage(id, code, wParam, lParam);
}

LRESULT MDialog::OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control)
{
    return m_paintManager.OnControlUpdate(rect, invalidateCache, control);
}

LRESULT MDialog::OnControlPartsUpdate(std::span<CRect> parts, MControl* control)
{
    return m_paintManager.OnControlPartsUpdate(parts, control);
}

// Posted, so the caller's notification handler finishes before the close begins.
void MDialog::PostCloseRequest(UINT result) { PostMessageW(UM_CLOSEREQUEST, result, 0); }

void MDialog::DoOK() { PostCloseRequest(IDOK); }
void MDialog::DoCancel() { PostCloseRequest(IDCANCEL); }
// Closing gives the same result as cancelling.
void MDialog::DoClose() { PostCloseRequest(IDCANCEL); }
void MDialog::DoYes() { PostCloseRequest(IDYES); }
void MDialog::DoNo() { PostCloseRequest(IDNO); }

MControl* MDialog::CreateControl(const std::string& className, UINT id, CRect rect, const std::string& title, int a, int b)
{
    return m_paintManager.CreateControl(this, className, id, rect, title, a, b);
}

MControl* MDialog::CreateArea(const std::string& className, UINT id, CRect rect, const std::string& title, int a, int b)
{
    return m_paintManager.CreateArea(this, className, id, rect, title, a, b);
}

void MDialog::SetMessage(const std::string& text, CRect rect, int level)
{
    if (rect.IsRectNull() || rect.IsRectEmpty()) {
        const CRect client = m_paintManager.GetClientRect();
        // For an 800 by 600 client at the origin, left is 300 and the box is (300, 540, 500, 598)
        // before the offset.
        const int left = client.left + (client.Width() - kMessageWidth) / 2;
        rect = CRect(left, client.bottom - 60, left + kMessageWidth, client.bottom - 2);
        rect.OffsetRect(0, m_messageOffset);
    }
    m_paintManager.SetMessage(text, rect, level);
}

void MDialog::SetProgress(int percent, const std::string& text, CRect rect)
{
    m_paintManager.SetProgress(percent, text, rect);
}

// Returns 1 when the manager produced a shadow, else 0.
int MDialog::CreateShadow(BOOL show, bool reRegister) { return m_paintManager.CreateShadow(show, reRegister) != nullptr; }

int MDialog::SetShadowShow(BOOL show)
{
    // Reports 1 whatever Show does.
    m_paintManager.Shadow().Show(show);
    return 1;
}

int MDialog::SetSize(int size)
{
    return m_paintManager.Shadow().SetSize(size);
}

int MDialog::SetSharpness(UINT sharpness)
{
    return m_paintManager.Shadow().SetSharpness(sharpness);
}

int MDialog::SetDarkness(UINT darkness)
{
    return m_paintManager.Shadow().SetDarkness(darkness);
}

int MDialog::SetPosition(int dx, int dy)
{
    return m_paintManager.Shadow().SetPosition(dx, dy);
}

int MDialog::SetShadowColor(COLORREF colour)
{
    return m_paintManager.Shadow().SetColor(colour);
}

int MDialog::SetShadowImage(const std::string& file, CRect corners)
{
    return m_paintManager.Shadow().SetImage(file, corners);
}

UINT MDialog::SetMTimer(UINT ms) { return m_paintManager.SetMTimer(ms); }

void MDialog::KillMTimer(UINT id) { m_paintManager.KillMTimer(id); }

void MDialog::SetupBackTranslucent()
{
    if (!IsLive())
        return;
    // Alpha wins: with alpha 200 and a colour key set, only LWA_ALPHA is applied.
    if (m_windowAlpha != 255) {
        ModifyExStyle(0, WS_EX_LAYERED);
        Ui::SetLayeredWindowAttributes(m_hWnd, 0, m_windowAlpha, LWA_ALPHA);
    } else if (m_colorKey != kNoColorKey) {
        ModifyExStyle(0, WS_EX_LAYERED);
        Ui::SetLayeredWindowAttributes(m_hWnd, m_colorKey, 0, LWA_COLORKEY);
    }
}

void MDialog::SetupRegion(BOOL) {}

} // namespace ZKUI
