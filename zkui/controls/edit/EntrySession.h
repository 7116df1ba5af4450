#pragma once

#include "zkui/core/ZKTypes.h"

#include "platform/ui/TextEntry.h"

#include <memory>
#include <optional>
#include <string>

namespace ZKUI {

class PaintManager;

// The window system's text entry as a control uses it while the user edits: made over
// the control's window on first use, restyled, placed and filled on each show, its
// text handed back when it hides.
class EntrySession {
public:
    using Handler = Platform::Ui::TextEntry::Handler;

    // False when the window has no entry to give (no window, no window system).
    bool Show(PaintManager* manager, const Platform::Ui::TextEntryStyle& style, CRect rect, const std::string& text,
        Handler handler);
    // The entry's text as the user left it; nothing when it was not shown.
    std::optional<std::string> Hide();
    bool IsShown() const { return m_entry && m_entry->IsShown(); }
    void Restyle(const Platform::Ui::TextEntryStyle& style);
    void Place(CRect rect);
    void SetText(const std::string& text);

private:
    std::unique_ptr<Platform::Ui::TextEntry> m_entry;
};

} // namespace ZKUI
