/*
 * Turns the CODE and ACTION words of "key set" into a key code and the assignment record the key
 * menu would store. ParseKeyAction splits the action at its first colon and dispatches on the
 * kind. For system, media and mouse, FixedEntry looks the value up in a fixed table by id or
 * English text. For keys, KeyCombination stores the HID usages of named keys, and for macro the id
 * is checked against the store. Every failure sets error and returns nullopt.
 */
#include "tools/vantorctl/KeyActionArgument.h"

#include "platform/core/Text.h"
#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/keys/KeyCodes.h"
#include "vantordriver/keys/KeyNames.h"
#include "vantordriver/shell/Texts.h"
#include "vantordriver/store/ConfigDB.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <span>

namespace {

// Equal lengths first, then a byte-wise tolower comparison; the unsigned char cast keeps tolower
// defined for bytes above 127.
bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Digits only, so "", "-1" and "+3" are not decimal.
bool IsDecimal(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The entry of a fixed category named by its id or its English text.
template <typename Entry>
const Entry* FindEntry(std::span<const Entry> entries, std::string_view text)
{
    // Entries are tried in table order and the first match wins; digits are compared with the id,
    // and any text is compared with the English name, whatever the output language.
    for (const Entry& entry : entries)
        if ((IsDecimal(text) && Platform::ParseLenientInt(text) == entry.id)
            || SameText(GetTextIn(kLanguageEnglish, entry.textId), text))
            return &entry;
    return nullptr;
}

template <typename Entry>
std::string EntryList(std::span<const Entry> entries)
{
    std::string list;
    for (const Entry& entry : entries)
        list += (list.empty() ? "" : ", ") + std::to_string(entry.id) + " " + GetTextIn(kLanguageEnglish, entry.textId);
    return list;
}

template <typename Entry>
std::optional<KeyAssignmentRecord> FixedEntry(
    std::span<const Entry> entries, int macroType, std::string_view kind, std::string_view text, std::string& error)
{
    const Entry* entry = FindEntry(entries, text);
    if (!entry) {
        error = "unknown " + std::string(kind) + " '" + std::string(text) + "' (one of: " + EntryList(entries) + ")";
        return std::nullopt;
    }
    KeyAssignmentRecord record;
    record.macroType = macroType;
    record.macroValue = entry->id;
    // The stored description comes from GetText while matching used English, so it need not equal
    // the typed text.
    record.macroDesc = GetText(entry->textId);
    return record;
}

bool IsModifierKey(int virtualKey) { return virtualKey == 91 || virtualKey == 92 || (virtualKey >= 160 && virtualKey <= 165); }

std::optional<KeyAssignmentRecord> KeyCombination(std::string_view text, std::string& error)
{
    // The first '+' after the modifier's name separates it from the key, so "Ctrl+Num +"
    // still reads.
    int modifier = 0, key = 0;
    std::string modifierName, keyName;
    // Searching from index 1 leaves a leading '+' to the key name: "Ctrl+Num +" splits at 4 into
    // "Ctrl" and "Num +", and a plain "+" is not split at all.
    const size_t plus = text.size() > 1 ? text.find('+', 1) : std::string_view::npos;
    std::string_view keyPart = plus == std::string_view::npos ? text : text.substr(plus + 1);
    if (plus != std::string_view::npos) {
        const std::string_view modifierPart = text.substr(0, plus);
        modifier = VirtualKeyFromKeyName(modifierPart, KeyNameUse::KeyCapture);
        if (!IsModifierKey(modifier)) {
            error = "'" + std::string(modifierPart) + "' is not a modifier (Ctrl, Shift, Alt, Windows, RCtrl, RShift, RAlt, RWindows)";
            return std::nullopt;
        }
        modifierName = KeyNameFromVirtualKey(modifier, KeyNameUse::KeyCapture);
    }
    key = VirtualKeyFromKeyName(keyPart, KeyNameUse::KeyCapture);
    // For "Ctrl+Shift+C", when "Shift+C" is no key name, keyPart splits again at 5 into "Shift".
    // That is a modifier, so the message asks for one modifier instead of calling the key unknown.
    if (key == 0) {
        // "Ctrl+Shift+C": the keyboards keep one modifier with a key.
        const size_t second = keyPart.size() > 1 ? keyPart.find('+', 1) : std::string_view::npos;
        if (second != std::string_view::npos
            && IsModifierKey(VirtualKeyFromKeyName(keyPart.substr(0, second), KeyNameUse::KeyCapture)))
            error = "'" + std::string(text) + "' has more modifiers than the keyboard takes; give one modifier and"
                " one key, e.g. Ctrl+C";
        else
            error = "unknown key name '" + std::string(keyPart) + "'";
        return std::nullopt;
    }
    // A modifier alone is a key command of its own, as the capture box takes it; after a
    // modifier the capture box would have replaced the first with the second.
    if (IsModifierKey(key)) {
        if (plus != std::string_view::npos) {
            error = "'" + std::string(keyPart) + "' is a modifier; give one modifier and one other key";
            return std::nullopt;
        }
        // Here modifier is still 0, so the swap leaves key 0, and the record holds only the
        // modifier, in macroValue2 and the description.
        std::swap(modifier, key);
    }
    keyName = key ? KeyNameFromVirtualKey(key, KeyNameUse::KeyCapture) : std::string();
    if (modifier)
        modifierName = KeyNameFromVirtualKey(modifier, KeyNameUse::KeyCapture);

    KeyAssignmentRecord record;
    record.macroType = MacroType::kKeyCommand;
    record.macroValue = key ? UsageFromVirtualKey(key) : 0;
    record.macroValue2 = modifier ? UsageFromVirtualKey(modifier) : 0;
    record.macroDesc = modifierName.empty() ? keyName : keyName.empty() ? modifierName : modifierName + "+" + keyName;
    return record;
}

} // namespace

// The prefix is stripped only when something follows it, so "0x" alone fails as hex. from_chars
// takes a minus sign, which value <= 0 then rejects, as it does "00". The range is 1 to 0xFF: "E0"
// gives 224 and "100" fails.
std::optional<int> ParseKeyCode(const std::string& code)
{
    std::string_view digits = code;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits.remove_prefix(2);
    int value = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (digits.empty() || failure != std::errc() || end != digits.data() + digits.size() || value <= 0 || value > 0xFF)
        return std::nullopt;
    return value;
}

std::optional<KeyAssignmentRecord> ParseKeyAction(const std::string& action, ConfigDB& store, std::string& error)
{
    if (action == "default")
        return KeyAssignmentRecord {};
    // Splitting at the first colon keeps later colons in the value, so "keys:Ctrl+:" hands
    // "Ctrl+:" to KeyCombination; no colon or an empty value fails before the kind is read.
    const size_t colon = action.find(':');
    const std::string kind = action.substr(0, colon);
    const std::string value = colon == std::string::npos ? std::string() : action.substr(colon + 1);
    if (colon == std::string::npos || value.empty()) {
        error = "an action is default, system:, media:, mouse:, macro: or keys: with a value, not '" + action + "'";
        return std::nullopt;
    }
    if (kind == "system")
        return FixedEntry(SystemCommands(), MacroType::kSystemCommand, "system command", value, error);
    if (kind == "media")
        return FixedEntry(MultimediaCommands(), MacroType::kMultimedia, "multimedia command", value, error);
    if (kind == "mouse")
        return FixedEntry(MouseFunctions(), MacroType::kMouse, "mouse function", value, error);
    if (kind == "keys")
        return KeyCombination(value, error);
    if (kind == "macro") {
        MacroRecord macro;
        // Needs digits only and an existing store row; the message starts with "there is no
        // macro", which SetKey checks to report a failed lookup rather than bad usage.
        if (!IsDecimal(value) || !store.GetMacro(Platform::ParseLenientInt(value), macro)) {
            error = "there is no macro with id '" + value + "'";
            return std::nullopt;
        }
        KeyAssignmentRecord record;
        record.macroType = MacroType::kMacro;
        record.macroValue = macro.macroId;
        record.macroDesc = macro.name;
        return record;
    }
    error = "unknown kind of action '" + kind + "' (default, system, media, mouse, macro or keys)";
    return std::nullopt;
}
