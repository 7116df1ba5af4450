/*
 * Decides whether a macro about to be saved still fits the keyboard by running the check of the
 * device's family. The table families and the H70 judge the whole set, so WithDraft first builds
 * the list the keyboard would receive. The QT60 judges the draft alone, by trying to build its key
 * command.
 */
#include "vantordriver/keys/MacroRoom.h"

#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/keys/MacroAreaLimit.h"
#include "vantordriver/protocol/qt60/Qt60Reports.h"

#include <algorithm>
#include <vector>

namespace {

// Any key the QT60 numbers: the command's room for records is the same for every key.
constexpr int kAnyQt60Key = 0x04;

// Copies the stored macros and puts the draft in place of the one with its id; an id of 0, or one
// not found, appends it. For example, ids 3 and 5 with a draft of id 5 give 3 and the draft; with
// a draft of id 0 they give 3, 5 and the draft.
std::vector<StoredMacro> WithDraft(std::span<const StoredMacro> stored, const StoredMacro& draft)
{
    std::vector<StoredMacro> macros(stored.begin(), stored.end());
    const auto same = std::ranges::find_if(
        macros, [&](const StoredMacro& macro) { return macro.macro.macroId == draft.macro.macroId; });
    if (draft.macro.macroId > 0 && same != macros.end())
        *same = draft;
    else
        macros.push_back(draft);
    return macros;
}

// Only the draft's own refusal counts, and a refusal for having no events is not taken as a lack
// of room.
bool H70HasRoom(const std::vector<StoredMacro>& macros, int draftId, const MacroEventEncoder& encoder)
{
    for (const auto& [macroId, refusal] : PlanH70MacroArea(macros, encoder).refused)
        if (macroId == draftId && refusal != H70MacroRefusal::NoEvents)
            return false;
    return true;
}

} // namespace

bool KeyboardHasRoomForMacro(
    int deviceType, std::span<const StoredMacro> stored, const StoredMacro& draft, const MacroEventEncoder& h70Encoder)
{
    const std::optional<DeviceFamily> family = FamilyOfDeviceType(deviceType);
    if (!family)
        return true;
    switch (*family) {
    case DeviceFamily::Qt70:
    case DeviceFamily::Qt80:
        return MacroAreaWithinLimit(WithDraft(stored, draft));
    case DeviceFamily::H70:
        return H70HasRoom(WithDraft(stored, draft), draft.macro.macroId, h70Encoder);
    case DeviceFamily::Qt60: {
        // A draft that encodes to no records sends nothing, so it has room; otherwise its command
        // must build with the first macro slot.
        const std::vector<uint8_t> records = EncodeQt60MacroRecords(draft.steps);
        return records.empty()
            || Qt60KeyMacroCommand(kAnyQt60Key, kQt60FirstMacroSlot, draft.macro.playTimes, records).has_value();
    }
    }
    return true;
}
