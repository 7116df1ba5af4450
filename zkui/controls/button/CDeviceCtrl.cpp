/*
 * Draws a device tile: a back colour, the skin's first frame centred on it, and a shade while
 * pressed. Presses become MCTL_PRESSED and clicks MCTL_CLICKED, and a press is only accepted while
 * the status is nonzero. The control keeps its own state, 0 or kPressedState.
 */
#include "zkui/controls/button/CDeviceCtrl.h"

#include "zkui/core/ControlNotify.h"
#include "zkui/render/MRender.h"

namespace ZKUI {

namespace {
constexpr int kPressedState = 2;
constexpr ARGB kPressedShade = 0x40000000;
} // namespace

CDeviceCtrl::CDeviceCtrl(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
    m_imageCount = 1;
}

const char* CDeviceCtrl::GetClassNameW() const { return "ZKControl"; }

void CDeviceCtrl::SetBackColor(COLORREF colour)
{
    m_back = colour;
    RepaintWithNewCache();
}

void CDeviceCtrl::SetState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    // A state change repaints without invalidating the cache.
    if (m_visible)
        OnControlUpdate(m_rect, FALSE, this);
}

int CDeviceCtrl::OnControlLButtonDown(UINT, CPoint point)
{
    if (!m_enabled || m_status == 0 || !m_rect.PtInRect(point))
        return 0;
    m_down = true;
    SetState(kPressedState);
    SendMessageW(MCTL_PRESSED, 0, 0);
    return 1;
}

int CDeviceCtrl::OnControlLButtonUp(UINT, CPoint point)
{
    // The release always clears the press; a click also needs the press to have started here, a
    // nonzero status and the point still inside.
    const bool pressedHere = m_down;
    m_down = false;
    SetState(0);
    if (!pressedHere || m_status == 0 || !m_rect.PtInRect(point))
        return 0;
    SendMessageW(MCTL_CLICKED, 0, 0);
    return 1;
}

void CDeviceCtrl::DrawControl(HDC& dc, CRect)
{
    MRender::FillSolidRect(dc, m_rect, m_back);
    if (m_image && m_image->image) {
        const CPoint at = MRender::GetOriginPoint(m_rect, m_frameWidth, m_frameHeight, AlignCenter, VAlignCenter);
        DrawImageFrame(dc, CRect(at.x, at.y, at.x + m_frameWidth, at.y + m_frameHeight), 0);
    }
    // The shade has alpha 0x40 and is drawn over both picture and back.
    if (m_state == kPressedState)
        MRender::DrawColor(dc, m_rect, kPressedShade);
}

} // namespace ZKUI
