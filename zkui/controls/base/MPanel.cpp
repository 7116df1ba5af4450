/*
 * Lays out a scrollable container: two scroll bars sit along its right and bottom edges, the
 * children's combined extent sets their range, and the bar positions become a content offset. That
 * offset is subtracted from every repaint rect a child reports upward and added to every mouse
 * point passed down, so children keep working in unscrolled coordinates. Bar moves arrive as
 * MCTL_SCROLLED through OnBaseMessage, and every message then goes on to the parent unchanged.
 * Creating a child or changing the panel's rect measures the extent again.
 */
#include "zkui/controls/base/MPanel.h"

#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/paint/ControlFactory.h"

#include <algorithm>
#include <cstdint>

namespace ZKUI {

MPanel::MPanel(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
    // The bars start with an empty rect; PlaceScrollBars gives them their real place right after.
    m_scrollVertical = new CScrollVertical(this, kScrollVerticalID, {});
    m_scrollHorizontal = new CScrollHorizontal(this, kScrollHorizontalID, {});
    // Both bars are added with the same false flag that CreateControl passes for ordinary controls
    // (kind 1).
    AddChild(m_scrollVertical, false);
    AddChild(m_scrollHorizontal, false);
    PlaceScrollBars();
}

const char* MPanel::GetClassNameW() const { return "MPanel"; }

LRESULT MPanel::OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam)
{
    // Only a scroll notice carrying one of the bar ids moves the content.
    if (code == MCTL_SCROLLED && IsScrollBarID(id))
        OnScrollPositionChanged();
    return OnMessage(id, code, wParam, lParam);
}

void MPanel::InitControl(PaintManager* manager)
{
    MControlFont::InitControl(manager);
    // Each bar is given the panel's manager and initialised along with the panel.
    for (MScroll* bar : { static_cast<MScroll*>(m_scrollVertical), static_cast<MScroll*>(m_scrollHorizontal) }) {
        bar->SetManager(manager);
        bar->InitControl(manager);
    }
}

void MPanel::SetControlRect(CRect rect)
{
    MControlFont::SetControlRect(rect);
    PlaceScrollBars();
}

void MPanel::PlaceScrollBars()
{
    // There is nothing to place until the constructor has created the bars.
    if (!m_scrollVertical)
        return;
    // Each bar is kScrollThickness pixels thick: with a rect of (0,0,200,100) the vertical bar
    // takes (195,0,200,100) and the horizontal one (0,95,200,100), so they overlap in the corner.
    m_scrollVertical->SetControlRect({ m_rect.right - kScrollThickness, m_rect.top, m_rect.right, m_rect.bottom });
    m_scrollHorizontal->SetControlRect({ m_rect.left, m_rect.bottom - kScrollThickness, m_rect.right, m_rect.bottom });
    UpdateScrollBars();
}

void MPanel::UpdateScrollBars()
{
    // The extent starts at the panel's own top-left, so an empty panel measures 0 by 0 and
    // children lying left of or above the panel never make it negative.
    int right = m_rect.left, bottom = m_rect.top;
    for (MControl* child : GetControls()) {
        // The bars are children too, but they must not count toward the content they scroll.
        if (IsScrollBarID(child->GetControlID()))
            continue;
        right = std::max(right, child->GetRect().right);
        bottom = std::max(bottom, child->GetRect().bottom);
    }
    // Children use the same coordinates as m_rect: a child ending at right 350 in a panel whose
    // left is 100 gives a virtual width of 250.
    m_virtualWidth = right - m_rect.left;
    m_virtualHeight = bottom - m_rect.top;
    // The bars' range is the whole virtual extent, not just the overflow; the overflow is applied
    // in OnScrollPositionChanged.
    m_scrollVertical->SetScrollMaxRange(m_virtualHeight);
    m_scrollHorizontal->SetScrollMaxRange(m_virtualWidth);
    // This is a non-virtual call, so even when a subclass overrides the position handler the
    // panel's own offset is recomputed after measuring.
    MPanel::OnScrollPositionChanged();
}

void MPanel::OnScrollPositionChanged()
{
    // (virtual extent - visible extent) x position / range, per axis.
    auto offset = [](const MScroll& bar, int virtualExtent, int visibleExtent) {
        const int range = bar.GetScrollMaxRange();
        // A hidden bar, an empty range or content that fits gives no offset on that axis.
        if (!bar.IsShown() || range <= 0 || virtualExtent <= visibleExtent)
            return 0;
        // The product is widened to 64 bits so it cannot overflow int; for example virtual 600,
        // visible 200 and position 50 of range 600 give 400 × 50 / 600 = 33.
        return static_cast<int>(static_cast<int64_t>(virtualExtent - visibleExtent) * bar.GetScrollCurrentPos() / range);
    };
    const CPoint wanted { offset(*m_scrollHorizontal, m_virtualWidth, m_rect.Width()),
        offset(*m_scrollVertical, m_virtualHeight, m_rect.Height()) };
    // An unchanged offset needs no repaint.
    if (wanted == m_scrollOffset)
        return;
    m_scrollOffset = wanted;
    // The whole panel repaints because every child moved.
    UpdateControl(TRUE);
}

