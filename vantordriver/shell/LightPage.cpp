#include "vantordriver/shell/LightPage.h"

#include "vantordriver/lighting/LightModeCatalog.h"
#include "vantordriver/lighting/LightOperations.h"
#include "vantordriver/shell/ControllerView.h"
#include "vantordriver/layout/KeyboardLayout.h"
#include "vantordriver/store/ConfigDB.h"

#include <string>

OperationResult LightPage::ChooseButton(int controlId)
{
    const std::optional<int> mode = LightModeOfControl(m_context.DeviceType(), controlId);
    if (!mode)
        return OperationResult::Refused("control " + std::to_string(controlId) + " is no light mode of this keyboard");
    ConfigDB& store = m_context.Store();
    const uint64_t storeFailures = store.FailureCount();
    store.SetConfig(m_context.CurrentProfile(), "lightmode", std::to_string(*mode));
    m_currentMode = *mode;
    // Without a keyboard the choice is only stored, as the page always did.
    const DeviceOpStatus sent = SendCurrentMode();
    OperationResult result = OperationResult::FromStore(store, storeFailures);
    if (m_context.DevicePresent())
        result.And(OperationResult::FromDevice(sent, "the light mode"));
    return result;
}

OperationResult LightPage::ChooseMode(int mode)
{
    const LightModeEntry* entry = FindLightMode(m_context.DeviceType(), mode);
    if (!entry)
        return OperationResult::Refused("light mode " + std::to_string(mode) + " is none of this keyboard's");
    OperationResult result = ChooseButton(entry->controlId);
    m_context.View().LightModeChecked(entry->controlId);
    return result;
}

void LightPage::ReadProfileMode(int profile)
{
    std::string value;
    m_context.Store().GetConfig(profile, "lightmode", value);
    m_currentMode = ParseStoredLightMode(value);
    const LightModeEntry* entry = FindLightMode(m_context.DeviceType(), m_currentMode);
    m_context.View().LightModeChecked(entry ? entry->controlId : 0);
}

DeviceOpStatus LightPage::LoadProfileMode(int profile)
{
    ReadProfileMode(profile);
    return SendCurrentMode();
}

void LightPage::ShowProfileMode(int profile) { ReadProfileMode(profile); }

DeviceOpStatus LightPage::SendCurrentMode()
{
    if (!m_context.DevicePresent())
        return DeviceOpStatus::NoKeyboard;
    return SendLightMode(m_context.Link(), m_context.Store(), m_context.CurrentProfile(), m_currentMode,
        m_context.Layout().LightSlots());
}
