/*
 * Implements the windowless control tree: each control owns the children in its area and control
 * lists, draws them around its own drawing, and routes mouse, key, scroll and timer input down to
 * them. Repaint requests and messages travel upward from child to parent. Mouse input follows a
 * hot child: a press picks the topmost child under the point, and the release and later moves go
 * to it first. OnScroll, OnKeyDown and OnKeyUp iterate a copy of the list, so handlers run without
 * its lock.
 */
#include "zkui/controls/base/MControl.h"

#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <algorithm>
#include <map>

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

bool Intersects(const CRect& a, const CRect& b)
{
    CRect overlap;
    return overlap.IntersectRect(a, b);
}

} // namespace

MControl::MControl(MObject* parent, UINT id, CRect rect, BOOL visible, BOOL enabled)
    : m_parent(parent), m_id(id), m_rect(rect), m_visible(visible), m_enabled(enabled)
{
}

// Destroying a control deletes its whole subtree through RemoveAllControl.
MControl::~MControl() { RemoveAllControl(); }

const char* MControl::GetClassNameW() const { return "MControl"; }

LRESULT MControl::OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam)
{
    return OnMessage(id, code, wParam, lParam);
}

LRESULT MControl::OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control)
{
    return m_parent ? m_parent->OnControlUpdate(rect, invalidateCache, control) : 0;
}

LRESULT MControl::OnControlPartsUpdate(std::span<CRect> parts, MControl* control)
{
    return m_parent ? m_parent->OnControlPartsUpdate(parts, control) : 0;
}

void MControl::InitControl(PaintManager* manager) { m_manager = manager; }

int MControl::PtInRect(CPoint point) { return m_visible && m_rect.PtInRect(point); }

// Children are drawn in list order, so a later child paints over an earlier one; ButtonDown
// searches from the end to match this stacking.
int MControl::DrawSubControls(HDC& dc, CRect clip)
{
    std::lock_guard lock(m_controlLock);
    for (MControl* child : m_controls)
        if (child->IsVisible())
            child->Draw(dc, clip);
    return 1;
}

int MControl::IsDraw(CPoint) { return 1; }

bool MControl::KeepsPixelsBeneath(const CRect&, double) { return false; }

// Children are tested against this control's rectangle, not the clip, and each recurses into its
// own children; the colour is passed down unchanged.
void MControl::SetUpdate(int update, COLORREF colour)
{
    m_update = update;
    auto pass = [&](std::recursive_mutex& lock, const std::vector<MControl*>& children) {
        std::lock_guard guard(lock);
        for (MControl* child : children)
            if (Intersects(child->m_rect, m_rect))
                child->SetUpdate(update, colour);
    };
    pass(m_areaLock, m_areas);
    pass(m_controlLock, m_controls);
}

int MControl::SetControlFocus(BOOL focus)
{
    m_focused = focus;
    // Losing focus clears it through the whole subtree; gaining focus sets only this control.
    if (!focus) {
        std::lock_guard lock(m_controlLock);
        for (MControl* child : m_controls)
            child->SetControlFocus(FALSE);
    }
    return 0;
}

void MControl::InitUI(CRect) {}
int MControl::OnMousePointChange(CPoint&) { return 0; }
int MControl::OnCheckMouseResponse(UINT, CPoint) { return 1; }
LRESULT MControl::OnWindowMessage(UINT, WPARAM, LPARAM) { return 0; }
LRESULT MControl::OnMessage(UINT, UINT, WPARAM, LPARAM) { return 0; }
void MControl::SetControlRect(CRect rect) { m_rect = rect; }
void MControl::SetControlVisible(BOOL visible) { m_visible = visible; }
void MControl::SetControlWndVisible(BOOL) {}
void MControl::SetControlEnabled(BOOL enabled) { m_enabled = enabled; }
int MControl::OnControlTimer() { return 0; }
Image MControl::GetControlDropBitmap() { return {}; }
int MControl::OnControlMouseMove(UINT, CPoint) { return 0; }

int MControl::OnControlSetCursor(UINT, CPoint point)
{
    // Acts only when SetCursorEx chose a shape, the point lies in the control and the manager has
    // a paint window; returns 1 then.
    if (!m_cursor || !m_rect.PtInRect(point) || !m_manager || !m_manager->GetPaintWnd())
        return 0;
    Ui::SetCursor(m_manager->GetPaintWnd(), *m_cursor);
    return 1;
}

