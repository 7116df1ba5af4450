/*
 * Keeps an entry's text with the caret fixed at its end. TakeKey turns simulated key presses into
 * deletions, line breaks, or Enter and Escape events, and Insert appends text trimmed to the style
 * and the room left. Each change reports the whole new text through the events interface. The
 * destructor calls the Forget callback so whoever listed the entry drops its pointer.
 */
#include "platform/ui/headless/HeadlessTextEntry.h"

#include "platform/core/Text.h"

namespace Platform::Ui {
namespace {

constexpr uint32_t kKeyBackSpace = 0xff08;
constexpr uint32_t kKeyReturn = 0xff0d;
constexpr uint32_t kKeyPadEnter = 0xff8d;
constexpr uint32_t kKeyEscape = 0xff1b;

} // namespace

HeadlessTextEntry::HeadlessTextEntry(HWND owner, NativeTextEntryEvents& events, Forget forget)
    : m_owner(owner)
    , m_events(events)
    , m_forget(std::move(forget))
{
}

HeadlessTextEntry::~HeadlessTextEntry() { m_forget(this); }

bool HeadlessTextEntry::TakeKey(uint32_t keysym, uint32_t character, unsigned modifiers)
{
    switch (keysym) {
    case kKeyBackSpace: {
        // A read-only or empty entry still claims the key, so Backspace does not fall through to
        // the window.
        if (m_style.readOnly || m_text.empty())
            return true;
        std::u16string units = Utf8ToUtf16(m_text);
        // Removes one UTF-16 unit, or two when the last unit is a low surrogate, so a character
        // above U+FFFF goes in one press; the round trip through UTF-16 is how the last character
        // is found in the UTF-8 text.
        const bool pair = units.size() >= 2 && units.back() >= 0xDC00 && units.back() <= 0xDFFF;
        units.resize(units.size() - (pair ? 2 : 1));
        m_text = Utf16ToUtf8(units);
        m_events.OnNativeEntryEvent(TextEntryEvent::Changed, m_text);
        return true;
    }
    case kKeyReturn:
    case kKeyPadEnter:
        if (m_style.multiLine)
            Insert("\n");
        else
            m_events.OnNativeEntryEvent(TextEntryEvent::Enter, m_text);
        return true;
    case kKeyEscape:
        m_events.OnNativeEntryEvent(TextEntryEvent::Escape, m_text);
        return true;
    default:
        break;
    }
    // Control characters, and any chord with control or alt, are left to the window by returning
    // false.
    if (character < 0x20 || (modifiers & (kModControl | kModAlt)))
        return false;
    std::u16string units;
    // Encodes the code point as a surrogate pair. Example: U+1F600 minus 0x10000 is 0xF600, giving
    // 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    if (character >= 0x10000)
        units = { static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10)),
            static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF)) };
    else
        units = { static_cast<char16_t>(character) };
    Insert(Utf16ToUtf8(units));
    return true;
}

bool HeadlessTextEntry::Insert(const std::string& text)
{
    if (m_style.readOnly || !m_style.acceptCharacters)
        return false;
    // The room is counted in characters of the current text; kept may be shorter than text, and
    // when it is empty the entry stays unchanged and sends no event.
    const std::string kept = CleanEntryText(text, m_style, EntryRoom(m_style, CountCharacters(m_text)));
    if (kept.empty())
        return false;
    m_text += kept;
    m_events.OnNativeEntryEvent(TextEntryEvent::Changed, m_text);
    return true;
}

} // namespace Platform::Ui
