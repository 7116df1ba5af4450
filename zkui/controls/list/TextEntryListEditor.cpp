#include "zkui/controls/list/TextEntryListEditor.h"

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

// Row names are stored as they are typed; the edit control's default length keeps
// them within what the rows can show.
constexpr size_t kNameLimit = 120;

// COLORREF 0x00BBGGRR to opaque ARGB.
uint32_t Opaque(COLORREF colour)
{
    return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

} // namespace

std::unique_ptr<TextEntryListEditor> TextEntryListEditor::Create(HWND owner, const TextFont& font)
{
    std::unique_ptr<TextEntryListEditor> editor(new TextEntryListEditor(font));
    TextEntryListEditor* self = editor.get();
    editor->m_entry = Ui::TextEntry::Create(owner, [self](Ui::TextEntryEvent event, const std::string&) { self->OnEntryEvent(event); });
    if (!editor->m_entry)
        return nullptr;
    return editor;
}

void TextEntryListEditor::OnEntryEvent(Ui::TextEntryEvent event)
{
    // Only an entry still shown ends an edit: hiding it may report a late focus loss.
    if (!m_entry->IsShown())
        return;
    switch (event) {
    case Ui::TextEntryEvent::Enter: Ended(End::Commit); break;
    case Ui::TextEntryEvent::Escape: Ended(End::Cancel); break;
    case Ui::TextEntryEvent::FocusLost: Ended(End::FocusLost); break;
    case Ui::TextEntryEvent::Changed: break;
    }
}

void TextEntryListEditor::Show(CRect rect, const std::string& text, ARGB textColour, COLORREF background)
{
    Ui::TextEntryStyle style;
    style.limit = kNameLimit;
    style.fontFace = m_font.face;
    style.fontSize = m_font.size;
    style.textColour = textColour | 0xFF000000u;
    style.backColour = Opaque(background);
    m_entry->SetStyle(style);
    m_entry->Place(rect);
    m_entry->SetText(text);
    m_entry->Show();
}

void TextEntryListEditor::Hide() { m_entry->Hide(); }

bool TextEntryListEditor::IsShown() const { return m_entry->IsShown(); }

std::string TextEntryListEditor::GetText() const { return m_entry->GetText(); }

} // namespace ZKUI
