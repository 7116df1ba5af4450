#pragma once

#include "platform/ui/Backend.h"

#include <functional>

namespace Platform::Ui {

// The headless stand-in for a native text entry: a text with the caret at its end,
// fed by simulated keys and by text committed as an input method or a paste would.
class HeadlessTextEntry final : public NativeTextEntry {
public:
    using Forget = std::function<void(HeadlessTextEntry*)>;

    HeadlessTextEntry(HWND owner, NativeTextEntryEvents& events, Forget forget);
    ~HeadlessTextEntry() override;

    void SetStyle(const TextEntryStyle& style) override { m_style = style; }
    void SetText(const std::string& text) override { m_text = text; }
    std::string GetText() override { return m_text; }
    void Place(const RECT& clientRect) override { m_rect = clientRect; }
    void Show() override { m_shown = true; }
    void Hide() override { m_shown = false; }

    HWND Owner() const { return m_owner; }
    bool IsShown() const { return m_shown; }
    RECT ClientRect() const { return m_rect; }
    // Takes a key press while the entry has the focus; false for a key it ignores.
    bool TakeKey(uint32_t keysym, uint32_t character, unsigned modifiers);
    // Inserts text at the caret as the user's input; false when nothing was taken.
    bool Insert(const std::string& text);
    void LoseFocus() { m_events.OnNativeEntryEvent(TextEntryEvent::FocusLost, m_text); }

private:
    HWND m_owner;
    NativeTextEntryEvents& m_events;
    Forget m_forget;
    TextEntryStyle m_style;
    std::string m_text;
    RECT m_rect;
    bool m_shown = false;
};

} // namespace Platform::Ui
