/*
 * Shows a control's tooltip under the pointer after a rest. Activate stores the text and starts a
 * 500 ms timer on the pop-up, which is made on first use. When that timer fires, Proc calls
 * ShowAtPointer. ShowAtPointer kills the timer, sizes the window to the measured text plus padding
 * and places it below the cursor. Deactivate clears the text, kills the timer and hides the
 * window. Paint fills the background, draws a border and writes the text.
 */
#include "zkui/paint/TooltipWindow.h"

#include "platform/ui/WindowSystem.h"
#include "zkui/render/MRender.h"

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

constexpr const char* kClassName = "ZKUITooltip";
constexpr const char* kSelfProperty = "zkui.tooltip";
constexpr UINT_PTR kShowTimer = 1;
constexpr int kPadding = 4;
constexpr int kTextSize = 12;
constexpr ARGB kText = 0xFF202020;
constexpr ARGB kBorder = 0xFF767676;
// Below the pointer, clear of the cursor image.
constexpr int kPointerOffset = 20;

TextFont TipFont() { return DrawnPopupFont(kTextSize); }

} // namespace

TooltipWindow::TooltipWindow(HWND owner) : m_owner(owner), m_window(kClassName, kSelfProperty, Proc) {}

bool TooltipWindow::EnsureWindow()
{
    // This window is topmost, a tool window and never activated. Unlike the balloon, it is not
    // layered.
    return m_window.Ensure(this, Ui::WS_EX_TOPMOST | Ui::WS_EX_TOOLWINDOW | Ui::WS_EX_NOACTIVATE, "", m_owner);
}

void TooltipWindow::Activate(const std::string& text)
{
    // Empty text means the same as Deactivate.
    if (text.empty()) {
        Deactivate();
        return;
    }
    if (!EnsureWindow())
        return;
    m_text = text;
    // The window is only shown when this timer fires, through ShowAtPointer.
    Ui::SetTimer(m_window.Handle(), kShowTimer, kShowDelayMs, nullptr);
}

void TooltipWindow::Deactivate()
{
    // The text is cleared even when no window has been made yet.
    m_text.clear();
    if (!m_window.IsLive())
        return;
    Ui::KillTimer(m_window.Handle(), kShowTimer);
    Ui::ShowWindow(m_window.Handle(), Ui::SW_HIDE);
}

void TooltipWindow::ShowAtPointer()
{
    const HWND hwnd = m_window.Handle();
    Ui::KillTimer(hwnd, kShowTimer);
    // With no text, the timer is stopped and the window is left as it is.
    if (m_text.empty())
        return;
    // The text is wrapped at 248 pixels, so with padding the window is at most 256 wide. Example:
    // text 120x16 gives a 128x24 window at (x, y + 20) of the cursor.
    const CSize text = MRender::GetTextBounds(TipFont(), m_text, kMaxWidth - 2 * kPadding);
    POINT pointer;
    Ui::GetCursorPos(&pointer);
    Ui::SetWindowPos(hwnd, nullptr, pointer.x, pointer.y + kPointerOffset, text.cx + 2 * kPadding,
        text.cy + 2 * kPadding, Ui::SWP_NOACTIVATE | Ui::SWP_NOZORDER);
    Ui::ShowWindow(hwnd, Ui::SW_SHOWNOACTIVATE);
    Ui::InvalidateRect(hwnd, nullptr, FALSE);
}

void TooltipWindow::Paint()
{
    const DrawnPopupPaint paint(m_window.Handle());
    if (!paint)
        return;
    HDC dc = paint.Dc();
    const CRect client = paint.Client();
    // The background is given as a COLORREF, while the border and text are ARGB.
    MRender::FillSolidRect(dc, client, kBackground);
    MRender::DrawRectangle(dc, client, kBorder);
    CRect textRect(client);
    textRect.DeflateRect(kPadding, kPadding);
    MRender::DrawTextW(dc, textRect, m_text, kText, TipFont(), AlignLeft, VAlignTop);
}

LRESULT TooltipWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages before the object is attached or after it is gone fall through to DefWindowProc.
    auto* self = static_cast<TooltipWindow*>(DrawnPopup::Self(hwnd, kSelfProperty));
    if (self && msg == Ui::WM_PAINT) {
        self->Paint();
        return 0;
    }
    if (self && msg == Ui::WM_TIMER && wParam == kShowTimer) {
        self->ShowAtPointer();
        return 0;
    }
    // Forget makes m_window drop the dying handle.
    if (msg == Ui::WM_NCDESTROY && self)
        self->m_window.Forget();
    return Ui::DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace ZKUI
