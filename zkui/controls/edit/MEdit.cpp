/*
 * MEdit draws a skinned box itself: a state frame from its image strip, then its title, a password
 * mask or a grey tip, then an optional icon. Gaining focus, or a press, lays an EntrySession over
 * EditRect. Changed events copy the text into m_title and raise MCTL_TEXTCHANGED. Enter, Escape or
 * focus loss go through HideEdit, which takes the final text, resets the state and raises
 * MCTL_EDITEND. Setters that affect the entry restyle a live session so changes show at once.
 */
#include "zkui/controls/edit/MEdit.h"

#include "platform/core/Text.h"
#include "platform/ui/VirtualKeys.h"
#include "zkui/controls/edit/EditGeometry.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <algorithm>

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

constexpr int kFrameCorner = 4;
constexpr int kEditInset = 6;
constexpr ARGB kTipColour = 0xFFA0A0A0;

// Encodes one code point as UTF-16 and converts it to UTF-8. Above 0xFFFF it splits into a
// surrogate pair; for example, U+1F600 gives 0xF600 after the offset, so the pair is
// 0xD800+0x3D=0xD83D and 0xDC00+0x200=0xDE00.
std::string Utf8Of(char32_t character)
{
    std::u16string units;
    if (character >= 0x10000)
        units = { static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10)),
            static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF)) };
    else
        units = { static_cast<char16_t>(character) };
    return Platform::Utf16ToUtf8(units);
}

} // namespace

