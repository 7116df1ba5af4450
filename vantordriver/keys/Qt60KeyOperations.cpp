/*
 * Sends the QT60 its per-profile key settings one key at a time, and resets it. A key's assignment
 * comes from the store, or is a bare default with only its profile and key code set. Ordinary
 * actions go as one key command. A macro is encoded into records, written into the first slot
 * whose query reads free, and then bound to the key by a second command that names that slot. Each
 * public operation first checks that the device index has an entry, keeps sending after a failed
 * report, and reports Failed at the end.
 */
#include "vantordriver/keys/Qt60KeyOperations.h"

#include "vantordriver/protocol/qt60/Qt60Transfers.h"
#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/protocol/qt60/Qt60Reports.h"

#include "vantordriver/device/DeviceList.h"
#include "vantordriver/store/ConfigDB.h"

#include "platform/core/Log.h"

#include <optional>

namespace {

constexpr const char* kComponent = "keys";
constexpr int kKeyboardProfiles = 4;

// Takes the first stored row for the key code in the profile; when there is none it returns
// nullopt, which the caller turns into the default.
std::optional<KeyAssignmentRecord> StoredAssignment(ConfigDB& store, int profile, int keyCode)
{
    std::vector<KeyAssignmentRecord> assignments;
    store.ListKeyAssignments(profile, assignments);
    for (KeyAssignmentRecord& assignment : assignments)
        if (assignment.keyCode == keyCode)
            return std::move(assignment);
    return std::nullopt;
}

KeyAssignmentRecord DefaultAssignment(int profile, int keyCode)
{
    KeyAssignmentRecord assignment;
    assignment.profile = profile;
    assignment.keyCode = keyCode;
    return assignment;
}

// A failed query is no proof that the slot is free: it is passed over.
std::optional<int> FindFreeMacroSlot(DeviceList& devices, int index)
{
    // Slots are tried in ascending order, and the first whose answered query has byte 8 at 0 is
    // taken.
    for (int slot = kQt60FirstMacroSlot; slot <= kQt60LastMacroSlot; ++slot) {
        Qt60Report query = Qt60SlotQuery(slot);
        if (ExchangeQt60Report(devices, index, query) && query[8] == 0)
            return slot;
    }
    return std::nullopt;
}

DeviceOpStatus SendKeyCommand(DeviceList& devices, int index, const KeyAssignmentRecord& assignment)
{
    // An empty MacroCatalog is enough here, because assignments of macro type are routed to
    // SendKeyMacro and never reach this call.
    const std::optional<Qt60Report> command = Qt60KeyCommand(assignment, MacroCatalog {});
    if (!command) {
        Platform::Log(Platform::LogLevel::Warning, kComponent, "key 0x%02x: nothing the QT60 can take (type %d, %d)",
            assignment.keyCode, assignment.macroType, assignment.macroValue);
        return DeviceOpStatus::NothingToSend;
    }
    return SendQt60Report(devices, index, *command) ? DeviceOpStatus::Done : DeviceOpStatus::Failed;
}

DeviceOpStatus SendKeyMacro(DeviceList& devices, int index, ConfigDB& store, const KeyAssignmentRecord& assignment)
{
    std::vector<MacroEventRecord> steps;
    store.ListMacroEvents(assignment.macroValue, steps);
    const std::vector<uint8_t> records = EncodeQt60MacroRecords(steps);
    int playTimes = 1;
    if (!store.GetMacroPlayTimes(assignment.macroValue, playTimes) || records.empty()) {
        // A deleted or empty macro would take a slot that then still reads as free; the
        // key goes back to its default instead, as in the other families.
        Platform::Log(Platform::LogLevel::Warning, kComponent, "macro %d has nothing to play; key 0x%02x is reset",
            assignment.macroValue, assignment.keyCode);
        return SendKeyCommand(devices, index, DefaultAssignment(assignment.profile, assignment.keyCode));
    }
    // Whether the key and the records fit the command is known before a slot is sought.
    if (!Qt60KeyMacroCommand(assignment.keyCode, kQt60FirstMacroSlot, playTimes, records)) {
        Platform::Log(Platform::LogLevel::Warning, kComponent, "macro %d does not fit key 0x%02x of the QT60",
            assignment.macroValue, assignment.keyCode);
        return DeviceOpStatus::NothingToSend;
    }
    const std::optional<int> slot = FindFreeMacroSlot(devices, index);
    if (!slot) {
        Platform::Log(Platform::LogLevel::Warning, kComponent, "no free macro slot on the keyboard for macro %d",
            assignment.macroValue);
        return DeviceOpStatus::NothingToSend;
    }
    // The records go into the slot before the key is pointed at it. The &= still sends the key
    // command when the slot write failed, and either failure gives Failed.
    bool sent = SendQt60Report(devices, index, Qt60SlotWrite(*slot, records));
    sent &= SendQt60Report(devices, index, *Qt60KeyMacroCommand(assignment.keyCode, *slot, playTimes, records));
    return sent ? DeviceOpStatus::Done : DeviceOpStatus::Failed;
}

} // namespace

