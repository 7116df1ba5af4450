/*
 * Paints a panel background through MControl's one-state cache, so the fill is rendered once and
 * only blitted until the cache is invalidated; each setter asks for a repaint that invalidates it.
 */
#include "zkui/controls/base/CArea.h"

#include "zkui/render/MRender.h"

namespace ZKUI {
namespace {

// Turns a transparency percentage into alpha: 0 gives 255, 80 gives 255 - 20400/100 = 51, 100
// gives 0.
uint8_t AlphaFor(int transparentPercent) { return static_cast<uint8_t>(255 - transparentPercent * 255 / 100); }

} // namespace

CArea::CArea(MObject* parent, UINT id, CRect rect, BOOL visible) : MControl(parent, id, rect, visible, TRUE) {}

const char* CArea::GetClassNameW() const { return "ZKControl"; }

void CArea::DrawControl(HDC& dc, CRect)
{
    DrawCachedStates(dc, 1, 0, [this](HDC cache, int, CRect slot) {
        // Any non-zero percentage selects the gradient, and that branch never draws the frame.
        if (m_topPercent || m_bottomPercent) {
            MRender::DrawGradient(cache, slot, ArgbFromColorRef(m_fill, AlphaFor(m_topPercent)),
                ArgbFromColorRef(m_fill, AlphaFor(m_bottomPercent)), m_vertical);
            return;
        }
        MRender::DrawColor(cache, slot, ArgbFromColorRef(m_fill, 254));
        if (m_frame)
            MRender::DrawRectangle(cache, slot, m_frameColor);
    });
}

void CArea::SetTransparent(int topPercent, int bottomPercent, COLORREF colour)
{
    m_topPercent = topPercent;
    m_bottomPercent = bottomPercent;
    m_fill = colour;
    UpdateControl(TRUE);
}

void CArea::SetFrame(BOOL on, ARGB colour)
{
    m_frame = on;
    m_frameColor = colour;
    UpdateControl(TRUE);
}

} // namespace ZKUI
