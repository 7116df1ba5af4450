#pragma once

#include "platform/core/Export.h"
#include "platform/ui/Types.h"

#include <functional>
#include <memory>
#include <string>

// A real text entry of the window system laid over part of a window's client area, so
// that input methods, the clipboard, selection and undo behave as on every other
// desktop program. The window system keeps drawing the window; the entry covers its
// rectangle while shown.
namespace Platform::Ui {

struct TextEntryStyle {
    bool multiLine = false;
    bool password = false;
    // The character shown for every character of a password.
    char32_t passwordChar = U'\u25CF';
    bool numberOnly = false;
    bool readOnly = false;
    // Whether typed characters are taken at all.
    bool acceptCharacters = true;
    // Most characters the text holds; 0 for no limit.
    size_t limit = 0;
    // 0 left, 1 centre, 2 right.
    int alignment = 0;
    std::string fontFace;
    // Pixel size of the em.
    int fontSize = 12;
    // Straight ARGB.
    uint32_t textColour = 0xFF000000;
    uint32_t backColour = 0xFFFFFFFF;
    // The desktop theme's background instead of backColour.
    bool systemBackground = false;
};

enum class TextEntryEvent {
    // The text changed through the user (typing, pasting, an input method, undo).
    Changed,
    // The entry lost the keyboard focus while shown.
    FocusLost,
    Enter,
    Escape,
};

class NativeTextEntry;
class NativeTextEntryEvents;

class VANTOR_EXPORT TextEntry {
public:
    // The handler runs on the UI thread from the message loop, never from inside a
    // native callback, so it may hide or destroy the entry. text is the entry's text
    // when the event happened.
    using Handler = std::function<void(TextEntryEvent event, const std::string& text)>;

    // Null when the window does not exist or no window system is open.
    static std::unique_ptr<TextEntry> Create(HWND owner, Handler handler);
    ~TextEntry();
    TextEntry(const TextEntry&) = delete;
    TextEntry& operator=(const TextEntry&) = delete;

    HWND Owner() const { return m_owner; }
    void SetStyle(const TextEntryStyle& style);
    const TextEntryStyle& Style() const { return m_style; }
    // The text is cleaned as typed text is: valid UTF-8, no control characters (a
    // multi-line entry keeps line breaks), digits only when asked, cut at the limit.
    void SetText(const std::string& text);
    std::string GetText() const;
    // The rectangle in the owner's client coordinates.
    void Place(RECT clientRect);
    RECT Placement() const { return m_placement; }
    // Shows the entry with the caret at the end of the text and gives it the focus.
    void Show();
    void Hide();
    bool IsShown() const { return m_shown; }

private:
    TextEntry(HWND owner, Handler handler);

    HWND m_owner = nullptr;
    Handler m_handler;
    TextEntryStyle m_style;
    RECT m_placement;
    bool m_shown = false;
    // Declared before the native entry, which reports to it until it is gone.
    std::unique_ptr<NativeTextEntryEvents> m_events;
    std::unique_ptr<NativeTextEntry> m_native;
    // Events wait in the message queue; they must not reach an entry deleted meanwhile.
    std::shared_ptr<TextEntry*> m_alive;
};

// Cleans text given to an entry: malformed UTF-8 becomes U+FFFD, control characters are
// dropped (line breaks stay in a multi-line entry, as "\n"), a digits-only entry keeps
// digits only, and at most room characters are kept.
VANTOR_EXPORT std::string CleanEntryText(const std::string& text, const TextEntryStyle& style, size_t room);
// How many more characters an entry holding currentCharacters takes (SIZE_MAX when
// it has no limit).
VANTOR_EXPORT size_t EntryRoom(const TextEntryStyle& style, size_t currentCharacters);
// Characters (code points) of valid UTF-8 text.
VANTOR_EXPORT size_t CountCharacters(const std::string& text);

} // namespace Platform::Ui
