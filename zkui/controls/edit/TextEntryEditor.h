#pragma once

#include "zkui/controls/edit/EntrySession.h"
#include "zkui/controls/list/InPlaceEditor.h"

namespace ZKUI {

// The lists' in-place editor on the window system's text entry: Enter commits,
// Escape cancels, losing the keyboard focus reports so.
class ZKUI_API TextEntryEditor final : public InPlaceEditor {
public:
    // The longest row text the editor takes.
    static constexpr size_t kLimit = 120;

    explicit TextEntryEditor(PaintManager* manager) : m_manager(manager) { }

    void Show(CRect rect, const std::string& text, ARGB textColour, COLORREF background) override;
    void Hide() override;
    bool IsShown() const override { return m_session.IsShown(); }
    std::string GetText() const override { return m_text; }

private:
    PaintManager* m_manager;
    EntrySession m_session;
    // What the entry held when it last reported or was hidden.
    std::string m_text;
};

} // namespace ZKUI
