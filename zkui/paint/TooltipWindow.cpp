#include "zkui/paint/TooltipWindow.h"

#include "platform/ui/WindowSystem.h"
#include "zkui/core/Manager.h"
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

TextFont TipFont()
{
    const std::string face = Manager::GetFontName();
    return { face.empty() ? "Sans" : face, kTextSize, FontStyleRegular };
}

} // namespace

TooltipWindow::~TooltipWindow()
{
    if (m_hwnd && Ui::IsWindow(m_hwnd))
        Ui::DestroyWindow(m_hwnd);
}

bool TooltipWindow::EnsureWindow()
{
    if (m_hwnd && Ui::IsWindow(m_hwnd))
        return true;
    Ui::WindowClass existing;
    if (!Ui::GetClassInfo(kClassName, &existing))
        Ui::RegisterClass({ kClassName, Proc, 0, Ui::CursorShape::Arrow });
    m_hwnd = Ui::CreateWindowEx(Ui::WS_EX_TOPMOST | Ui::WS_EX_TOOLWINDOW | Ui::WS_EX_NOACTIVATE, kClassName, "",
        Ui::WS_POPUP, 0, 0, 1, 1, m_owner, 0, nullptr, nullptr);
    if (!m_hwnd)
        return false;
    Ui::SetProp(m_hwnd, kSelfProperty, reinterpret_cast<intptr_t>(this));
    return true;
}

void TooltipWindow::Activate(const std::string& text)
{
    if (text.empty()) {
        Deactivate();
        return;
    }
    if (!EnsureWindow())
        return;
    m_text = text;
    Ui::SetTimer(m_hwnd, kShowTimer, kShowDelayMs, nullptr);
}

void TooltipWindow::Deactivate()
{
    m_text.clear();
    if (!m_hwnd || !Ui::IsWindow(m_hwnd))
        return;
    Ui::KillTimer(m_hwnd, kShowTimer);
    Ui::ShowWindow(m_hwnd, Ui::SW_HIDE);
}

void TooltipWindow::ShowAtPointer()
{
    Ui::KillTimer(m_hwnd, kShowTimer);
    if (m_text.empty())
        return;
    const CSize text = MRender::GetTextBounds(TipFont(), m_text, kMaxWidth - 2 * kPadding);
    POINT pointer;
    Ui::GetCursorPos(&pointer);
    Ui::SetWindowPos(m_hwnd, nullptr, pointer.x, pointer.y + kPointerOffset, text.cx + 2 * kPadding,
        text.cy + 2 * kPadding, Ui::SWP_NOACTIVATE | Ui::SWP_NOZORDER);
    Ui::ShowWindow(m_hwnd, Ui::SW_SHOWNOACTIVATE);
    Ui::InvalidateRect(m_hwnd, nullptr, FALSE);
}

void TooltipWindow::Paint()
{
    Ui::PAINTSTRUCT paint;
    if (!Ui::BeginPaint(m_hwnd, &paint))
        return;
    RECT client;
    Ui::GetClientRect(m_hwnd, &client);
    const Image surface = MRender::WrapSurface(paint.surface);
    HDC dc = MRender::CreateDC(surface);
    MRender::FillSolidRect(dc, client, kBackground);
    MRender::DrawRectangle(dc, client, kBorder);
    CRect textRect(client);
    textRect.DeflateRect(kPadding, kPadding);
    MRender::DrawTextW(dc, textRect, m_text, kText, TipFont(), AlignLeft, VAlignTop);
    MRender::FreeDC(dc);
    Ui::EndPaint(m_hwnd, &paint);
}

LRESULT TooltipWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<TooltipWindow*>(Ui::GetProp(hwnd, kSelfProperty));
    if (self && msg == Ui::WM_PAINT) {
        self->Paint();
        return 0;
    }
    if (self && msg == Ui::WM_TIMER && wParam == kShowTimer) {
        self->ShowAtPointer();
        return 0;
    }
    if (msg == Ui::WM_NCDESTROY && self)
        self->m_hwnd = nullptr;
    return Ui::DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace ZKUI
