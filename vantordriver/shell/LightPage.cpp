/*
 * Carries a light-mode choice from the page to the profile store and the keyboard. A button id or
 * mode number becomes a mode through the current family's catalogue, is stored under "lightmode"
 * for the current profile, kept in m_currentMode and sent. Reading a profile goes the other way,
 * from the store to the view. Device type, profile and presence come from the context at each
 * call, so they follow the controller as it changes.
 */
#include "vantordriver/shell/LightPage.h"

#include "vantordriver/lighting/LightModeCatalog.h"
#include "vantordriver/lighting/LightOperations.h"
#include "vantordriver/shell/ControllerView.h"
#include "vantordriver/layout/KeyboardLayout.h"
#include "vantordriver/store/ConfigDB.h"

#include <string>

bool LightPage::ChooseButton(int controlId)
{
    // An id that yields no mode leaves the store, the remembered mode and the keyboard untouched.
    const std::optional<int> mode = LightModeOfControl(m_context.DeviceType(), controlId);
    if (!mode)
        return false;
    // Stored before sending, so the profile keeps the choice even when SendCurrentMode returns
    // NoKeyboard.
    m_context.Store().SetConfig(m_context.CurrentProfile(), "lightmode", std::to_string(*mode));
    m_currentMode = *mode;
    SendCurrentMode();
    return true;
}

bool LightPage::ChooseMode(int mode)
{
    const LightModeEntry* entry = FindLightMode(m_context.DeviceType(), mode);
    if (!entry)
        return false;
    ChooseButton(entry->controlId);
    // Unlike a click, a choice by number also checks the mode's button in the view.
    m_context.View().LightModeChecked(entry->controlId);
    return true;
}

void LightPage::ReadProfileMode(int profile)
{
    std::string value;
    m_context.Store().GetConfig(profile, "lightmode", value);
    m_currentMode = ParseStoredLightMode(value);
    const LightModeEntry* entry = FindLightMode(m_context.DeviceType(), m_currentMode);
    // A mode the family has no entry for, such as 0 from an unreadable value, checks control 0.
    m_context.View().LightModeChecked(entry ? entry->controlId : 0);
}

void LightPage::LoadProfileMode(int profile)
{
    ReadProfileMode(profile);
    // LoadProfileMode and ShowProfileMode differ only in this send.
    SendCurrentMode();
}

void LightPage::ShowProfileMode(int profile) { ReadProfileMode(profile); }

DeviceOpStatus LightPage::SendCurrentMode()
{
    if (!m_context.DevicePresent())
        return DeviceOpStatus::NoKeyboard;
    return SendLightMode(m_context.Link(), m_context.Store(), m_context.CurrentProfile(), m_currentMode,
        m_context.Layout().LightSlots());
}
