/*
 * Keeps a layered, click-through, never-activated pop-up just behind a parent window as its
 * shadow. Create registers the class once, makes the window and stores this as a window property
 * for Proc. Every setter checks its value, stores it and calls Update. Update hides the window or
 * moves it to ShadowRect, directly behind the parent in the z-order, and invalidates it. Paint
 * renders a fresh picture of the client size with Render and copies it out. The owner must pass
 * the parent's move, size and show messages to OnParentMessage.
 */
#include "zkui/paint/MShadow.h"

#include "platform/ui/WindowSystem.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <algorithm>
#include <cmath>

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

constexpr const char* kClassName = "ShadowWnd";
constexpr const char* kSelfProperty = "zkui.shadow";
// This is the bound, in pixels, for the size, the sharpness and both offsets.
constexpr int kLimit = 35;

// Both ends are inclusive.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

} // namespace

MShadow::~MShadow()
{
    // DestroyWindow leads to WM_NCDESTROY, where Proc also clears m_hwnd.
    if (m_hwnd && Ui::IsWindow(m_hwnd))
        Ui::DestroyWindow(m_hwnd);
}

bool MShadow::Create(HWND parent)
{
    // A second Create keeps the first parent and window.
    if (m_hwnd && Ui::IsWindow(m_hwnd))
        return true;
    Ui::WindowClass existing;
    if (!Ui::GetClassInfo(kClassName, &existing))
        Ui::RegisterClass({ kClassName, Proc, 0, Ui::CursorShape::Arrow });
    m_parent = parent;
    // The window starts 1x1. Update gives it its real rectangle.
    m_hwnd = Ui::CreateWindowEx(Ui::WS_EX_LAYERED | Ui::WS_EX_TRANSPARENT | Ui::WS_EX_NOACTIVATE | Ui::WS_EX_TOOLWINDOW,
        kClassName, "", Ui::WS_POPUP, 0, 0, 1, 1, parent, 0, nullptr, nullptr);
    if (!m_hwnd)
        return false;
    // Until this property is set, Proc finds no object and passes messages, including the creation
    // messages, to DefWindowProc.
    Ui::SetProp(m_hwnd, kSelfProperty, reinterpret_cast<intptr_t>(this));
    return true;
}

void MShadow::Show(bool show)
{
    // m_shown records only the request. Update also requires the parent to be visible.
    m_shown = show;
    Update();
}

int MShadow::SetSize(int size)
{
    // A negative size shrinks the shadow inside the parent's rectangle. A value outside -35..35
    // returns 0 and keeps the old size.
    if (!InRange(size, -kLimit, kLimit))
        return 0;
    m_size = size;
    Update();
    return 1;
}

int MShadow::SetSharpness(UINT sharpness)
{
    // The value is unsigned, so only the upper bound of 35 needs checking.
    if (sharpness > kLimit)
        return 0;
    m_sharpness = static_cast<int>(sharpness);
    Update();
    return 1;
}

int MShadow::SetDarkness(UINT darkness)
{
    // Darkness is the shadow's alpha, from 0 to 255.
    if (darkness > 255)
        return 0;
    m_darkness = static_cast<int>(darkness);
    Update();
    return 1;
}

int MShadow::SetPosition(int dx, int dy)
{
    if (!InRange(dx, -kLimit, kLimit) || !InRange(dy, -kLimit, kLimit))
        return 0;
    m_offset = { dx, dy };
    Update();
    return 1;
}

int MShadow::SetColor(COLORREF colour)
{
    m_colour = colour;
    Update();
    return 1;
}

int MShadow::SetImage(const std::string& file, CRect corners)
{
    // The path is the skin folder plus file. When loading fails, the previous image stays.
    Image image = MRender::LoadImageFromFile(PaintManager::GetSkinFolder() + file);
    if (!image)
        return 0;
    m_image = std::move(image);
    // The corners are replaced only when all four are non-negative. Otherwise the earlier corners
    // stay.
    if (corners.left >= 0 && corners.top >= 0 && corners.right >= 0 && corners.bottom >= 0)
        m_corners = corners;
    Update();
    return 1;
}

// Nothing happens before Create.
void MShadow::OnParentMessage(UINT msg, WPARAM wParam)
{
    if (!m_hwnd)
        return;
    switch (msg) {
    case Ui::WM_MOVE:
    case Ui::WM_SIZE:
    case Ui::WM_WINDOWPOSCHANGED:
        Update();
        break;
    case Ui::WM_SHOWWINDOW:
        // A non-zero wParam means the parent is being shown. The shadow follows only if Show(true)
        // was asked for.
        Ui::ShowWindow(m_hwnd, wParam && m_shown ? Ui::SW_SHOWNOACTIVATE : Ui::SW_HIDE);
        break;
    default:
        break;
    }
}

