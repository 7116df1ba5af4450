#include "zkui/controls/base/MPanel.h"

#include "zkui/core/PaintManager.h"
#include "zkui/paint/ControlFactory.h"

namespace ZKUI {

MPanel::MPanel(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
}

const char* MPanel::GetClassNameW() const { return "MPanel"; }

LRESULT MPanel::OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam)
{
    return OnMessage(id, code, wParam, lParam);
}

LRESULT MPanel::OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam)
{
    return m_parent ? m_parent->OnBaseMessage(id, code, wParam, lParam) : 0;
}

LRESULT MPanel::OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control)
{
    rect.OffsetRect(-m_scrollOffset.x, -m_scrollOffset.y);
    return m_parent ? m_parent->OnControlUpdate(rect, invalidateCache, control) : 0;
}

LRESULT MPanel::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    for (MControl* child : GetControls())
        if (const LRESULT consumed = child->OnWindowMessage(msg, wParam, lParam))
            return consumed;
    return 0;
}

int MPanel::OnMousePointChange(CPoint& point)
{
    point.x += m_scrollOffset.x;
    point.y += m_scrollOffset.y;
    return 1;
}

void MPanel::DrawControl(HDC&, CRect) {}

int MPanel::DrawSubControls(HDC& dc, CRect clip)
{
    const bool fits = m_virtualWidth <= m_rect.Width() && m_virtualHeight <= m_rect.Height();
    if (m_scrolling && !fits)
        return 0; // scrolled contents draw their rows themselves
    return MControl::DrawSubControls(dc, clip);
}

MControl* MPanel::CreateArea(const std::string& className, UINT id, CRect rect, const std::string& title, int a, int b)
{
    return CreateControl(0, this, className, id, rect, title, a, b);
}

MControl* MPanel::CreateControl(int kind, MObject* parent, const std::string& className, UINT id, CRect rect,
    const std::string& title, int a, int b)
{
    MControl* control = ControlFactory::Create(ControlFactory::Scope::Panel, parent, className, id, rect, title, a, b);
    if (!control)
        return nullptr;
    control->SetManager(m_manager);
    control->InitControl(m_manager);
    AddChild(control, kind == 0);
    return control;
}

MControl* MPanel::CreateControl(const std::string& className, UINT id, CRect rect, const std::string& title, int a, int b)
{
    return CreateControl(1, this, className, id, rect, title, a, b);
}

int MPanel::OnControlKeyUp(UINT, UINT, UINT) { return 0; }

} // namespace ZKUI