int MControl::OnControlLButtonDown(UINT, CPoint) { return 0; }
int MControl::OnControlLButtonUp(UINT, CPoint) { return 0; }
int MControl::OnControlLButtonDblClk(UINT, CPoint) { return 0; }
int MControl::OnControlScroll(int, UINT, CPoint) { return 0; }
int MControl::OnControlRButtonDown(UINT, CPoint) { return 0; }
int MControl::OnControlRButtonUp(UINT, CPoint) { return 0; }
int MControl::OnControlRButtonDblClk(UINT, CPoint) { return 0; }

int MControl::OnControlKeyDown(UINT vk, UINT, UINT modifier)
{
    // A shortcut key of 0 means none, and the modifier must match exactly: with m_shortcutModifier
    // 0, a call carrying any non-zero modifier returns 0.
    return m_shortcutKey != 0 && vk == m_shortcutKey && modifier == m_shortcutModifier;
}

void MControl::OnPositionChange() {}

void MControl::InvalidateRect(const RECT* rect, BOOL erase)
{
    if (m_manager)
        m_manager->InvalidateRect(rect ? CRect(*rect) : m_rect, erase);
}

CPoint MControl::PointForChild(const MControl* child, CPoint raw, CPoint translated)
{
    // Ids 1 and 2 get the point as it came in; every other child gets it after this control's
    // OnMousePointChange.
    return child->m_id == 1 || child->m_id == 2 ? raw : translated;
}

bool MControl::Accepts(MControl* child, CPoint point) const
{
    return child->m_visible && child->m_enabled && child->m_response && child->PtInRect(point);
}

void MControl::FocusThis()
{
    if (m_manager)
        m_manager->SetFocusControl(this);
}

// The topmost visible, enabled, responsive child under the point takes the press through the same
// entry point, so it descends until a control with no taker handles it itself and takes the focus.
template <typename Handler> int MControl::ButtonDown(UINT flags, CPoint point, Handler childHandler, Handler ownHandler)
{
    if (!TakesInput())
        return 0;
    CPoint translated = point;
    OnMousePointChange(translated);
    // OnMouseMove keeps a pressed child hot even after the pointer leaves it.
    m_pressed = m_rect.PtInRect(point);
    MControl* target = nullptr;
    {
        std::lock_guard lock(m_controlLock);
        for (auto child = m_controls.rbegin(); child != m_controls.rend() && !target; ++child)
            if (Accepts(*child, PointForChild(*child, point, translated)))
                target = *child;
    }
    if (target) {
        m_hotChild = target;
        return (target->*childHandler)(flags, PointForChild(target, point, translated));
    }
    FocusThis();
    return (this->*ownHandler)(flags, point);
}

// Routes a release to the hot child whatever the point, so a press and its release reach the same
// control even if the pointer moved off it.
template <typename Handler> int MControl::ButtonUp(UINT flags, CPoint point, Handler childHandler, Handler ownHandler)
{
    if (!TakesInput())
        return 0;
    CPoint translated = point;
    OnMousePointChange(translated);
    m_pressed = 0;
    if (MControl* hot = m_hotChild)
        return (hot->*childHandler)(flags, PointForChild(hot, point, translated));
    return (this->*ownHandler)(flags, point);
}

int MControl::OnLButtonDown(UINT flags, CPoint point)
{
    return ButtonDown(flags, point, &MControl::OnLButtonDown, &MControl::OnControlLButtonDown);
}

int MControl::OnLButtonUp(UINT flags, CPoint point)
{
    return ButtonUp(flags, point, &MControl::OnLButtonUp, &MControl::OnControlLButtonUp);
}

int MControl::OnRButtonDown(UINT flags, CPoint point)
{
    return ButtonDown(flags, point, &MControl::OnRButtonDown, &MControl::OnControlRButtonDown);
}

int MControl::OnRButtonUp(UINT flags, CPoint point)
{
    return ButtonUp(flags, point, &MControl::OnRButtonUp, &MControl::OnControlRButtonUp);
}

int MControl::OnRButtonDblClk(UINT flags, CPoint point)
{
    return ButtonUp(flags, point, &MControl::OnRButtonDblClk, &MControl::OnControlRButtonDblClk);
}