MEdit::MEdit(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
    , m_state(enabled ? StateNormal : StateDisabled)
{
    m_textColor = 0xFE050505;
    m_tabStop = 1;
}

MEdit::~MEdit() = default;

const char* MEdit::GetClassNameW() const { return "ZKControl"; }

CRect MEdit::GetIconRect() const { return EditGeometry::RightIconRect(m_rect, m_icon); }

// An explicit text rectangle always wins. Otherwise the control is inset 6 on every side and stops
// 2 pixels short of the icon, never crossing its own left edge. For example, a 200x30 control with
// no icon gives 6,6,194,24 before single-line centring.
CRect MEdit::EditRect()
{
    if (!m_textRect.IsRectEmpty())
        return m_textRect;
    CRect rect = m_rect;
    rect.DeflateRect(kEditInset, kEditInset);
    if (m_icon)
        rect.right = std::max(rect.left, GetIconRect().left - 2);
    return m_multiLine ? rect : EditGeometry::SingleLineRect(rect, m_rect, GetDrawFont().size);
}

std::string MEdit::ShownText() const
{
    if (!m_password)
        return m_title;
    std::string masked;
    const std::string mask = Utf8Of(m_passwordChar);
    // One mask per character, not per UTF-8 byte, so a three-character title shows three masks.
    for (size_t i = Ui::CountCharacters(m_title); i > 0; --i)
        masked += mask;
    return masked;
}

void MEdit::DrawControl(HDC& dc, CRect)
{
    if (m_image && m_image->image && m_image->frameWidth > 0) {
        // The state picks the frame, clamped to the last frame available. With 2 frames,
        // StateDisabled (3) draws frame 1, and with 0 or 1 frames every state draws frame 0.
        const int frame = std::clamp(m_state, 0, std::max(1, m_image->frames) - 1);
        MRender::DrawImageFrame(dc, m_image->image, m_rect, frame * m_image->frameWidth, 0, m_image->frameWidth,
            m_image->frameHeight, kFrameCorner);
    }
    // The edit box covers the text while it is shown.
    if (!IsEditFocused()) {
        // The tip appears only while the title is empty, and it is drawn in grey.
        const bool tip = m_title.empty();
        const std::string text = tip ? m_tip : ShownText();
        if (!text.empty()) {
            TextFont font = m_editFontSet ? m_editFont : GetDrawFont();
            CRect rect = m_textRect.IsRectEmpty() ? m_rect : m_textRect;
            // Unlike EditRect, a single line is inset only horizontally here, and VAlignCenter
            // does the vertical placement.
            if (m_textRect.IsRectEmpty()) {
                rect.DeflateRect(kEditInset, m_multiLine ? kEditInset : 0);
                if (m_icon)
                    rect.right = std::max(rect.left, GetIconRect().left - 2);
            }
            MRender::DrawTextW(dc, rect, text, tip ? kTipColour : m_textColor, font, m_align,
                m_multiLine ? VAlignTop : VAlignCenter, m_multiLine != FALSE);
        }
    }
    if (m_icon && m_icon->image && m_icon->frameWidth > 0) {
        const int frame = std::clamp(m_iconState, 0, std::max(1, m_icon->frames) - 1);
        const CRect icon = GetIconRect();
        MRender::DrawImage(dc, m_icon->image, icon, frame * m_icon->frameWidth, 0, m_icon->frameWidth,
            m_icon->frameHeight);
    }
}

bool MEdit::PointerOnIcon() const
{
    Ui::POINT pointer {};
    // The cursor is read in screen coordinates and mapped into the paint window. Any failure
    // counts as not on the icon.
    if (!m_icon || !m_manager || !Ui::GetCursorPos(&pointer) || !Ui::ScreenToClient(m_manager->GetPaintWnd(), &pointer))
        return false;
    return GetIconRect().PtInRect(CPoint(pointer.x, pointer.y));
}

bool MEdit::CanEdit() const { return m_enabled && m_visible && !m_readOnly && m_manager && m_manager->GetPaintWnd(); }

BOOL MEdit::IsEditFocused() const { return m_session.IsShown(); }

Ui::TextEntryStyle MEdit::EntryStyle()
{
    // Uses the font captured by SetEditFont if it was called, or else the current draw font.
    Ui::TextEntryStyle style = EditGeometry::EntryStyleFor(m_editFontSet ? m_editFont : GetDrawFont(), m_textColor);
    style.multiLine = m_multiLine;
    style.password = m_password;
    style.passwordChar = m_passwordChar;
    style.numberOnly = m_numberOnly;
    style.readOnly = m_readOnly;
    style.acceptCharacters = m_charMessage;
    // A negative limit becomes 0.
    style.limit = static_cast<size_t>(std::max(0, m_limit));
    style.alignment = m_align;
    style.backColour = ArgbFromColorRef(m_editBack, 0xFF);
    // The colour is still converted even when kSystemBack asks for the theme's background instead.
    style.systemBackground = m_editBack == kSystemBack;
    return style;
}

bool MEdit::ShowEdit()
{
    if (!CanEdit())
        return false;
    // The entry is owned by m_session, a member, so the entry holding this handler is destroyed
    // with the control.
    if (!m_session.Show(m_manager, EntryStyle(), EditRect(), m_title,
            [this](Ui::TextEntryEvent event, const std::string& text) { OnEditEvent(event, text); }))
        return false;
    // The state is set before MCTL_EDITBEGIN, so listeners already see StateEditing.
    SetState(StateEditing);
    SendMessageW(MCTL_EDITBEGIN);
    return true;
}

void MEdit::HideEdit()
{
    // Hide gives nothing when the entry is not shown. This means repeated calls, such as focus
    // loss followed by GetControlTitle, raise MCTL_EDITEND only once.
    const std::optional<std::string> text = m_session.Hide();
    if (!text)
        return;
    m_title = *text;
    SetState(m_enabled ? StateNormal : StateDisabled);
    UpdateControl();
    SendMessageW(MCTL_EDITEND, 0, 0);
}

void MEdit::OnEditEvent(Ui::TextEntryEvent event, const std::string& text)
{
    // Drops events that arrive after the entry has been hidden.
    if (!IsEditFocused())
        return;
    switch (event) {
    case Ui::TextEntryEvent::Changed: {
        // A Changed event that does not alter the text raises nothing.
        if (text == m_title)
            return;
        m_title = text;
        SendMessageW(MCTL_TEXTCHANGED);
        UpdateControl();
        break;
    }
    case Ui::TextEntryEvent::FocusLost:
    case Ui::TextEntryEvent::Enter:
    // Escape keeps what was typed as well, because HideEdit takes the entry's text in every case.
    case Ui::TextEntryEvent::Escape:
        HideEdit();
        break;
    }
}

void MEdit::SetState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    UpdateControl();
}

void MEdit::SetIconState(int state)
{
    if (state == m_iconState)
        return;
    m_iconState = state;
    UpdateControl();
}

int MEdit::SetControlFocus(BOOL focus)
{
    MControlFont::SetControlFocus(focus);
    // A press on the icon gives the focus too, and must not start editing.
    if (focus && !PointerOnIcon())
        ShowEdit();
    else if (!focus)
        HideEdit();
    return 0;
}

void MEdit::SetControlRect(CRect rect)
{
    MControlFont::SetControlRect(rect);
    // Moves the entry only while it is shown; the next Show places it from EditRect anyway.
    m_session.Place(EditRect());
}

void MEdit::SetControlVisible(BOOL visible)
{
    // Editing ends before the control hides, so the typed text lands in the title.
    if (!visible)
        HideEdit();
    MControlFont::SetControlVisible(visible);
}

