/*
 * Carries out the macro editor's save and the macro list's delete for any front end. SaveMacro
 * checks the name, the repeat delay and the keyboard's room before touching the store. It then
 * writes the macro row and its steps in one transaction through StoreDraft, and only then uploads,
 * for the H70 alone. DeleteMacroAndUpload removes the macro and re-sends the remaining ones.
 * MakeMacroStep gives each step the description the recorder and editor show.
 */
#include "vantordriver/keys/MacroEditing.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/device/LibraryContext.h"
#include "vantordriver/keys/H70KeyOperations.h"
#include "vantordriver/keys/KeyNames.h"
#include "vantordriver/keys/KeyOperations.h"
#include "vantordriver/keys/MacroRoom.h"
#include "vantordriver/keys/StoredMacros.h"
#include "vantordriver/keys/StoredMacro.h"
#include "vantordriver/store/ConfigDB.h"
#include "vantordriver/store/StoreWriteTransaction.h"

#include <algorithm>

namespace {

constexpr int kDelayType = 1;
constexpr int kMinRepeat = 1, kMaxRepeat = 255;

// An empty field counts as 1; anything else goes to the platform's lenient parse.
int NumberOrOne(const std::string& text) { return text.empty() ? 1 : Platform::ParseLenientInt(text); }

// The H70's events come from its library while it is open; without it every key step
// counts as the one event it nearly always is, so the macro is judged all the same.
MacroEventEncoder RoomEncoder(LibraryContext& library)
{
    // An open library encodes steps into the H70's real events, so the room check sees their true
    // count.
    if (library.IsReady())
        return LibraryMacroEventEncoder(library);
    // Without the library, every step gets one zeroed 4-byte event.
    return [](int, bool, int) { return std::optional<std::array<uint8_t, 4>>(std::array<uint8_t, 4> {}); };
}

bool KeyboardHasRoomForDraft(const KeyboardLink& link, ConfigDB& store, const MacroDraft& draft)
{
    StoredMacro macro;
    macro.macro.macroId = draft.macroId;
    macro.macro.name = draft.name;
    // Clamped as in StoreDraft, so the room check sees the play count that would be stored; "0"
    // gives 1 and "300" gives 255.
    macro.macro.playTimes = std::clamp(NumberOrOne(draft.repeatTimes), kMinRepeat, kMaxRepeat);
    macro.steps = draft.steps;
    // The draft is judged against every macro the store now holds.
    return KeyboardHasRoomForMacro(link.deviceType, ReadStoredMacros(store), macro, RoomEncoder(link.library));
}

// The macro row and all its steps, or nothing: one transaction, which also makes a
// long recording one write to disk instead of one per step.
bool StoreDraft(ConfigDB& store, const MacroDraft& draft, int& macroId)
{
    const int playTimes = std::clamp(NumberOrOne(draft.repeatTimes), kMinRepeat, kMaxRepeat);
    // Not clamped here: SaveMacro has already rejected delays above kMaxRepeatDelayMs.
    const int delayTime = NumberOrOne(draft.repeatDelay);
    StoreWriteTransaction transaction(store);
    // Nothing has been written yet when the transaction does not begin.
    if (!transaction.Begun())
        return false;
    // A new macro's id is written back through the reference before its steps are added, so
    // SaveMacro must restore it on failure.
    if (macroId == 0) {
        macroId = store.AddMacro(draft.name, playTimes, kDelayType, delayTime);
        if (macroId <= 0)
            return false;
    } else {
        MacroRecord options { macroId, draft.name, playTimes, kDelayType, delayTime };
        // An existing macro gets its options and name rewritten and all its old steps deleted; the
        // || chain stops at the first failed call, and Commit is skipped.
        if (!store.SetMacroOptions(options) || !store.RenameMacro(macroId, draft.name)
            || !store.DeleteMacroEvents(macroId))
            return false;
    }
    for (size_t index = 0; index < draft.steps.size(); ++index) {
        const MacroEventRecord& step = draft.steps[index];
        // Steps are renumbered 0 to n - 1 in the draft's order, whatever their earlier positions.
        if (store.AddMacroEvent(macroId, step.type, static_cast<int>(index), step.desc, step.value) <= 0)
            return false;
    }
    return transaction.Commit();
}

} // namespace

MacroEventRecord MakeMacroStep(int type, int value)
{
    MacroEventRecord step;
    step.type = type;
    step.value = value;
    // Delays are clamped to 0..31000 with the clamped value as text, for example 45000 gives 31000
    // and "31000". Key steps take the recorder's names, so 108 becomes "Num Enter". Any other type
    // keeps an empty desc.
    if (type == MacroStepType::kDelay) {
        step.value = std::clamp(value, 0, kMaxMacroDelayMs);
        step.desc = std::to_string(step.value);
    } else if (IsKeyStep(type)) {
        step.desc = KeyNameFromVirtualKey(value, KeyNameUse::Recorder);
    } else if (IsMouseStep(type)) {
        step.desc = MouseButtonName(value);
    }
    return step;
}

MacroSaveResult SaveMacro(const KeyboardLink& link, ConfigDB& store, int profile, const MacroDraft& draft, int& macroId)
{
    // Set before the checks so that every early return reports the draft's own id.
    macroId = draft.macroId;
    if (draft.name.empty())
        return MacroSaveResult::EmptyName;
    // Counted in UTF-16 units, so a character outside the Basic Multilingual Plane counts twice
    // against the 120.
    if (Platform::Utf8ToUtf16(draft.name).size() > kMaxMacroNameLength)
        return MacroSaveResult::NameTooLong;
    // Only the upper bound is checked; an empty field counts as 1.
    if (NumberOrOne(draft.repeatDelay) > kMaxRepeatDelayMs)
        return MacroSaveResult::RepeatDelayTooLong;
    if (!KeyboardHasRoomForDraft(link, store, draft)) {
        Platform::Log(Platform::LogLevel::Warning, "macros",
            "the macro \"%s\" (%zu steps) is too big for the keyboard; not stored", draft.name.c_str(),
            draft.steps.size());
        return MacroSaveResult::TooBig;
    }
    if (!StoreDraft(store, draft, macroId)) {
        Platform::Log(Platform::LogLevel::Warning, "macros", "the store did not take the macro \"%s\"",
            draft.name.c_str());
        // StoreDraft may have set a new id before failing, so the draft's id is restored.
        macroId = draft.macroId;
        return MacroSaveResult::StoreFailed;
    }
    // Only the H70 receives its macros on saving; the others get them with the key
    // table or on deletion.
    if (link.deviceType == DeviceType::kH70 && UploadMacros(link, store, profile) == DeviceOpStatus::Failed)
        return MacroSaveResult::NotSent;
    return MacroSaveResult::Saved;
}

std::optional<DeviceOpStatus> DeleteMacroAndUpload(const KeyboardLink& link, ConfigDB& store, int profile, int macroId)
{
    MacroRecord existing;
    // GetMacro first, so an unknown id gives nothing instead of an upload.
    if (!store.GetMacro(macroId, existing) || !store.DeleteMacro(macroId))
        return std::nullopt;
    // For the QT60 and QT80 this returns NotApplicable; their macros travel with the key table or
    // the assigned key.
    return UploadMacros(link, store, profile);
}