// With a hot child or any children the double click is passed down like a release; otherwise,
// without m_dblClk, it counts as a plain press.
int MControl::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!TakesInput())
        return 0;
    if (m_hotChild || !GetControls().empty())
        return ButtonUp(flags, point, &MControl::OnLButtonDblClk, &MControl::OnControlLButtonDblClk);
    m_pressed = 0;
    if (!m_dblClk)
        return OnControlLButtonDown(flags, point);
    if (!m_rect.PtInRect(point))
        return 0;
    CPoint where = point;
    // The LPARAM points to a local copy of the point, valid only during this direct call to the
    // parent.
    SendMessageW(MCTL_DBLCLK, flags, reinterpret_cast<LPARAM>(&where));
    return OnControlLButtonDblClk(flags, point);
}

int MControl::OnMouseMove(UINT flags, CPoint point)
{
    if (!TakesInput())
        return 0;
    CPoint translated = point;
    OnMousePointChange(translated);
    // A hot child keeps getting moves while the pointer is over it and it accepts the mouse there,
    // or while it is pressed, so a drag continues outside it; otherwise it stops being hot.
    if (MControl* hot = m_hotChild) {
        const CPoint childPoint = PointForChild(hot, point, translated);
        if ((hot->PtInRect(childPoint) && hot->OnCheckMouseResponse(flags, childPoint)) || hot->m_pressed)
            return hot->OnMouseMove(flags, childPoint);
        m_hotChild = nullptr;
    }
    // Checking the manager's tooltip owner id stops repeated moves over this control from
    // resetting its tooltip; a null m_tooltipRect means the whole control.
    if (!m_tooltip.empty() && m_rect.PtInRect(point) && m_manager && m_manager->GetTooltipCtrlID() != static_cast<int>(m_id)) {
        m_manager->SetTooltip(m_tooltip, m_tooltipRect.IsRectNull() ? m_rect : m_tooltipRect);
        m_manager->SetTooltipCtrlID(static_cast<int>(m_id));
    }
    OnControlSetCursor(flags, point);
    int result = OnControlMouseMove(flags, point);
    // While pressed, children get no moves. Otherwise every child gets the move, even those not
    // under the point, and one returning non-zero with the point inside becomes hot; when several
    // do, the last in list order wins.
    if (!m_pressed) {
        std::lock_guard lock(m_controlLock);
        for (MControl* child : m_controls) {
            const CPoint childPoint = PointForChild(child, point, translated);
            if (child->OnMouseMove(flags, childPoint) && child->PtInRect(childPoint)) {
                m_hotChild = child;
                result = 1;
            }
        }
    }
    return result;
}

// Scrolling also needs the control enabled. Order: the hot child if still under the point and
// responsive, then this control, then each child until one takes it.
int MControl::OnScroll(int bar, UINT towardsUser, CPoint point)
{
    if (!TakesInput() || !m_enabled)
        return 0;
    CPoint translated = point;
    OnMousePointChange(translated);
    if (MControl* hot = m_hotChild) {
        const CPoint childPoint = PointForChild(hot, point, translated);
        if (hot->PtInRect(childPoint) && hot->OnCheckMouseResponse(0, childPoint) && hot->OnScroll(bar, towardsUser, childPoint))
            return 1;
    }
    if (OnControlScroll(bar, towardsUser, point))
        return 1;
    for (MControl* child : GetControls())
        if (child->OnScroll(bar, towardsUser, PointForChild(child, point, translated)))
            return 1;
    return 0;
}

// The control's own shortcut is tried before the children; the first control in depth-first order
// that takes the key ends the search.
int MControl::OnKeyDown(UINT vk, UINT repeat, UINT modifier)
{
    if (!TakesInput())
        return 0;
    if (OnControlKeyDown(vk, repeat, modifier))
        return 1;
    for (MControl* child : GetControls())
        if (child->OnKeyDown(vk, repeat, modifier))
            return 1;
    return 0;
}

// Key releases go to the children only; this control has no key-up handler of its own.
int MControl::OnKeyUp(UINT vk, UINT repeat, UINT modifier)
{
    if (!TakesInput())
        return 0;
    for (MControl* child : GetControls())
        if (child->OnKeyUp(vk, repeat, modifier))
            return 1;
    return 0;
}