void MEdit::SetControlEnabled(BOOL enabled)
{
    if (!enabled)
        HideEdit();
    MControlFont::SetControlEnabled(enabled);
    // Assigned directly, without SetState's comparison and repaint.
    m_state = enabled ? StateNormal : StateDisabled;
}

int MEdit::OnControlMouseMove(UINT, CPoint point)
{
    if (!m_enabled)
        return 0;
    const bool inside = m_rect.PtInRect(point);
    // While editing, hovering does not change the state.
    if (m_state != StateEditing)
        SetState(inside ? StateHot : StateNormal);
    // While the icon is held, its state stays pressed.
    if (!m_iconDown)
        SetIconState(GetIconRect().PtInRect(point) ? IconHot : IconNormal);
    return inside;
}

int MEdit::OnControlLButtonDown(UINT, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    // A press on the icon ends editing and raises kIconPressed. Its release on the icon raises
    // MCTL_EDITCLICK.
    if (m_icon && GetIconRect().PtInRect(point)) {
        m_iconDown = true;
        SetIconState(IconPressed);
        HideEdit();
        SendMessageW(kIconPressed);
        return 1;
    }
    // Taking the focus may have started the editing already.
    if (IsEditFocused() || ShowEdit())
        SendMessageW(MCTL_PRESSED);
    return 1;
}

int MEdit::OnControlLButtonUp(UINT, CPoint point)
{
    if (!m_iconDown)
        return 0;
    m_iconDown = false;
    const bool onIcon = GetIconRect().PtInRect(point);
    SetIconState(onIcon ? IconHot : IconNormal);
    if (onIcon)
        SendMessageW(MCTL_EDITCLICK);
    return 1;
}

int MEdit::OnControlKeyDown(UINT vk, UINT repeat, UINT modifier)
{
    // Space acts as a click only when the entry is not open, raising MCTL_PRESSED and then
    // MCTL_CLICKED.
    if (vk == Ui::VK_SPACE && m_focused && m_enabled && !IsEditFocused()) {
        SendMessageW(MCTL_PRESSED);
        SendMessageW(MCTL_CLICKED);
        return 1;
    }
    return MControlFont::OnControlKeyDown(vk, repeat, modifier);
}

void MEdit::SetControlTitle(const std::string& title)
{
    // The text is pushed to a shown entry first, and the title and repaint change only if the text
    // differs.
    m_session.SetText(title);
    if (title == m_title)
        return;
    m_title = title;
    UpdateControl();
}

std::string MEdit::GetControlTitle()
{
    HideEdit();
    return m_title;
}

void MEdit::SetTextRect(CRect rect)
{
    m_textRect = rect;
    m_session.Place(EditRect());
    UpdateControl();
}

int MEdit::SetIconImage(const std::string& file, int frames)
{
    // Without a manager, or if loading fails, this returns 0 and keeps the previous icon.
    ImgResInfo* icon = m_manager ? m_manager->AddImgResInfo(file, frames) : nullptr;
    if (!icon)
        return 0;
    m_icon = icon;
    UpdateControl();
    return 1;
}

void MEdit::SetTipInfo(const std::string& tip)
{
    m_tip = tip;
    UpdateControl();
}

void MEdit::SetLimitText(int limit)
{
    m_limit = limit;
    m_session.Restyle(EntryStyle());
}

void MEdit::SetEditBKColor(COLORREF colour)
{
    m_editBack = colour;
    m_session.Restyle(EntryStyle());
}

void MEdit::SetEditFont()
{
    // Takes a snapshot of the draw font, so later font changes do not reach the entry.
    m_editFont = GetDrawFont();
    m_editFontSet = true;
    m_session.Restyle(EntryStyle());
}

void MEdit::EnablePassWord(BOOL enable)
{
    m_password = enable;
    m_session.Restyle(EntryStyle());
    UpdateControl();
}

void MEdit::SetPassWordChar(char32_t character)
{
    m_passwordChar = character;
    m_session.Restyle(EntryStyle());
    UpdateControl();
}

void MEdit::EnableMultLine(BOOL enable)
{
    m_multiLine = enable;
    m_session.Restyle(EntryStyle());
    UpdateControl();
}

void MEdit::SetReadOnly(BOOL readOnly)
{
    m_readOnly = readOnly;
    // Read-only ends editing now, and CanEdit refuses any later ShowEdit.
    if (readOnly)
        HideEdit();
    m_session.Restyle(EntryStyle());
}

void MEdit::SetNumberOnly(BOOL numberOnly)
{
    m_numberOnly = numberOnly;
    m_session.Restyle(EntryStyle());
}

void MEdit::EnableCharMessage(BOOL enable)
{
    m_charMessage = enable;
    m_session.Restyle(EntryStyle());
}

} // namespace ZKUI
