/*
 * EntrySession keeps one window-system text entry per owner, made lazily on the first successful
 * Show and then reused. Show restyles, places and fills it. Hide returns its text only if it was
 * visible, so callers can tell whether editing was under way. Place and SetText reach only a shown
 * entry, while Restyle reaches any entry already made.
 */
#include "zkui/controls/edit/EntrySession.h"

#include "zkui/core/PaintManager.h"

namespace Ui = Platform::Ui;

namespace ZKUI {

bool EntrySession::Show(PaintManager* manager, const Ui::TextEntryStyle& style, CRect rect, const std::string& text,
    Handler handler)
{
    // The handler is used only when the entry is created, so a handler passed to a later Show is
    // not used.
    if (!m_entry) {
        if (!manager || !manager->GetPaintWnd())
            return false;
        m_entry = Ui::TextEntry::Create(manager->GetPaintWnd(), std::move(handler));
        if (!m_entry)
            return false;
    }
    m_entry->SetStyle(style);
    m_entry->Place(rect);
    m_entry->SetText(text);
    m_entry->Show();
    return true;
}

std::optional<std::string> EntrySession::Hide()
{
    if (!IsShown())
        return std::nullopt;
    std::string text = m_entry->GetText();
    m_entry->Hide();
    return text;
}

void EntrySession::Restyle(const Ui::TextEntryStyle& style)
{
    if (m_entry)
        m_entry->SetStyle(style);
}

void EntrySession::Place(CRect rect)
{
    if (IsShown())
        m_entry->Place(rect);
}

void EntrySession::SetText(const std::string& text)
{
    if (IsShown())
        m_entry->SetText(text);
}

} // namespace ZKUI
