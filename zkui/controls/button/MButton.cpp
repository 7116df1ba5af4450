/*
 * Drives a skinned button through its states from pointer input and draws it from a cache that
 * holds one rendered slot per state. Press, move and release move m_state through the virtual
 * state hooks, so subclasses can remap the states. The press is reported with MCTL_PRESSED, and a
 * release over the control after a press that began on it is reported with MCTL_CLICKED. Look
 * setters call RepaintWithNewCache so every slot is drawn again. SetState only calls
 * OnControlUpdate, so the cache shows a different slot without redrawing it.
 */
#include "zkui/controls/button/MButton.h"

#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <algorithm>

namespace ZKUI {

namespace {
constexpr ARGB kDisabledText = 0xFF808080;
}

MButton::MButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled), m_state(enabled ? StateNormal : StateDisabled)
{
}

const char* MButton::GetClassNameW() const { return "ZKControl"; }

void MButton::SetState(int state)
{
    // An unchanged state returns early and triggers no repaint.
    if (state == m_state)
        return;
    m_state = state;
    // A hidden control only records the state.
    if (m_visible)
        OnControlUpdate(m_rect, FALSE, this);
}

void MButton::SetControlEnabled(BOOL enabled)
{
    MControlFont::SetControlEnabled(enabled);
    // Clearing m_down means a release after re-enabling cannot count as a click. The state is
    // assigned directly, so no OnControlUpdate is issued from here.
    m_down = false;
    m_state = enabled ? IdleState() : DisabledState();
}

int MButton::OnControlMouseMove(UINT, CPoint point)
{
    // While the button is held, moves leave the pressed state alone and report only whether the
    // control is enabled.
    if (!m_enabled || m_down)
        return m_enabled;
    const bool inside = m_rect.PtInRect(point);
    SetState(inside ? HotState() : IdleState());
    return inside;
}

int MButton::OnControlLButtonDown(UINT, CPoint point)
{
    // A press outside the control or while it is disabled is not taken, and m_down stays false.
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    m_down = true;
    SetState(PressedState());
    if (ReportsPress())
        SendMessageW(MCTL_PRESSED);
    return 1;
}

int MButton::OnControlLButtonUp(UINT, CPoint point)
{
    if (!m_enabled)
        return 0;
    // The flag is read before it is cleared. A release outside the control returns to idle with no
    // message, so dragging off cancels the click.
    const bool pressedHere = m_down;
    m_down = false;
    if (!m_rect.PtInRect(point)) {
        SetState(IdleState());
        return 0;
    }
    OnReleaseInside(pressedHere);
    return 1;
}

void MButton::OnReleaseInside(bool pressedHere)
{
    // The pointer is over the control, so it shows the hot state. A press that began elsewhere and
    // ends here only lights the button and sends no click.
    SetState(StateHot);
    if (pressedHere)
        SendMessageW(MCTL_CLICKED);
}

int MButton::SetIconImage(const std::string& file, int frames)
{
    // Without a manager, or when the load fails, the previous icon is kept and 0 is returned.
    ImgResInfo* icon = m_manager ? m_manager->AddImgResInfo(file, frames) : nullptr;
    if (!icon)
        return 0;
    m_icon = icon;
    RepaintWithNewCache();
    return 1;
}

void MButton::SetFrameSize(int corner)
{
    m_frameCorner = corner;
    RepaintWithNewCache();
}

void MButton::SetTextRect(CRect rect)
{
    m_textRect = rect;
    RepaintWithNewCache();
}

int MButton::FrameFor(const ImgResInfo* strip, int state)
{
    // Example: a strip of 2 frames asked for state 3 gives clamp(3, 0, 1) = 1. A strip with 0
    // frames counts as 1 and always gives 0, and so does a null strip.
    return strip ? std::clamp(state, 0, std::max(strip->frames, 1) - 1) : 0;
}

void MButton::DrawStripFrame(HDC dc, const ImgResInfo* strip, const CRect& dest, int frame, bool nineGrid)
{
    if (!strip || !strip->image || strip->frameWidth <= 0)
        return;
    // Frames sit side by side in the image, so frame 2 of a strip 40 pixels wide starts at x = 80.
    const int srcX = frame * strip->frameWidth;
    if (nineGrid)
        MRender::DrawImageFrame(dc, strip->image, dest, srcX, 0, strip->frameWidth, strip->frameHeight, m_frameCorner);
    else
        MRender::DrawImage(dc, strip->image, dest, srcX, 0, strip->frameWidth, strip->frameHeight);
}

CRect MButton::Box(CPoint at, int width, int height)
{
    return { at.x, at.y, at.x + width, at.y + height };
}

CRect MButton::TitleRect(CRect slot) const
{
    // An empty text rectangle means the whole slot. Otherwise the rectangle is relative and is
    // moved to the slot's origin, because each state lives at a different place in the cache.
    if (m_textRect.IsRectEmpty())
        return slot;
    CRect rect = m_textRect;
    rect.OffsetRect(slot.left, slot.top);
    return rect;
}

void MButton::RenderState(HDC cache, int state, CRect slot)
{
    DrawStripFrame(cache, m_image, slot, FrameFor(m_image, state), true);
    CRect text = TitleRect(slot);
    if (state == StatePressed)
        text.OffsetRect(1, 1);
    const std::string title = DisplayedTitle();
    // The icon is drawn only when there is no title, centred in the title area.
    if (m_icon && title.empty()) {
        const CPoint at = MRender::GetOriginPoint(text, m_icon->frameWidth, m_icon->frameHeight, AlignCenter, VAlignCenter);
        DrawStripFrame(cache, m_icon, Box(at, m_icon->frameWidth, m_icon->frameHeight), FrameFor(m_icon, state), false);
    }
    // The disabled state ignores m_textColor and uses the fixed disabled colour.
    MRender::DrawTextW(cache, text, title, state == StateDisabled ? kDisabledText : m_textColor, GetDrawFont(), AlignCenter,
        VAlignCenter, false);
}

void MButton::DrawControl(HDC& dc, CRect)
{
    // The lambda forwards to the virtual RenderState, so a subclass's drawing fills the cache.
    DrawCachedStates(dc, StateCount(), m_state, [this](HDC cache, int state, CRect slot) { RenderState(cache, state, slot); });
}

} // namespace ZKUI