int MPanel::OnControlScroll(int bar, UINT towardsUser, CPoint)
{
    // Any bar value other than the horizontal id selects the vertical bar.
    MScroll* scroll = bar == static_cast<int>(kScrollHorizontalID) ? static_cast<MScroll*>(m_scrollHorizontal)
                                                                   : static_cast<MScroll*>(m_scrollVertical);
    // Nothing happens and 0 is returned when scrolling is off, the bar is hidden, or ScrollRow
    // returns 0.
    if (!m_scrolling || !scroll->IsShown() || !scroll->ScrollRow(towardsUser ? 1 : -1))
        return 0;
    scroll->UpdateControl();
    // The same notice a moved bar gives, so the panel's parent hears of the wheel too.
    OnBaseMessage(scroll->GetControlID(), MCTL_SCROLLED, static_cast<WPARAM>(scroll->GetScrollCurrentPos()), 0);
    return 1;
}

LRESULT MPanel::OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam)
{
    // Without a parent the message is dropped and 0 is returned.
    return m_parent ? m_parent->OnBaseMessage(id, code, wParam, lParam) : 0;
}

LRESULT MPanel::OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control)
{
    // A child at content y 300 in a panel scrolled by 120 repaints at y 180, where it is actually
    // shown.
    rect.OffsetRect(-m_scrollOffset.x, -m_scrollOffset.y);
    return m_parent ? m_parent->OnControlUpdate(rect, invalidateCache, control) : 0;
}

LRESULT MPanel::OnControlPartsUpdate(std::span<CRect> parts, MControl* control)
{
    // The span is changed in place, so the caller's rects come back shifted.
    for (CRect& part : parts)
        part.OffsetRect(-m_scrollOffset.x, -m_scrollOffset.y);
    return m_parent ? m_parent->OnControlPartsUpdate(parts, control) : 0;
}

// Every window message passes every panel, so the children are walked without copying
// their list; the lock is not held while a child handles the message, which may reach
// code that waits for the animation tick, and the tick takes this lock.
LRESULT MPanel::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    for (size_t index = 0;; ++index) {
        MControl* child = nullptr;
        {
            std::lock_guard lock(m_controlLock);
            // The size is read under the lock on each round, so children added or removed in the
            // meantime are seen; the first child returning nonzero ends the walk.
            if (index >= m_controls.size())
                return 0;
            child = m_controls[index];
        }
        if (const LRESULT consumed = child->OnWindowMessage(msg, wParam, lParam))
            return consumed;
    }
}

int MPanel::OnMousePointChange(CPoint& point)
{
    // This is the reverse of the repaint shift: a click at shown y 180 with offset 120 reaches the
    // children as content y 300.
    point.x += m_scrollOffset.x;
    point.y += m_scrollOffset.y;
    return 1;
}

// Empty, because a panel has no drawing of its own.
void MPanel::DrawControl(HDC&, CRect) {}

int MPanel::DrawSubControls(HDC& dc, CRect clip)
{
    // The content fits when both virtual sizes are within the panel's rect.
    const bool fits = m_virtualWidth <= m_rect.Width() && m_virtualHeight <= m_rect.Height();
    if (m_scrolling && !fits)
        return 0; // scrolled contents draw their rows themselves
    return MControl::DrawSubControls(dc, clip);
}

MControl* MPanel::CreateArea(const std::string& className, UINT id, CRect rect, const std::string& title, int a, int b)
{
    // Kind 0 selects the factory's PanelArea scope and passes true as AddChild's flag.
    return CreateControl(0, this, className, id, rect, title, a, b);
}

MControl* MPanel::CreateControl(int kind, MObject* parent, const std::string& className, UINT id, CRect rect,
    const std::string& title, int a, int b)
{
    const auto scope = kind == 0 ? ControlFactory::Scope::PanelArea : ControlFactory::Scope::Panel;
    MControl* control = ControlFactory::Create(scope, parent, className, id, rect, title, a, b);
    // An unknown class name gives nullptr, and then nothing is added.
    if (!control)
        return nullptr;
    // The child gets a manager and is initialised before it is added; the extent is then measured
    // again so the bars include it.
    control->SetManager(m_manager);
    control->InitControl(m_manager);
    AddChild(control, kind == 0);
    UpdateScrollBars();
    return control;
}

MControl* MPanel::CreateControl(const std::string& className, UINT id, CRect rect, const std::string& title, int a, int b)
{
    return CreateControl(1, this, className, id, rect, title, a, b);
}

int MPanel::OnControlKeyUp(UINT, UINT, UINT) { return 0; }

} // namespace ZKUI
