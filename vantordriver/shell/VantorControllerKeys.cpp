// The controller's key and macro operations: what the key menu, the macro editor and
// the macro list do, for the window and the command line alike.

#include "vantordriver/shell/VantorController.h"

#include "vantordriver/keys/H70KeyOperations.h"
#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/keys/KeyOperations.h"
#include "vantordriver/shell/ControllerView.h"
#include "vantordriver/shell/Texts.h"

#include "platform/core/Log.h"

#include <cstdio>

namespace {

constexpr int kTextConnectDevice = 502;
constexpr int kTextSetSuccessful = 505;
constexpr int kTextMacroTooLong = 378;
constexpr int kTextMacroNotSent = 379;
constexpr int kToastWidth = 260;
constexpr int kWideToastWidth = 360;

} // namespace

OperationResult VantorController::AssignKey(int keyCode, const KeyAssignmentRecord& assignment)
{
    if (!m_devicePresent) {
        m_view.ShowToast(kTextConnectDevice, kToastWidth);
        return OperationResult::Refused(GetText(kTextConnectDevice));
    }
    if (!KeyTakesAssignment(m_deviceType, Slots(), keyCode)) {
        char reason[80];
        std::snprintf(reason, sizeof reason, "key 0x%02X has no place in the keyboard's key table", keyCode);
        Platform::Log(Platform::LogLevel::Warning, "keys", "%s; not assigned", reason);
        return OperationResult::Refused(reason);
    }
    // The H70 leaves a macro it cannot hold out of its macro area, and a key bound to it
    // would keep its default without a word: refuse the binding instead.
    if (m_deviceType == DeviceType::kH70 && assignment.macroType == MacroType::kMacro)
        if (const std::optional<H70MacroRefusal> refusal
            = H70MacroRefusalOf(m_library, m_store, assignment.macroValue))
            return OperationResult::Refused("the HOLM H70 cannot play macro " + std::to_string(assignment.macroValue)
                + ": it " + H70MacroRefusalText(*refusal));
    KeyAssignmentRecord record = assignment;
    record.profile = m_currentProfile;
    record.keyCode = keyCode;
    const uint64_t storeFailures = m_store.FailureCount();
    m_store.SetKeyAssignment(record);
    OperationResult result = OperationResult::FromStore(m_store, storeFailures);
    if (!result)
        return result;
    ShowKeyMarks(m_currentProfile);
    result = OperationResult::FromDevice(
        SendKeyAssignment(Link(), m_store, m_currentProfile, Slots(), keyCode), "the key assignment");
    // The keyboard does not confirm; like the key menu, the stored choice is reported
    // once it was sent without a failed exchange.
    if (result)
        m_view.ShowToast(kTextSetSuccessful, kToastWidth);
    return result;
}

OperationResult VantorController::SaveMacro(const MacroDraft& draft, int& macroId)
{
    const uint64_t storeFailures = m_store.FailureCount();
    switch (::SaveMacro(Link(), m_store, m_currentProfile, draft, macroId)) {
    case MacroSaveResult::EmptyName:
        return OperationResult::Refused("a macro needs a name");
    case MacroSaveResult::NameTooLong:
        return OperationResult::Refused("a macro name has at most " + std::to_string(kMaxMacroNameLength) + " characters");
    case MacroSaveResult::RepeatDelayTooLong:
        return OperationResult::Refused("the repeat delay is at most " + std::to_string(kMaxRepeatDelayMs) + " ms");
    case MacroSaveResult::TooBig:
        m_view.ShowToast(kTextMacroTooLong, kWideToastWidth);
        return OperationResult::Refused(GetTextIn(kLanguageEnglish, kTextMacroTooLong));
    case MacroSaveResult::StoreFailed: {
        OperationResult failed = OperationResult::FromStore(m_store, storeFailures);
        return failed ? OperationResult::Refused("the store did not take the macro") : failed;
    }
    case MacroSaveResult::NotSent:
        // Stored all the same: the keyboard gets it with the next upload, after it is
        // plugged in again at the latest.
        m_view.MacroListChanged();
        m_view.ShowToast(kTextMacroNotSent, kWideToastWidth);
        return OperationResult::FromDevice(DeviceOpStatus::Failed, "the macros");
    case MacroSaveResult::Saved:
        break;
    }
    m_view.MacroListChanged();
    return {};
}

OperationResult VantorController::DeleteMacro(int macroId)
{
    const uint64_t storeFailures = m_store.FailureCount();
    const std::optional<DeviceOpStatus> sent = DeleteMacroAndUpload(Link(), m_store, m_currentProfile, macroId);
    OperationResult result = OperationResult::FromStore(m_store, storeFailures);
    if (!sent)
        return result ? OperationResult::Refused("there is no macro with id " + std::to_string(macroId)) : result;
    if (m_devicePresent)
        result.And(OperationResult::FromDevice(*sent, "the remaining macros"));
    if (result)
        m_view.MacroListChanged();
    return result;
}
