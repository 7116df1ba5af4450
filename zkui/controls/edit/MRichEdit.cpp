/*
 * MRichEdit draws a rounded frame and its title, and while it has focus it shows an EntrySession
 * over EntryRect. Changed events copy the text into m_title and call OnTextEdited. Any other event
 * ends editing through EndEdit, which stores the final text and calls OnEditEnded. Subclasses
 * reshape the text area through TextRect.
 */
#include "zkui/controls/edit/MRichEdit.h"

#include "zkui/controls/edit/EditGeometry.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <algorithm>
#include <utility>

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

constexpr ARGB kHairline = 0xFF3A3D4A;
constexpr ARGB kFocusRing = 0xFF39A5FF;
constexpr ARGB kDisabledText = 0xFF808080;

} // namespace

MRichEdit::MRichEdit(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MPanel(parent, id, rect, title, visible, enabled)
{
    m_textColor = 0xFFE6E6E6;
    m_tabStop = 1;
}

const char* MRichEdit::GetClassNameW() const { return "MRichEdit"; }

CRect MRichEdit::TextRect() const
{
    CRect rect = m_rect;
    rect.DeflateRect(kPadding, kPadding);
    return rect;
}

CRect MRichEdit::EntryRect()
{
    return m_singleLine ? EditGeometry::SingleLineRect(TextRect(), m_rect, GetDrawFont().size) : TextRect();
}

Ui::TextEntryStyle MRichEdit::EntryStyle()
{
    Ui::TextEntryStyle style = EditGeometry::EntryStyleFor(GetDrawFont(), m_textColor);
    style.multiLine = !m_singleLine;
    style.numberOnly = m_numberOnly;
    style.readOnly = m_readOnly;
    style.limit = static_cast<size_t>(std::max(0, m_limit));
    style.alignment = m_align;
    style.backColour = m_backColour;
    return style;
}

void MRichEdit::DrawControl(HDC& dc, CRect)
{
    // Width and height are reduced by one so the 1-pixel outline stays inside the rectangle. The
    // outline turns to the focus colour while editing.
    MRender::DrawRoundRectange(dc, m_rect.left, m_rect.top, m_rect.Width() - 1, m_rect.Height() - 1, 4,
        IsEditing() ? kFocusRing : kHairline, 1, true, m_backColour);
    // While editing, the entry covers the text, so only the frame is drawn.
    if (IsEditing())
        return;
    MRender::DrawTextW(dc, EntryRect(), m_title, m_enabled ? m_textColor : kDisabledText, GetDrawFont(), m_align,
        m_singleLine ? VAlignCenter : VAlignTop, !m_singleLine);
}

bool MRichEdit::BeginEdit()
{
    // Calling this while already editing succeeds without reshowing the entry.
    if (IsEditing())
        return true;
    if (!m_enabled || !m_visible || m_readOnly)
        return false;
    if (!m_session.Show(m_manager, EntryStyle(), EntryRect(), m_title,
            [this](Ui::TextEntryEvent event, const std::string& text) { OnEntryEvent(event, text); }))
        return false;
    UpdateControl();
    return true;
}

void MRichEdit::EndEdit()
{
    const std::optional<std::string> text = m_session.Hide();
    if (!text)
        return;
    m_title = *text;
    UpdateControl();
    OnEditEnded();
}

void MRichEdit::OnEntryEvent(Ui::TextEntryEvent event, const std::string& text)
{
    if (!IsEditing())
        return;
    // Any event other than Changed (Enter, Escape or focus loss) ends editing and keeps the typed
    // text.
    if (event == Ui::TextEntryEvent::Changed) {
        if (text == m_title)
            return;
        m_title = text;
        OnTextEdited();
        return;
    }
    EndEdit();
}

int MRichEdit::SetControlFocus(BOOL focus)
{
    MPanel::SetControlFocus(focus);
    if (focus)
        BeginEdit();
    else
        EndEdit();
    return 0;
}

void MRichEdit::SetControlRect(CRect rect)
{
    MPanel::SetControlRect(rect);
    // A new rectangle ends editing instead of moving the entry.
    EndEdit();
}

void MRichEdit::SetControlVisible(BOOL visible)
{
    if (!visible)
        EndEdit();
    MPanel::SetControlVisible(visible);
}

void MRichEdit::SetControlEnabled(BOOL enabled)
{
    if (!enabled)
        EndEdit();
    MPanel::SetControlEnabled(enabled);
}

int MRichEdit::OnControlLButtonDown(UINT, CPoint point)
{
    // Presses in the padding outside TextRect are ignored.
    if (!m_enabled || !TextRect().PtInRect(point))
        return 0;
    m_down = true;
    SendMessageW(MCTL_PRESSED);
    BeginEdit();
    return 1;
}

int MRichEdit::OnControlLButtonUp(UINT, CPoint point)
{
    // std::exchange clears m_down on every release. A release outside the control raises no
    // MCTL_CLICKED.
    if (!std::exchange(m_down, false) || !m_rect.PtInRect(point))
        return 0;
    SendMessageW(MCTL_CLICKED);
    return 1;
}

void MRichEdit::SetControlTitle(const std::string& title)
{
    // The new text reaches a shown entry before the title compare.
    m_session.SetText(title);
    if (title == m_title)
        return;
    m_title = title;
    UpdateControl();
}

std::string MRichEdit::GetControlTitle()
{
    EndEdit();
    return m_title;
}

void MRichEdit::SetReadOnly(BOOL readOnly)
{
    m_readOnly = readOnly;
    // The entry's style is left as it is; ending editing and BeginEdit's check keep a read-only
    // edit closed.
    if (readOnly)
        EndEdit();
}

void MRichEdit::SetLimitText(int limit)
{
    m_limit = limit;
    m_session.Restyle(EntryStyle());
}

void MRichEdit::SetBackColor(ARGB colour)
{
    m_backColour = colour;
    m_session.Restyle(EntryStyle());
    UpdateControl();
}

} // namespace ZKUI
