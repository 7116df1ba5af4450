/*
 * Adds in-place text editing to MComboBox through an EntrySession. A press on the text shows an
 * entry there, and Changed events copy the typed text into m_title live. EndEdit hides the entry,
 * keeps its final text, and clears the selection when the text differs from the selected item. A
 * press on the arrow ends editing and falls through to the base open-on-release path. Losing
 * focus, being disabled, or reading the title also ends editing first.
 */
#include "zkui/controls/combo/MComboBoxEdit.h"

#include "zkui/controls/edit/EditGeometry.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

// The pressed face of the suite's raised controls, which the text sits on while edited.
constexpr ARGB kEditBack = 0xFF1F2129;

} // namespace

MComboBoxEdit::MComboBoxEdit(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MComboBox(parent, id, rect, title, visible, enabled)
{
}

const char* MComboBoxEdit::GetClassNameW() const { return "MComboBoxEdit"; }

// The arrow area is the right inset's width at the control's right edge.
CRect MComboBoxEdit::ArrowRect() const { return { m_rect.right - m_backInsets.right, m_rect.top, m_rect.right, m_rect.bottom }; }

void MComboBoxEdit::DrawControl(HDC& dc, CRect clip)
{
    // The entry covers the text while it is shown.
    const std::string title = m_title;
    // The title is blanked only for the base draw and then restored, so it isn't drawn under the
    // entry.
    if (IsEditing())
        m_title.clear();
    MComboBox::DrawControl(dc, clip);
    m_title = title;
}

bool MComboBoxEdit::BeginEdit()
{
    if (IsEditing())
        return true;
    if (!m_enabled || !m_visible)
        return false;
    const TextFont font = GetDrawFont();
    Ui::TextEntryStyle style = EditGeometry::EntryStyleFor(font, m_textColor);
    style.backColour = kEditBack;
    // The entry covers the text rect in a centred band one font size plus 2 high; if Show fails,
    // nothing is repainted or sent.
    if (!m_session.Show(m_manager, style, EditGeometry::SingleLineRect(GetTextRect(), m_rect, font.size), m_title,
            [this](Ui::TextEntryEvent event, const std::string& text) { OnEntryEvent(event, text); }))
        return false;
    UpdateControl();
    SendMessageW(MCTL_EDITBEGIN);
    return true;
}

void MComboBoxEdit::EndEdit()
{
    const std::optional<std::string> text = m_session.Hide();
    // An empty result returns with no change and no MCTL_EDITEND.
    if (!text)
        return;
    {
        std::lock_guard lock(m_itemLock);
        m_title = *text;
        // Only a mismatch clears the selection; typing back the item's exact text keeps it.
        if (Valid(m_selected) && m_items[m_selected].text != m_title)
            m_selected = -1;
    }
    UpdateControl();
    SendMessageW(MCTL_EDITEND);
}

void MComboBoxEdit::OnEntryEvent(Ui::TextEntryEvent event, const std::string& text)
{
    if (!IsEditing())
        return;
    // Changed keeps the title in step while typing; every other event ends the edit.
    if (event == Ui::TextEntryEvent::Changed)
        m_title = text;
    else
        EndEdit();
}

int MComboBoxEdit::OnControlLButtonDown(UINT flags, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    if (ArrowRect().PtInRect(point)) {
        EndEdit();
        // Ending the edit first, then a normal press, lets the release open the list.
        return MComboBox::OnControlLButtonDown(flags, point);
    }
    // A text press starts editing and leaves m_down unset.
    BeginEdit();
    return 1;
}

int MComboBoxEdit::OnControlLButtonUp(UINT flags, CPoint point)
{
    // Only a press on the arrow opens the list.
    if (!m_down)
        return 0;
    return MComboBox::OnControlLButtonUp(flags, point);
}

int MComboBoxEdit::SetControlFocus(BOOL focus)
{
    MComboBox::SetControlFocus(focus);
    if (!focus)
        EndEdit();
    return 0;
}

void MComboBoxEdit::SetControlEnabled(BOOL enabled)
{
    // Editing ends and reports before the base class disables the control and closes the list.
    if (!enabled)
        EndEdit();
    MComboBox::SetControlEnabled(enabled);
}

std::string MComboBoxEdit::GetControlTitle()
{
    EndEdit();
    return m_title;
}

} // namespace ZKUI
