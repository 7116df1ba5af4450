#include "vantordriver/keys/MacroEditing.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/keys/KeyNames.h"
#include "vantordriver/keys/KeyOperations.h"
#include "vantordriver/keys/StoredMacro.h"
#include "vantordriver/store/ConfigDB.h"

#include <algorithm>

namespace {

constexpr int kDelayType = 1;
constexpr int kMinRepeat = 1, kMaxRepeat = 255;
constexpr int kMaxRecordedDelay = 31000;

int NumberOrOne(const std::string& text) { return text.empty() ? 1 : Platform::ParseLenientInt(text); }

} // namespace

MacroEventRecord MakeMacroStep(int type, int value)
{
    MacroEventRecord step;
    step.type = type;
    step.value = value;
    if (type == MacroStepType::kDelay) {
        step.value = std::clamp(value, 0, kMaxRecordedDelay);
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
    macroId = draft.macroId;
    if (draft.name.empty())
        return MacroSaveResult::EmptyName;
    const int playTimes = std::clamp(NumberOrOne(draft.repeatTimes), kMinRepeat, kMaxRepeat);
    const int delayTime = NumberOrOne(draft.repeatDelay);

    if (macroId == 0) {
        macroId = store.AddMacro(draft.name, playTimes, kDelayType, delayTime);
        if (macroId <= 0) {
            Platform::Log(Platform::LogLevel::Warning, "macros", "the store did not take the macro \"%s\"",
                draft.name.c_str());
            return MacroSaveResult::StoreFailed;
        }
    } else {
        MacroRecord options { macroId, draft.name, playTimes, kDelayType, delayTime };
        if (!store.SetMacroOptions(options) || !store.RenameMacro(macroId, draft.name))
            return MacroSaveResult::StoreFailed;
        store.DeleteMacroEvents(macroId);
    }
    for (size_t index = 0; index < draft.steps.size(); ++index) {
        const MacroEventRecord& step = draft.steps[index];
        if (store.AddMacroEvent(macroId, step.type, static_cast<int>(index), step.desc, step.value) <= 0)
            return MacroSaveResult::StoreFailed;
    }
    // Only the H70 receives its macros on saving; the others get them with the key
    // table or on deletion.
    if (link.deviceType == DeviceType::kH70)
        UploadMacros(link, store, profile);
    return MacroSaveResult::Saved;
}

bool DeleteMacroAndUpload(const KeyboardLink& link, ConfigDB& store, int profile, int macroId)
{
    MacroRecord existing;
    if (!store.GetMacro(macroId, existing) || !store.DeleteMacro(macroId))
        return false;
    UploadMacros(link, store, profile);
    return true;
}