// Example: parent (100,100,300,200), offset (0,2) and size 6 give (94,96,306,208).
CRect MShadow::ShadowRect() const
{
    RECT parent {};
    Ui::GetWindowRect(m_parent, &parent);
    CRect rect(parent);
    rect.OffsetRect(m_offset.x, m_offset.y);
    rect.InflateRect(m_size, m_size);
    return rect;
}

Image MShadow::Render(CSize size) const
{
    Image picture = MRender::CreateARGB32Bitmap(size.cx, size.cy);
    HDC dc = MRender::CreateDC(picture);
    const CRect all(0, 0, size.cx, size.cy);
    // An image replaces the computed shadow entirely. It is stretched as a nine-grid with
    // m_corners.
    if (m_image) {
        const CSize imageSize = MRender::GetImageSize(m_image);
        MRender::DrawImageFrameMID(dc, m_image, all, 0, 0, imageSize.cx, imageSize.cy, m_corners.left, m_corners.top,
            m_corners.right, m_corners.bottom);
        MRender::FreeDC(dc);
        return picture;
    }
    // Full darkness over the window's own area, fading to nothing over the sharpness
    // at the edge: one ring of a constant alpha per pixel of distance.
    const int fade = std::max(1, std::min({ m_sharpness, size.cx / 2, size.cy / 2 }));
    // Each ring fills the whole rectangle inside it, and inner rings overwrite it, so one pixel of
    // each alpha stays. Example: sharpness 8 and darkness 96 give alphas 10 to 85, then 96 in the
    // core. The outer ring is never fully transparent.
    for (int ring = 0; ring < fade; ++ring) {
        const int alpha = m_darkness * (ring + 1) / (fade + 1);
        CRect band = all;
        band.DeflateRect(ring, ring);
        MRender::ReplaceRect(dc, band, ArgbFromColorRef(m_colour, static_cast<uint8_t>(alpha)));
    }
    CRect core = all;
    core.DeflateRect(fade, fade);
    MRender::ReplaceRect(dc, core, ArgbFromColorRef(m_colour, static_cast<uint8_t>(m_darkness)));
    MRender::FreeDC(dc);
    return picture;
}

void MShadow::Update()
{
    if (!m_hwnd || !Ui::IsWindow(m_hwnd))
        return;
    // A hidden parent hides the shadow even when Show(true) was asked for.
    if (!m_shown || !Ui::IsWindowVisible(m_parent)) {
        Ui::ShowWindow(m_hwnd, Ui::SW_HIDE);
        return;
    }
    const CRect rect = ShadowRect();
    // Right behind the parent in the z-order.
    Ui::SetWindowPos(m_hwnd, m_parent, rect.left, rect.top, rect.Width(), rect.Height(), Ui::SWP_NOACTIVATE);
    Ui::ShowWindow(m_hwnd, Ui::SW_SHOWNOACTIVATE);
    // The new size needs a new picture, so the window is invalidated. Paint draws every pixel, so
    // no erase is asked for.
    Ui::InvalidateRect(m_hwnd, nullptr, FALSE);
}

void MShadow::Paint()
{
    Ui::PAINTSTRUCT paint;
    // When BeginPaint fails, nothing is drawn.
    if (!Ui::BeginPaint(m_hwnd, &paint))
        return;
    RECT client;
    Ui::GetClientRect(m_hwnd, &client);
    const CRect rect(client);
    // The picture is rebuilt at each paint and is not cached.
    const Image picture = Render(rect.Size());
    HDC dc = MRender::CreateDC(MRender::WrapSurface(paint.surface));
    MRender::BitBlt(dc, rect, picture, 0, 0);
    MRender::FreeDC(dc);
    Ui::EndPaint(m_hwnd, &paint);
}

LRESULT MShadow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<MShadow*>(Ui::GetProp(hwnd, kSelfProperty));
    if (self && msg == Ui::WM_PAINT) {
        self->Paint();
        return 0;
    }
    // Clearing m_hwnd lets Update, OnParentMessage and the destructor see that the window is gone.
    if (self && msg == Ui::WM_NCDESTROY)
        self->m_hwnd = nullptr;
    return Ui::DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace ZKUI
