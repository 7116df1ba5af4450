/*
 * Wraps a native text entry that the desktop's back end makes for an existing window, and keeps
 * the style, placement and shown state on this side. Native callbacks go to DeferredEvents, which
 * copies each event and its text into a task for Desktop::Defer. The task calls the handler only
 * if the entry's m_alive pointer still exists. The free functions clean and count text for
 * entries.
 */
#include "platform/ui/TextEntry.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"

#include <algorithm>
#include <cstdint>

namespace Platform::Ui {
namespace {

// Hands native events to the message loop, where the entry's handler may do anything.
class DeferredEvents final : public NativeTextEntryEvents {
public:
    DeferredEvents(std::weak_ptr<TextEntry*> entry, TextEntry::Handler handler)
        : m_entry(std::move(entry))
        , m_handler(std::move(handler))
    {
    }

    void OnNativeEntryEvent(TextEntryEvent event, const std::string& text) override
    {
        Desktop* desktop = Desktop::Current();
        if (!desktop || !m_handler)
            return;
        // The handler and text are copied into the task, so it runs after the native callback has
        // returned, and the weak pointer lets it skip an entry destroyed in between.
        desktop->Defer([entry = m_entry, handler = m_handler, event, text] {
            if (entry.lock())
                handler(event, text);
        });
    }

private:
    std::weak_ptr<TextEntry*> m_entry;
    TextEntry::Handler m_handler;
};

bool IsLineBreak(char32_t c) { return c == U'\n'; }

} // namespace

TextEntry::TextEntry(HWND owner, Handler handler)
    : m_owner(owner)
    , m_handler(std::move(handler))
    , m_alive(std::make_shared<TextEntry*>(this))
{
}

TextEntry::~TextEntry() = default;

std::unique_ptr<TextEntry> TextEntry::Create(HWND owner, Handler handler)
{
    Desktop* desktop = Desktop::Current();
    if (!desktop || !desktop->Windows().Find(owner)) {
        Log(LogLevel::Warning, "ui", "no text entry: the window %p does not exist", static_cast<void*>(owner));
        return nullptr;
    }
    std::unique_ptr<TextEntry> entry(new TextEntry(owner, std::move(handler)));
    // Made before the native entry, which is handed a reference to it and reports through it.
    entry->m_events = std::make_unique<DeferredEvents>(entry->m_alive, entry->m_handler);
    entry->m_native = desktop->Native().CreateTextEntry(owner, *entry->m_events);
    if (!entry->m_native) {
        Log(LogLevel::Warning, "ui", "the window system could not make a text entry");
        // Returning here destroys the half-built entry, so the caller gets either a working entry
        // or null.
        return nullptr;
    }
    entry->m_native->SetStyle(entry->m_style);
    return entry;
}

void TextEntry::SetStyle(const TextEntryStyle& style)
{
    m_style = style;
    m_native->SetStyle(style);
}

// Room is measured against an empty entry because the new text replaces the old: with a limit of
// 5, the first 5 kept characters stay.
void TextEntry::SetText(const std::string& text) { m_native->SetText(CleanEntryText(text, m_style, EntryRoom(m_style, 0))); }

std::string TextEntry::GetText() const { return m_native->GetText(); }

void TextEntry::Place(RECT clientRect)
{
    m_placement = clientRect;
    m_native->Place(clientRect);
}

void TextEntry::Show()
{
    m_shown = true;
    m_native->Show();
}

void TextEntry::Hide()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_native->Hide();
}

std::string CleanEntryText(const std::string& text, const TextEntryStyle& style, size_t room)
{
    const std::u16string units = Utf8ToUtf16(text);
    std::u16string kept;
    size_t characters = 0;
    // Stops once room characters are kept. With room 3, "a\x01bcd" gives "abc", because the
    // dropped control character is not counted.
    for (size_t i = 0; i < units.size() && characters < room; ++i) {
        char32_t c = units[i];
        size_t width = 1;
        // A high surrogate followed by another unit is joined with it into one code point, and
        // both units are kept or dropped together.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00), width = 2;
        // Windows line ends arrive in pasted text; one break is kept for each.
        if (c == U'\r') {
            // A CR directly followed by LF is skipped, so the pair yields only the LF that
            // follows.
            if (i + 1 < units.size() && units[i + 1] == u'\n')
                continue;
            c = U'\n';
        }
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
        const bool keep = style.numberOnly ? (c >= U'0' && c <= U'9')
                                           : (!control || (style.multiLine && IsLineBreak(c)));
        if (keep) {
            kept.append(units, i, width);
            ++characters;
        }
        i += width - 1;
    }
    return Utf16ToUtf8(kept);
}

size_t EntryRoom(const TextEntryStyle& style, size_t currentCharacters)
{
    if (style.limit == 0)
        return SIZE_MAX;
    // Never below zero: a limit of 10 with 12 characters gives 0, and with 4 characters gives 6.
    return style.limit - std::min(style.limit, currentCharacters);
}

size_t CountCharacters(const std::string& text)
{
    size_t count = 0;
    // Counts every byte that is not a continuation byte (10xxxxxx), so the two bytes of "é" count
    // once.
    for (unsigned char byte : text)
        count += (byte & 0xC0) != 0x80;
    return count;
}

} // namespace Platform::Ui
