#pragma once

#include "zkui/controls/list/InPlaceEditor.h"

#include "platform/ui/TextEntry.h"

#include <memory>
#include <string>

namespace ZKUI {

// The lists' in-place editor: the window system's own text entry, the same one the
// edit control lays over its text, so that renaming a row takes input methods, the
// clipboard and undo like any other text field.
class ZKUI_API TextEntryListEditor : public InPlaceEditor {
public:
    // Null when the window does not exist or no window system is open.
    static std::unique_ptr<TextEntryListEditor> Create(HWND owner, const TextFont& font);

    void Show(CRect rect, const std::string& text, ARGB textColour, COLORREF background) override;
    void Hide() override;
    bool IsShown() const override;
    std::string GetText() const override;

private:
    explicit TextEntryListEditor(const TextFont& font) : m_font(font) {}
    void OnEntryEvent(Platform::Ui::TextEntryEvent event);

    TextFont m_font;
    std::unique_ptr<Platform::Ui::TextEntry> m_entry;
};

} // namespace ZKUI
