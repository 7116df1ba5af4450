/*
 * Draws one menu row and handles input on it. The row is a text item, which can be checkable or
 * open a sub-menu, or a separator. The shown state is idle, hot, pressed or checked-hot, chosen by
 * IdleState and HotState from whether the item is checkable and checked. Mouse buttons and
 * keyboard Activate both go through Press and Release. The row sends MCTL_HOVER, MCTL_CHECKCHANGED
 * and MCTL_CLICKED notifications to its parent with SendMessageW. Checking an item unchecks the
 * rest of its group through GroupMember. DrawControl lays out an optional icon, the title, and a
 * right-hand column holding either the sub-menu arrow or a check mark.
 */
#include "zkui/controls/menu/MenuItem.h"

#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <algorithm>

namespace ZKUI {

namespace {
constexpr const char* kDefaultGroup = "Menu Group";
constexpr const char* kArrowImage = "icon/icon_arrow_right.png";
constexpr ARGB kDisabledText = 0xFF808080;
constexpr ARGB kSeparator = 0xFF3A3D4A;
constexpr ARGB kCheckMark = 0xFF39A5FF;
constexpr ARGB kCheckMarkOnHot = 0xFFFFFFFF;
constexpr int kHotRadius = 4;
constexpr int kIconGap = 8;
constexpr int kMarkWidth = 10;
constexpr int kRightPadding = 8;
// The hover code is also what the owner receives as wParam for a hover.
constexpr WPARAM kHoverParam = MCTL_HOVER;
constexpr WPARAM kClickParam = MCTL_CLICKED;
} // namespace

MenuItem::MenuItem(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
    SetGroupName(kDefaultGroup);
    m_imageCount = 3;
    m_textColor = 0xFFE6E6E6;
}

const char* MenuItem::GetClassNameW() const { return "MenuItem"; }

void MenuItem::SetState(int state)
{
    // A repaint is requested only when the state actually changes and the row is visible.
    if (state == m_state)
        return;
    m_state = state;
    if (m_visible)
        OnControlUpdate(m_rect, FALSE, this);
}

void MenuItem::SetControlEnabled(BOOL enabled)
{
    MControlFont::SetControlEnabled(enabled);
    // Enabling or disabling drops any half-done press and returns the row to the idle look that
    // matches its check.
    m_down = false;
    m_state = IdleState();
}

void MenuItem::SetSeparator(int separator)
{
    m_separator = separator != 0;
    // A separator uses a single image frame; turning the flag off leaves the count as it was.
    m_imageCount = m_separator ? 1 : m_imageCount;
}

void MenuItem::SetPopup(int popup)
{
    m_popup = popup != 0;
    // The arrow image is registered with the paint manager once. Without a manager at this point
    // no arrow is loaded, and DrawControl then draws none.
    if (m_popup && !m_arrow && m_manager)
        m_arrow = m_manager->AddImgResInfo(kArrowImage, 1);
}

int MenuItem::OnControlMouseMove(UINT, CPoint point)
{
    if (!m_enabled || m_separator)
        return 0;
    const bool inside = m_rect.PtInRect(point);
    if (!inside) {
        // A pointer leaving the row keeps it lit while a press is pending on it or its sub-menu is
        // open.
        if (!m_down && !m_subMenuOpen)
            SetState(IdleState());
        return 0;
    }
    // During a press the row keeps its pressed look while the pointer is over it.
    if (!m_down)
        SetState(HotState());
    // Hover is sent on every move inside a plain row, not only on entry; the menu uses it to open
    // a linked sub-menu.
    if (IsPlain())
        SendMessageW(MCTL_HOVER, kHoverParam, 0);
    return 1;
}

void MenuItem::SetHot(bool hot)
{
    if (!m_enabled || m_separator)
        return;
    SetState(hot ? HotState() : IdleState());
    // The hover is sent only when lighting the row, so that the menu can react as it does for the
    // pointer.
    if (hot && IsPlain())
        SendMessageW(MCTL_HOVER, kHoverParam, 0);
}

void MenuItem::SetSubMenuOpen(bool open)
{
    m_subMenuOpen = open;
    SetState(open ? HotState() : IdleState());
}

int MenuItem::OnControlLButtonDown(UINT, CPoint point)
{
    if (!m_enabled || m_separator || !m_rect.PtInRect(point))
        return 0;
    Press();
    return 1;
}

int MenuItem::OnControlLButtonUp(UINT, CPoint point)
{
    if (!m_enabled || m_separator)
        return 0;
    // A release counts only when the press began on this row; releasing outside cancels the press
    // and unlights the row.
    const bool pressedHere = m_down;
    m_down = false;
    if (!m_rect.PtInRect(point)) {
        SetState(IdleState());
        return 0;
    }
    if (pressedHere)
        Release();
    return 1;
}

void MenuItem::Activate()
{
    if (!m_enabled || m_separator)
        return;
    // m_down is cleared between the two calls so that the keyboard path ends in the same state as
    // a button-up over the row.
    Press();
    m_down = false;
    Release();
}

void MenuItem::Press()
{
    m_down = true;
    // A checkable row reports the check it had before the click and keeps its look; the check
    // itself changes on release.
    if (m_checkable) {
        SendMessageW(MCTL_CHECKCHANGED, static_cast<WPARAM>(m_check), 0);
        return;
    }
    SetState(StatePressed);
}

void MenuItem::Release()
{
    if (!m_checkable) {
        SetState(StateHot);
        SendMessageW(MCTL_CLICKED, kClickParam, 0);
        return;
    }
    // A grouped item is a choice among its siblings, so a second click keeps it.
    const int check = GetGroupName().empty() ? !m_check : 1;
    m_check = check;
    if (m_check)
        GroupMember::ResetGroupCheck(*this, false);
    // The state is set directly and the row repainted, so the new check shows even when the state
    // value is unchanged.
    m_state = HotState();
    OnControlUpdate(m_rect, FALSE, this);
}

int MenuItem::SetCheck(int check)
{
    const int old = m_check;
    // Non-checkable or disabled items keep their check, and the caller still gets the current
    // value.
    if (!m_checkable || !m_enabled)
        return old;
    SetControlCheck(check);
    if (m_check)
        GroupMember::ResetGroupCheck(*this, false);
    return old;
}

void MenuItem::SetControlCheck(int check)
{
    m_check = check ? 1 : 0;
    // The check is stored as 0 or 1 first, because IdleState and HotState read it to pick the
    // look.
    m_state = IsHover() ? HotState() : IdleState();
    if (m_visible)
        OnControlUpdate(m_rect, FALSE, this);
}

void MenuItem::ResetGroupCheck() { GroupMember::ResetGroupCheck(*this, false); }

void MenuItem::UncheckForGroup() { SetControlCheck(0); }

UINT MenuItem::GetGroupValue()
{
    // Without a manager only this item can be the group's checked one.
    if (!m_manager)
        return m_check ? m_id : 0;
    // The first checked, checkable MenuItem with the same group name, in the manager's control
    // order, gives the value.
    for (MControl* control : m_manager->GetControls()) {
        auto* item = dynamic_cast<MenuItem*>(control);
        if (item && item->m_checkable && item->m_check && item->GetGroupName() == GetGroupName())
            return item->GetControlID();
    }
    return 0;
}

TextFont MenuItem::TitleFont()
{
    // A face known to fontconfig only as an alias ("Arial" is Liberation Sans here) is
    // not among the installed families, yet pango draws it with its stand-in; a menu
    // row must never come out blank.
    TextFont font = GetDrawFont();
    // An empty face falls back to the control's own font face.
    if (font.face.empty())
        font.face = m_font.face;
    return font;
}

int MenuItem::TextLeft() const
{
    // Text starts at whichever is further right, the indent or the icon plus its two gaps. With
    // left 10, indent 12 and a 16-wide icon that is 42; without an icon it is 22.
    const int iconRight = m_image ? m_rect.left + kIconGap + m_frameWidth + kIconGap : m_rect.left;
    return std::max(m_rect.left + m_textIndent, iconRight);
}

int MenuItem::ContentWidth()
{
    if (m_separator)
        return 0;
    const int title = MRender::GetTextBounds(TitleFont(), m_title).cx;
    // For example, indent 12 and a 16-wide icon (32 with the gaps), a 60-wide title and a check
    // mark (18) need max(12, 32) + 60 + 18 = 110.
    const int icon = m_image ? kIconGap + m_frameWidth + kIconGap : 0;
    const int mark = (m_popup || m_checkable) ? kMarkWidth + kRightPadding : 0;
    return std::max(m_textIndent, icon) + title + mark;
}

void MenuItem::DrawControl(HDC& dc, CRect clip)
{
    CRect visible;
    // Nothing is drawn when the row lies outside the clip rectangle.
    if (!visible.IntersectRect(m_rect, clip))
        return;
    if (m_separator) {
        // A separator draws frame 0 of its image, or else a one-pixel line along its top edge.
        if (m_image)
            DrawImageFrame(dc, m_rect, 0);
        else
            MRender::DrawColor(dc, CRect(m_rect.left, m_rect.top, m_rect.right, m_rect.top + 1), kSeparator);
        return;
    }
    const bool hot = IsHover() && m_enabled;
    if (hot)
        MRender::DrawRoundRectange(dc, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), kHotRadius,
            m_hotColour, 0, true, m_hotColour);
    if (m_image) {
        // The icon frame is 3 when disabled, 1 when hot, 2 when checked and 0 otherwise. It is
        // clamped to the strip, so a two-frame icon shows frame 1 when disabled.
        const int frame = !m_enabled ? 3 : (hot ? 1 : (m_check ? 2 : 0));
        // The icon is centred vertically at kIconGap from the row's left edge.
        const CRect icon(m_rect.left + kIconGap, m_rect.CenterPoint().y - m_frameHeight / 2,
            m_rect.left + kIconGap + m_frameWidth, m_rect.CenterPoint().y - m_frameHeight / 2 + m_frameHeight);
        DrawImageFrame(dc, icon, std::min(frame, m_image->frames - 1));
    }
    // The title stops before the mark column even when no mark is drawn, so titles line up across
    // rows.
    const CRect text(TextLeft(), m_rect.top, m_rect.right - kRightPadding - kMarkWidth, m_rect.bottom);
    MRender::DrawTextW(dc, text, m_title, m_enabled ? m_textColor : kDisabledText, TitleFont(), AlignLeft,
        VAlignCenter, false);
    // The mark column is centred kRightPadding + kMarkWidth / 2 = 13 pixels in from the right
    // edge.
    const CPoint centre(m_rect.right - kRightPadding - kMarkWidth / 2, m_rect.CenterPoint().y);
    // A sub-menu arrow takes the column ahead of a check mark.
    if (m_popup && m_arrow && m_arrow->image) {
        const CRect arrow(centre.x - m_arrow->frameWidth / 2, centre.y - m_arrow->frameHeight / 2,
            centre.x - m_arrow->frameWidth / 2 + m_arrow->frameWidth, centre.y - m_arrow->frameHeight / 2 + m_arrow->frameHeight);
        MRender::DrawImage(dc, m_arrow->image, arrow, 0, 0, m_arrow->frameWidth, m_arrow->frameHeight);
    } else if (m_checkable && m_check) {
        const ARGB mark = hot ? kCheckMarkOnHot : kCheckMark;
        // The tick is two strokes that meet 3 pixels below the centre.
        MRender::DrawLine(dc, { centre.x - 5, centre.y }, { centre.x - 2, centre.y + 3 }, mark, 2);
        MRender::DrawLine(dc, { centre.x - 2, centre.y + 3 }, { centre.x + 5, centre.y - 4 }, mark, 2);
    }
}

} // namespace ZKUI
