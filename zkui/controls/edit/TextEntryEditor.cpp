/*
 * TextEntryEditor shows an entry with a 120-character limit, the given colours and text. Its
 * handler keeps m_text current and maps Enter, Escape and focus loss to Ended's Commit, Cancel and
 * FocusLost.
 */
#include "zkui/controls/edit/TextEntryEditor.h"

#include "zkui/core/PaintManager.h"

namespace Ui = Platform::Ui;

namespace ZKUI {

void TextEntryEditor::Show(CRect rect, const std::string& text, ARGB textColour, COLORREF background)
{
    Ui::TextEntryStyle style;
    style.limit = kLimit;
    // Alpha is forced opaque.
    style.textColour = textColour | 0xFF000000;
    style.backColour = ArgbFromColorRef(background, 0xFF);
    m_text = text;
    m_session.Show(m_manager, style, rect, text, [this](Ui::TextEntryEvent event, const std::string& now) {
        if (!IsShown())
            return;
        // Updated before Ended, even on Cancel, so GetText returns what was typed.
        m_text = now;
        if (event == Ui::TextEntryEvent::Enter)
            Ended(End::Commit);
        else if (event == Ui::TextEntryEvent::Escape)
            Ended(End::Cancel);
        else if (event == Ui::TextEntryEvent::FocusLost)
            Ended(End::FocusLost);
    });
}

void TextEntryEditor::Hide()
{
    if (std::optional<std::string> text = m_session.Hide())
        m_text = std::move(*text);
}

} // namespace ZKUI
