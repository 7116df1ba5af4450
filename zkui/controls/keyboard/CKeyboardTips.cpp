/*
 * Shows a key's tip in its own layered, top-most window that never takes activation. CreateFor
 * makes the window once and loads the skin background. SetAirBladderMsg stores the texts and
 * places the window above a screen point, and the WM_PAINT handler redraws the background, the
 * title and the text from what is stored.
 */
#include "zkui/controls/keyboard/CKeyboardTips.h"

#include "zkui/core/Manager.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

constexpr int kBackgroundCorner = 16;
constexpr int kTitleSize = 16;
constexpr int kTextSize = 12;
constexpr int kTextInset = 10;
constexpr int kTitleTop = 30;
constexpr int kTextTop = 50;
constexpr int kLineHeight = 20;

// Uses the manager's font face at the given size, or Arial when the manager names none.
TextFont TipFont(int size)
{
    const std::string face = Manager::GetFontName();
    return { face.empty() ? "Arial" : face, size, FontStyleRegular };
}

} // namespace

const char* CKeyboardTips::GetWindowClassName() const { return "CKeyboardTips"; }

bool CKeyboardTips::CreateFor(HWND owner)
{
    // A window that already exists is kept, so callers may call this before every show.
    if (GetSafeHwnd())
        return true;
    // Hidden until a key gives it something to say: shown empty it would flash a blank box.
    Create(owner, kTitle, Ui::WS_POPUP, Ui::WS_EX_LAYERED | Ui::WS_EX_TOOLWINDOW | Ui::WS_EX_NOACTIVATE | Ui::WS_EX_TOPMOST,
        CRect(0, 0, kWidth, kHeight));
    if (!GetSafeHwnd())
        return false;
    // The whole window is drawn at kWindowAlpha opacity; when m_background is empty, Paint draws
    // only the texts.
    Ui::SetLayeredWindowAttributes(GetSafeHwnd(), 0, kWindowAlpha, Ui::LWA_ALPHA);
    m_background = MRender::LoadImageFromFile(PaintManager::GetSkinFolder() + kBackground);
    return true;
}

void CKeyboardTips::SetAirBladderMsg(const std::string& title, const std::string& subtitle, const std::string& text,
    CPoint point)
{
    // Unchanged input returns before any move or repaint, so repeated moves over one key cost
    // nothing.
    if (title == m_title && subtitle == m_subtitle && text == m_text && point == m_point)
        return;
    m_title = title;
    m_subtitle = subtitle;
    m_text = text;
    m_point = point;
    // An empty title still replaces the stored texts, but the window stays where it was and is not
    // repainted.
    if (m_title.empty())
        return;
    // For 150 by 80 at point (500, 300), the window spans (425, 220) to (575, 300).
    MoveWindow(point.x - kWidth / 2, point.y - kHeight, kWidth, kHeight, TRUE);
    InvalidateRect(CRect(0, 0, kWidth, kHeight), FALSE);
}

LRESULT CKeyboardTips::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == Ui::WM_PAINT) {
        Paint();
        return 0;
    }
    return MWindow::OnWindowMessage(msg, wParam, lParam);
}

void CKeyboardTips::Paint()
{
    Ui::PAINTSTRUCT paint;
    if (!Ui::BeginPaint(GetSafeHwnd(), &paint))
        return;
    CRect client;
    GetClientRect(&client);
    const Image surface = MRender::WrapSurface(paint.surface);
    HDC dc = MRender::CreateDC(surface);
    // Each paint starts from a fill of the whole client, so the texts of an earlier message never
    // remain under new ones.
    MRender::ReplaceRect(dc, client, 0);
    if (m_background) {
        const CSize size = MRender::GetImageSize(m_background);
        const CRect back(client.left, client.top, client.right - 1, client.bottom - 1);
        MRender::DrawImageFrame(dc, m_background, back, 0, 0, size.cx, size.cy, kBackgroundCorner);
    }
    // With kWidth 150 the text boxes are 130 wide from x 10, the title in rows 30 to 50 and the
    // text in rows 50 to 70, both centred.
    const int width = client.Width() - 2 * kTextInset;
    MRender::DrawTextW(dc, CRect(kTextInset, kTitleTop, kTextInset + width, kTitleTop + kLineHeight), m_title,
        kTitleColour, TipFont(kTitleSize), AlignCenter, VAlignCenter, false);
    MRender::DrawTextW(dc, CRect(kTextInset, kTextTop, kTextInset + width, kTextTop + kLineHeight), m_text, kTextColour,
        TipFont(kTextSize), AlignCenter, VAlignCenter, false);
    MRender::FreeDC(dc);
    Ui::EndPaint(GetSafeHwnd(), &paint);
}

} // namespace ZKUI
