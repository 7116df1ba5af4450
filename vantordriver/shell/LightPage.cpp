#include "vantordriver/shell/LightPage.h"

#include "vantordriver/lighting/LightModeCatalog.h"
#include "vantordriver/lighting/LightOperations.h"
#include "vantordriver/shell/ControllerView.h"
#include "vantordriver/shell/VantorController.h"

#include <string>

bool LightPage::ChooseButton(int controlId)
{
    const std::optional<int> mode = LightModeOfControl(m_controller.DeviceType(), controlId);
    if (!mode)
        return false;
    m_controller.Store().SetConfig(m_controller.CurrentProfile(), "lightmode", std::to_string(*mode));
    m_currentMode = *mode;
    SendCurrentMode();
    return true;
}

bool LightPage::ChooseMode(int mode)
{
    const LightModeEntry* entry = FindLightMode(m_controller.DeviceType(), mode);
    if (!entry)
        return false;
    ChooseButton(entry->controlId);
    m_controller.View().LightModeChecked(entry->controlId);
    return true;
}

void LightPage::ReadProfileMode(int profile)
{
    std::string value;
    m_controller.Store().GetConfig(profile, "lightmode", value);
    m_currentMode = ParseStoredLightMode(value);
    const LightModeEntry* entry = FindLightMode(m_controller.DeviceType(), m_currentMode);
    m_controller.View().LightModeChecked(entry ? entry->controlId : 0);
}

void LightPage::LoadProfileMode(int profile)
{
    ReadProfileMode(profile);
    SendCurrentMode();
}

void LightPage::ShowProfileMode(int profile) { ReadProfileMode(profile); }

DeviceOpStatus LightPage::SendCurrentMode()
{
    if (!m_controller.DevicePresent())
        return DeviceOpStatus::NoKeyboard;
    return SendLightMode(m_controller.Link(), m_controller.Store(), m_controller.CurrentProfile(), m_currentMode,
        m_controller.Layout().LightSlots());
}
