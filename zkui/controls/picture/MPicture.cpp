/*
 * Draws one frame of the control's image in the chosen show mode: at natural size aligned in the
 * rect, tiled, stretched, as a nine-grid with one corner size or four border sizes, or as a chosen
 * source part stretched over the control. Each setter stores its value and repaints with a new
 * cache.
 */
#include "zkui/controls/picture/MPicture.h"

#include "zkui/render/MRender.h"

#include <algorithm>

namespace ZKUI {

MPicture::MPicture(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
    m_imageCount = 1;
}

const char* MPicture::GetClassNameW() const { return "ZKControl"; }

void MPicture::SetShowMode(int mode, int corner)
{
    // Out-of-range modes clamp to the nearest valid one, so 9 becomes CustomPart and -1 becomes
    // Natural, and the switch always finds a case.
    m_mode = std::clamp(mode, static_cast<int>(Natural), static_cast<int>(CustomPart));
    m_corner = corner;
    RepaintWithNewCache();
}

void MPicture::SetShowModeMID(int left, int top, int right, int bottom)
{
    m_borders = CRect(left, top, right, bottom);
    RepaintWithNewCache();
}

void MPicture::SetCustomRect(CRect source)
{
    m_custom = source;
    RepaintWithNewCache();
}

void MPicture::DrawTiles(HDC dc)
{
    const int w = m_frameWidth, h = m_frameHeight;
    MRender::ClipRect(dc, m_rect);
    // Tiles start at the top-left corner; the last row and column may overhang the rect, and the
    // clip cuts them off.
    for (int y = m_rect.top; y < m_rect.bottom; y += h)
        for (int x = m_rect.left; x < m_rect.right; x += w)
            MRender::DrawImage(dc, m_image->image, CRect(x, y, x + w, y + h), 0, 0, w, h);
    MRender::RestoreClip(dc);
}

void MPicture::DrawControl(HDC& dc, CRect)
{
    // A frame size of zero or less would keep DrawTiles' steps from advancing, so drawing stops
    // here.
    if (!m_image || !m_image->image || m_frameWidth <= 0 || m_frameHeight <= 0)
        return;
    const Image& image = m_image->image;
    const int w = m_frameWidth, h = m_frameHeight;
    switch (m_mode) {
    case Natural: {
        const CPoint at = MRender::GetOriginPoint(m_rect, w, h, m_align, m_vAlign);
        MRender::ClipRect(dc, m_rect);
        MRender::DrawImage(dc, image, CRect(at.x, at.y, at.x + w, at.y + h), 0, 0, w, h);
        MRender::RestoreClip(dc);
        break;
    }
    case Tiled:
        DrawTiles(dc);
        break;
    case Stretched:
        MRender::DrawImage(dc, image, m_rect, 0, 0, w, h);
        break;
    case NineGrid:
        MRender::DrawImageFrame(dc, image, m_rect, 0, 0, w, h, m_corner);
        break;
    case NineGridBorders:
        MRender::DrawImageFrameMID(dc, image, m_rect, 0, 0, w, h, m_borders.left, m_borders.top, m_borders.right,
            m_borders.bottom);
        break;
    case CustomPart:
        if (!m_custom.IsRectEmpty())
            MRender::DrawImage(dc, image, m_rect, m_custom.left, m_custom.top, m_custom.Width(), m_custom.Height());
        break;
    }
}

} // namespace ZKUI