// Timers ignore TakesInput: this control's handler, then each visible child with m_runTimer set,
// results OR'd so any non-zero one makes the result non-zero.
int MControl::OnTimer()
{
    int any = OnControlTimer();
    std::lock_guard lock(m_controlLock);
    for (MControl* child : m_controls)
        if (child->m_visible && child->m_runTimer)
            any |= child->OnTimer();
    return any;
}

void MControl::Draw(HDC& dc, CRect clip)
{
    if (!m_visible || !Intersects(m_rect, clip))
        return;
    {
        std::lock_guard lock(m_areaLock);
        for (MControl* area : m_areas)
            if (Intersects(area->m_rect, m_rect))
                area->Draw(dc, clip);
    }
    DrawControl(dc, clip);
    DrawSubControls(dc, clip);
}

void MControl::DrawCachedStates(HDC dc, int states, int current, const StateRenderer& render)
{
    const int width = m_rect.Width(), height = m_rect.Height();
    if (width <= 0 || height <= 0 || states <= 0)
        return;
    const double scale = MRender::GetDCScale(dc);
    // One slot per state side by side: a 40 by 20 control with 3 states gets a 120 by 20 image,
    // state 2 at x 80 to 120.
    const CSize wanted { width * states, height };
    // A new size or DC scale makes a new image, which also forces the pixels beneath to be
    // captured again.
    const bool resized = !m_cache || MRender::GetImageSize(m_cache).cx != wanted.cx
        || MRender::GetImageSize(m_cache).cy != wanted.cy || MRender::GetScale(m_cache) != scale;
    if (resized)
        m_cache = MRender::CreateARGB32Bitmap(wanted.cx, wanted.cy, scale);
    if (!m_cache)
        return;
    // m_update 0 means the cache-valid flag was cleared through SetUpdate; the slots are refilled
    // from the DC and every look is marked undrawn.
    if (resized || !m_update) {
        // Every slot keeps the pixels under the control as they are now; a state's look
        // is drawn over them when that state is first shown, so a window's first frame
        // pays for one look per control instead of all of them.
        for (int state = 0; state < states; ++state)
            MRender::CopyFromDC(dc, m_rect, m_cache, CPoint(state * width, 0));
        m_drawnStates.assign(static_cast<size_t>(states), false);
        m_update = 1;
    }
    // An out-of-range state is clamped: current 5 with 3 states shows slot 2, and -1 shows slot 0.
    const int shown = std::clamp(current, 0, states - 1);
    if (!m_drawnStates[static_cast<size_t>(shown)]) {
        const CRect slot(shown * width, 0, (shown + 1) * width, height);
        HDC cache = MRender::CreateDC(m_cache);
        // Clipping keeps the renderer's drawing inside this state's slot, away from its
        // neighbours.
        MRender::ClipRect(cache, slot);
        render(cache, shown, slot);
        MRender::RestoreClip(cache);
        MRender::FreeDC(cache);
        m_drawnStates[static_cast<size_t>(shown)] = true;
    }
    // Only the current slot is copied out, so returning to an already drawn state costs one blit.
    MRender::BitBlt(dc, m_rect, m_cache, shown * width, 0);
}

// The union of old and new rectangles is repainted, so the area the control leaves is redrawn too;
// a hidden control just moves.
void MControl::SetRect(CRect rect)
{
    const CRect old = m_rect;
    SetControlRect(rect);
    if (m_visible) {
        CRect both;
        both.UnionRect(old, m_rect);
        OnControlUpdate(both, TRUE, this);
    }
}

void MControl::SetRect(int x, int y, int cx, int cy) { SetRect(CRect(x, y, x + cx, y + cy)); }

void MControl::SetVisible(BOOL visible) { SetVisible(visible, TRUE); }

void MControl::SetVisible(BOOL visible, BOOL repaint)
{
    // Compares truth values, so TRUE and 2 count as the same state and change nothing.
    if (!visible == !m_visible)
        return;
    SetControlVisible(visible);
    if (repaint)
        OnControlUpdate(m_rect, TRUE, this);
}

void MControl::SetEnabled(BOOL enabled)
{
    if (!enabled == !m_enabled)
        return;
    SetControlEnabled(enabled);
    if (m_visible)
        OnControlUpdate(m_rect, TRUE, this);
}

void MControl::UpdateControl(BOOL invalidateCache, BOOL force)
{
    if (m_visible || force)
        OnControlUpdate(m_rect, invalidateCache, this);
}

