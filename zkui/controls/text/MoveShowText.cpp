/*
 * A title drawn centred, and only while the last pointer move that reached the control was inside
 * its rectangle.
 */
#include "zkui/controls/text/MoveShowText.h"

#include "zkui/core/ControlNotify.h"
#include "zkui/render/MRender.h"

namespace ZKUI {

MoveShowText::MoveShowText(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
}

const char* MoveShowText::GetClassNameW() const { return "ZKControl"; }

int MoveShowText::OnControlMouseMove(UINT, CPoint point)
{
    // A disabled or pressed control reports nothing and keeps its shown state.
    if (!m_enabled || m_pressed)
        return 0;
    const int inside = m_rect.PtInRect(point);
    SendMessageW(MCTL_HOVER, 0, inside);
    // Every move sends MCTL_HOVER, but only a change of inside repaints, and without a new cache.
    if (inside != m_inside) {
        m_inside = inside;
        OnControlUpdate(m_rect, FALSE, this);
    }
    return inside;
}

void MoveShowText::DrawControl(HDC& dc, CRect)
{
    if (m_inside)
        MRender::DrawTextW(dc, m_rect, m_title, m_textColor, GetDrawFont(), AlignCenter, VAlignCenter, false);
}

} // namespace ZKUI
