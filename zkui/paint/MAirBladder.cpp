/*
 * Shows a balloon tip beside a screen point. SetAirBladderMsg stores the text, point, type and
 * mode, then picks the arrow image for the type. Layout then sizes and places the window around
 * the point and stores where the bubble and arrow go in m_bubble and m_arrowRect. Show displays
 * the window without activating it, and a hide timer is started for every type except sticky. The
 * window is made on first use by EnsureWindow. Proc sends WM_PAINT to Paint, which draws from the
 * rectangles Layout left, and sends the hide timer to Show(false).
 */
#include "zkui/paint/MAirBladder.h"

#include "platform/ui/WindowSystem.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

constexpr const char* kClassName = "ZKUIAirBladder";
constexpr const char* kTitle = "AirBladder Window";
constexpr const char* kSelfProperty = "zkui.airbladder";
constexpr const char* kBackground = "img_tip_bk.png";
constexpr const char* kArrowLeft = "img_tip_arrow_left.png";
constexpr const char* kArrowRight = "img_tip_arrow_right.png";
constexpr const char* kArrowTop = "img_tip_arrow_top.png";
constexpr int kPadding = 10;
constexpr int kCorner = 8;
constexpr int kTextSize = 13;
constexpr ARGB kInfoText = 0xFFE6E6E6;
constexpr ARGB kWarningText = 0xFFFF5A5A;
constexpr ARGB kFallbackFill = 0xFF1F2129;
// The arrow overlaps the bubble's hairline so that the two read as one shape.
constexpr int kArrowOverlap = 1;

TextFont BalloonFont() { return DrawnPopupFont(kTextSize); }

} // namespace

MAirBladder::MAirBladder(HWND owner, PaintManager& skins)
    : m_owner(owner), m_skins(skins), m_window(kClassName, kSelfProperty, Proc)
{
}

MAirBladder::~MAirBladder() = default;

bool MAirBladder::EnsureWindow()
{
    if (m_window.IsLive())
        return true;
    // The window is topmost, a tool window, never activated and layered, and it is owned by
    // m_owner. The background image is looked up each time the window is made, and only after it
    // is made.
    if (!m_window.Ensure(this, Ui::WS_EX_TOPMOST | Ui::WS_EX_TOOLWINDOW | Ui::WS_EX_NOACTIVATE | Ui::WS_EX_LAYERED,
            kTitle, m_owner))
        return false;
    m_background = m_skins.AddImgResInfo(kBackground, 1);
    return true;
}

void MAirBladder::SetAirBladderMsg(const std::string& text, POINT point, AIRBLADDER_TYPE type, AIRBLADDER_MODE mode)
{
    // m_set stops a first call that matches the default fields, such as an empty text at (-1, -1),
    // from being skipped.
    if (m_set && text == m_text && point.x == m_point.x && point.y == m_point.y && type == m_type && mode == m_mode)
        return;
    if (!EnsureWindow())
        return;
    m_set = true;
    m_text = text;
    m_point = point;
    m_type = type;
    m_mode = mode;
    // The top arrow covers every type not named here: AirBladderArrowTop and AirBladderSticky.
    switch (type) {
    case AirBladderArrowLeft:
        m_arrow = m_skins.AddImgResInfo(kArrowLeft, 1);
        break;
    case AirBladderArrowRight:
        m_arrow = m_skins.AddImgResInfo(kArrowRight, 1);
        break;
    case AirBladderNoArrow:
        m_arrow = nullptr;
        break;
    default:
        m_arrow = m_skins.AddImgResInfo(kArrowTop, 1);
        break;
    }
    Layout();
    Show(true);
    // A sticky balloon stays until Show(false). Any other balloon hides when kHideTimer fires
    // after kHideAfterMs.
    if (type == AirBladderSticky)
        Ui::KillTimer(m_window.Handle(), kHideTimer);
    else
        Ui::SetTimer(m_window.Handle(), kHideTimer, kHideAfterMs, nullptr);
}

// Returns a zero size when there is no arrow image or its frame width is not positive, so the
// arrow then adds only the overlap term to the layout.
CSize MAirBladder::ArrowSize() const
{
    if (!m_arrow || m_arrow->frameWidth <= 0)
        return {};
    return { m_arrow->frameWidth, m_arrow->frameHeight };
}