void MControl::UpdateAControl() { UpdateControl(TRUE, FALSE); }

void MControl::UpdateControl(CRect rect, BOOL invalidateCache)
{
    if (m_visible)
        OnControlUpdate(rect, invalidateCache, this);
}

// A pointer in neither list is left alone, not deleted. A found child is cleared from m_hotChild
// and passed to the manager's ForgetControl before it and its subtree are deleted.
void MControl::RemoveControl(MControl* control)
{
    bool found = false;
    for (auto* list : { &m_controls, &m_areas }) {
        std::lock_guard lock(list == &m_controls ? m_controlLock : m_areaLock);
        const auto at = std::find(list->begin(), list->end(), control);
        if (at != list->end()) {
            list->erase(at);
            found = true;
        }
    }
    if (!found)
        return;
    if (m_hotChild == control)
        m_hotChild = nullptr;
    if (m_manager)
        m_manager->ForgetControl(control);
    delete control;
}

// Children are moved out under each lock and deleted after both are released, so their destructors
// and ForgetControl run without this control's locks; areas go first.
void MControl::RemoveAllControl()
{
    std::vector<MControl*> doomed;
    {
        std::lock_guard lock(m_areaLock);
        doomed.swap(m_areas);
    }
    {
        std::lock_guard lock(m_controlLock);
        doomed.insert(doomed.end(), m_controls.begin(), m_controls.end());
        m_controls.clear();
    }
    m_hotChild = nullptr;
    for (MControl* child : doomed) {
        if (m_manager)
            m_manager->ForgetControl(child);
        delete child;
    }
}

// Depth-first, controls before areas and each child's subtree before its next sibling; with
// duplicate ids the first found in that order wins.
MControl* MControl::GetControl(UINT id)
{
    for (auto* list : { &m_controls, &m_areas }) {
        std::lock_guard lock(list == &m_controls ? m_controlLock : m_areaLock);
        for (MControl* child : *list) {
            if (child->m_id == id)
                return child;
            if (MControl* found = child->GetControl(id))
                return found;
        }
    }
    return nullptr;
}

std::vector<MControl*> MControl::GetControls()
{
    std::lock_guard lock(m_controlLock);
    return m_controls;
}

std::vector<MControl*> MControl::GetAreas()
{
    std::lock_guard lock(m_areaLock);
    return m_areas;
}

// Walks parents while they are MControls; the first parent of another kind ends the walk with
// true. The control's own visibility is not checked.
bool MControl::IsParentVisible() const
{
    for (auto* parent = dynamic_cast<const MControl*>(m_parent); parent;
         parent = dynamic_cast<const MControl*>(parent->m_parent))
        if (!parent->m_visible)
            return false;
    return true;
}

void MControl::SetTooltip(const std::string& text)
{
    m_tooltip = text;
    // An empty rect makes OnMouseMove use the whole control for the tooltip.
    m_tooltipRect = {};
}

void MControl::SetTooltip(const std::string& text, CRect rect)
{
    m_tooltip = text;
    m_tooltipRect = rect;
}

void MControl::SetCursorEx(const std::string& name)
{
    static const std::map<std::string, Ui::CursorShape> kShapes = {
        { "arrow", Ui::CursorShape::Arrow },
        { "wait", Ui::CursorShape::Wait },
        { "cross", Ui::CursorShape::Cross },
        { "sizewe", Ui::CursorShape::SizeWE },
        { "sizens", Ui::CursorShape::SizeNS },
        { "hand", Ui::CursorShape::Hand },
        // No help-arrow shape on this desktop; the plain arrow stands in.
        { "help", Ui::CursorShape::Arrow },
    };
    if (const auto found = kShapes.find(name); found != kShapes.end())
        m_cursor = found->second;
}

LRESULT MControl::SendMessageW(UINT code, WPARAM wParam, LPARAM lParam)
{
    return m_parent ? m_parent->OnBaseMessage(m_id, code, wParam, lParam) : 0;
}

void MControl::AddMTimer()
{
    if (m_manager)
        m_manager->AddMTimer(this);
}

// Children in the lists are deleted by RemoveControl and the destructor; parent and manager
// pointers are not set here.
void MControl::AddChild(MControl* child, bool area)
{
    std::lock_guard lock(area ? m_areaLock : m_controlLock);
    (area ? m_areas : m_controls).push_back(child);
}

} // namespace ZKUI
