#include "vantordriver/keys/KeyCapture.h"

#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/keys/KeyCodes.h"
#include "vantordriver/keys/KeyNames.h"

namespace {

constexpr int kKeypadEnter = 108;

bool IsModifierKey(int virtualKey)
{
    return virtualKey == 91 || virtualKey == 92 || (virtualKey >= 160 && virtualKey <= 165);
}

} // namespace

void KeyCapture::Clear()
{
    m_modifier = 0;
    m_modifierName.clear();
    m_mainKey = 0;
    m_mainKeyName.clear();
}

KeyCapture::Taken KeyCapture::Take(int virtualKey)
{
    const int sided = SidedVirtualKey(virtualKey);
    // The window's key events tell keypad Enter apart (the separator key), and a key
    // command for it must carry the keypad's usage; it is named as the recorder names it.
    const KeyNameUse naming = sided == kKeypadEnter ? KeyNameUse::Recorder : KeyNameUse::KeyCapture;
    std::string name = KeyNameFromVirtualKey(sided, naming);
    // A key the keyboards have no usage for could only be stored as nothing at all.
    if (name.empty() || UsageFromVirtualKey(sided) == 0)
        return Taken::Refused;
    if (IsModifierKey(sided)) {
        m_modifier = sided;
        m_modifierName = std::move(name);
        return Taken::Modifier;
    }
    m_mainKey = sided;
    m_mainKeyName = std::move(name);
    return Taken::MainKey;
}

std::string KeyCapture::Shown() const
{
    if (!m_modifierName.empty() && !m_mainKeyName.empty())
        return m_modifierName + " + " + m_mainKeyName;
    return m_modifierName.empty() ? m_mainKeyName : m_modifierName;
}

KeyAssignmentRecord KeyCapture::Assignment() const
{
    KeyAssignmentRecord assignment;
    assignment.macroType = MacroType::kKeyCommand;
    assignment.macroValue = m_mainKey ? UsageFromVirtualKey(m_mainKey) : 0;
    assignment.macroValue2 = m_modifier ? UsageFromVirtualKey(m_modifier) : 0;
    if (!m_modifierName.empty() && !m_mainKeyName.empty())
        assignment.macroDesc = m_modifierName + "+" + m_mainKeyName;
    else
        assignment.macroDesc = m_modifierName.empty() ? m_mainKeyName : m_modifierName;
    return assignment;
}