DeviceOpStatus SelectQt60Profile(DeviceList& devices, int index, int profile)
{
    if (!devices.Entry(index))
        return DeviceOpStatus::NoKeyboard;
    return SendQt60Report(devices, index, Qt60ProfileSelect(profile)) ? DeviceOpStatus::Done : DeviceOpStatus::Failed;
}

DeviceOpStatus SendQt60KeyAssignment(DeviceList& devices, int index, ConfigDB& store, int profile, int keyCode)
{
    if (!devices.Entry(index))
        return DeviceOpStatus::NoKeyboard;
    if (keyCode == 0)
        return DeviceOpStatus::NothingToSend;
    // The profile is selected first so that the key command lands in it; a failed selection does
    // not stop the send and is only reflected in the result.
    const bool selected = SendQt60Report(devices, index, Qt60ProfileSelect(profile));
    const KeyAssignmentRecord assignment
        = StoredAssignment(store, profile, keyCode).value_or(DefaultAssignment(profile, keyCode));
    const DeviceOpStatus status = assignment.macroType == MacroType::kMacro
        ? SendKeyMacro(devices, index, store, assignment)
        : SendKeyCommand(devices, index, assignment);
    // A failed selection turns only Done into Failed. For example, if the selection fails but the
    // command is sent, the result is Failed; NothingToSend stays NothingToSend.
    return status == DeviceOpStatus::Done && !selected ? DeviceOpStatus::Failed : status;
}

DeviceOpStatus ResetQt60Keyboard(DeviceList& devices, int index, ConfigDB& store)
{
    if (!devices.Entry(index))
        return DeviceOpStatus::NoKeyboard;
    bool allSent = true;
    // Profiles 1 to kKeyboardProfiles are handled in turn: each is selected, every key with a
    // stored row gets its default command, and the light is set to the custom mode with no
    // colours.
    for (int profile = 1; profile <= kKeyboardProfiles; ++profile) {
        allSent &= SendQt60Report(devices, index, Qt60ProfileSelect(profile));
        std::vector<KeyAssignmentRecord> assignments;
        store.ListKeyAssignments(profile, assignments);
        // A key whose default builds no command is passed over without counting as a failure.
        for (const KeyAssignmentRecord& assignment : assignments)
            if (const auto command = Qt60KeyCommand(DefaultAssignment(profile, assignment.keyCode), MacroCatalog {}))
                allSent &= SendQt60Report(devices, index, *command);
        allSent &= SendQt60Report(devices, index, Qt60LightMode(kQt60CustomLightMode));
        allSent &= SendQt60Report(devices, index, Qt60CustomColours({}));
    }
    // A slot is freed only when its query succeeds and byte 8 is not 0; a failed query leaves the
    // slot as it is and is not counted as a failure.
    for (int slot = kQt60FirstMacroSlot; slot <= kQt60LastMacroSlot; ++slot) {
        Qt60Report query = Qt60SlotQuery(slot);
        if (ExchangeQt60Report(devices, index, query) && query[8] != 0)
            allSent &= SendQt60Report(devices, index, Qt60SlotWrite(slot, {}));
    }
    return allSent ? DeviceOpStatus::Done : DeviceOpStatus::Failed;
}
