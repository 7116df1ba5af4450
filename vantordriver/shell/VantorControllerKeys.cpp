// The controller's key and macro operations: what the key menu, the macro editor and
// the macro list do, for the window and the command line alike.

#include "vantordriver/shell/VantorController.h"

#include "vantordriver/keys/KeyOperations.h"
#include "vantordriver/shell/ControllerView.h"

#include "platform/core/Log.h"

namespace {

constexpr int kTextConnectDevice = 502;
constexpr int kTextSetSuccessful = 505;
constexpr int kToastWidth = 260;

} // namespace

bool VantorController::AssignKey(int keyCode, const KeyAssignmentRecord& assignment)
{
    if (!m_devicePresent) {
        m_view.ShowToast(kTextConnectDevice, kToastWidth);
        return false;
    }
    if (!KeyTakesAssignment(m_deviceType, Slots(), keyCode)) {
        Platform::Log(Platform::LogLevel::Warning, "keys", "key 0x%02x has no place in the keyboard's key table; not assigned",
            keyCode);
        return false;
    }
    KeyAssignmentRecord record = assignment;
    record.profile = m_currentProfile;
    record.keyCode = keyCode;
    m_store.SetKeyAssignment(record);
    ShowKeyMarks(m_currentProfile);
    SendKeyAssignment(Link(), m_store, m_currentProfile, Slots(), keyCode);
    // The keyboard does not confirm; like the key menu, the stored choice is reported.
    m_view.ShowToast(kTextSetSuccessful, kToastWidth);
    return true;
}

MacroSaveResult VantorController::SaveMacro(const MacroDraft& draft, int& macroId)
{
    const MacroSaveResult result = ::SaveMacro(Link(), m_store, m_currentProfile, draft, macroId);
    if (result == MacroSaveResult::Saved)
        m_view.MacroListChanged();
    return result;
}

bool VantorController::DeleteMacro(int macroId)
{
    if (!DeleteMacroAndUpload(Link(), m_store, m_currentProfile, macroId))
        return false;
    m_view.MacroListChanged();
    return true;
}