void MAirBladder::Layout()
{
    // Example: text 100x30 gives a 120x50 bubble. A left arrow of 8x16 makes the window 127 wide,
    // puts the bubble at (7,0,127,50) and the arrow at (0,17,8,33), and moves the window up 25, so
    // the arrow's middle sits on the point.
    const CSize text = MRender::GetTextBounds(BalloonFont(), m_text, kMaxTextWidth);
    const CSize bubble(text.cx + 2 * kPadding, text.cy + 2 * kPadding);
    const CSize arrow = ArrowSize();
    CPoint topLeft(m_point.x, m_point.y);
    CSize window = bubble;
    m_arrowRect = CRect();
    switch (m_type) {
    case AirBladderArrowLeft:
        window.cx += arrow.cx - kArrowOverlap;
        m_bubble = CRect(arrow.cx - kArrowOverlap, 0, window.cx, bubble.cy);
        m_arrowRect = CRect(0, (bubble.cy - arrow.cy) / 2, arrow.cx, (bubble.cy - arrow.cy) / 2 + arrow.cy);
        topLeft.y -= bubble.cy / 2;
        break;
    case AirBladderArrowRight:
        window.cx += arrow.cx - kArrowOverlap;
        m_bubble = CRect(0, 0, bubble.cx, bubble.cy);
        m_arrowRect = CRect(bubble.cx - kArrowOverlap, (bubble.cy - arrow.cy) / 2, window.cx,
            (bubble.cy - arrow.cy) / 2 + arrow.cy);
        // The window's right edge, where the arrow is, lands on the point's x.
        topLeft.x -= window.cx;
        topLeft.y -= bubble.cy / 2;
        break;
    // With no arrow, the window's top-left corner is the point itself.
    case AirBladderNoArrow:
        m_bubble = CRect(0, 0, bubble.cx, bubble.cy);
        break;
    default:
        window.cy += arrow.cy - kArrowOverlap;
        m_bubble = CRect(0, arrow.cy - kArrowOverlap, bubble.cx, window.cy);
        m_arrowRect = CRect((bubble.cx - arrow.cx) / 2, 0, (bubble.cx - arrow.cx) / 2 + arrow.cx, arrow.cy);
        // The window is centred on the point's x, and its top, where the arrow is, sits at the
        // point's y.
        topLeft.x -= window.cx / 2;
        break;
    }
    Ui::SetWindowPos(m_window.Handle(), nullptr, topLeft.x, topLeft.y, window.cx, window.cy,
        Ui::SWP_NOACTIVATE | Ui::SWP_NOZORDER);
    // The rectangles changed, so the whole window is marked for Paint. It is not erased, because
    // Paint clears every pixel itself.
    Ui::InvalidateRect(m_window.Handle(), nullptr, FALSE);
}

void MAirBladder::Show(bool show)
{
    if (!m_window.IsLive())
        return;
    // Hiding also kills the hide timer, so it cannot fire on a balloon that is already hidden.
    if (!show)
        Ui::KillTimer(m_window.Handle(), kHideTimer);
    Ui::ShowWindow(m_window.Handle(), show ? Ui::SW_SHOWNOACTIVATE : Ui::SW_HIDE);
}

bool MAirBladder::IsShown() const { return m_window.IsLive() && Ui::IsWindowVisible(m_window.Handle()); }

void MAirBladder::Paint()
{
    const DrawnPopupPaint paint(m_window.Handle());
    if (!paint)
        return;
    HDC dc = paint.Dc();
    // Every pixel is set to zero ARGB first, so the parts of the layered window outside the
    // rounded bubble and the arrow stay empty.
    MRender::ReplaceRect(dc, paint.Client(), 0);
    // The skin background is stretched over the bubble with kCorner-wide corners. Without it, a
    // plain rounded rectangle is drawn.
    if (m_background && m_background->image)
        MRender::DrawImageFrame(dc, m_background->image, m_bubble, 0, 0, m_background->frameWidth,
            m_background->frameHeight, kCorner);
    else
        MRender::DrawRoundRectange(dc, m_bubble.left, m_bubble.top, m_bubble.Width(), m_bubble.Height(), kCorner,
            kFallbackFill, 0, true, kFallbackFill);
    // An empty arrow rectangle, as in the no-arrow layout, skips the arrow.
    if (m_arrow && m_arrow->image && !m_arrowRect.IsRectEmpty())
        MRender::DrawImage(dc, m_arrow->image, m_arrowRect, 0, 0, m_arrow->frameWidth, m_arrow->frameHeight);
    // The inset is the same padding that Layout added around the measured text, so the text gets
    // the bounds it was measured in.
    CRect text(m_bubble);
    text.DeflateRect(kPadding, kPadding);
    MRender::DrawTextW(dc, text, m_text, m_mode == AirBladderWarning ? kWarningText : kInfoText, BalloonFont(),
        AlignLeft, VAlignTop);
}

// Messages that arrive before DrawnPopup attaches the object, or after it is gone, fall through to
// DefWindowProc.
LRESULT MAirBladder::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<MAirBladder*>(DrawnPopup::Self(hwnd, kSelfProperty));
    if (self && msg == Ui::WM_PAINT) {
        self->Paint();
        return 0;
    }
    if (self && msg == Ui::WM_TIMER && wParam == kHideTimer) {
        self->Show(false);
        return 0;
    }
    // Forget makes m_window drop the dying handle, so IsLive and Handle no longer report it.
    if (msg == Ui::WM_NCDESTROY && self)
        self->m_window.Forget();
    return Ui::DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace ZKUI
