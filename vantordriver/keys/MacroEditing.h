#pragma once

#include "vantordriver/device/KeyboardLink.h"
#include "vantordriver/store/StoreRecords.h"

#include <optional>
#include <string>
#include <vector>

class ConfigDB;

// Saving and deleting macros as the macro editor and the macro list do, for every
// front end: the editor's checks and clamping, the store, and the uploads that follow.

struct MacroDraft {
    int macroId = 0; // 0: a new macro
    std::string name; // 1 to kMaxMacroNameLength characters
    std::string repeatTimes; // as typed; empty counts as 1, clamped to 1..255
    std::string repeatDelay; // milliseconds as typed, up to kMaxRepeatDelayMs; empty counts as 1
    // In the order the user gave them; type and value as stored, desc as shown.
    std::vector<MacroEventRecord> steps;
};

enum class MacroSaveResult {
    Saved,
    EmptyName,
    NameTooLong,
    RepeatDelayTooLong,
    TooBig, // the keyboard has no room for it (MacroRoom); nothing stored, nothing sent
    StoreFailed, // nothing of the draft was stored
    NotSent, // stored, but the H70 did not take its macros
};

// The editor's name edit takes this many characters (UTF-16 units, as the store's
// readers count them) and its Repeat Delay edit five digits.
inline constexpr size_t kMaxMacroNameLength = 120;
inline constexpr int kMaxRepeatDelayMs = 99999;

// Checks the draft as the editor's fields limit it and whether the keyboard has room
// for it, then stores it (a new row, or the existing row updated and its steps replaced
// in the draft's order) in one transaction, so that the store holds the whole macro or
// keeps what it held before, then, for the H70, uploads every macro. macroId receives the id
// (the draft's own when nothing was stored).
MacroSaveResult SaveMacro(const KeyboardLink& link, ConfigDB& store, int profile, const MacroDraft& draft, int& macroId);

// Removes the macro and its steps, then uploads the remaining macros to the models that
// keep a macro table (QT70, QT60E; the H70 in profiles 1 to 4) and gives the upload's
// status. Nothing when there is no such macro or the store did not delete it.
std::optional<DeviceOpStatus> DeleteMacroAndUpload(const KeyboardLink& link, ConfigDB& store, int profile, int macroId);

// The longest delay step the recorder keeps.
inline constexpr int kMaxMacroDelayMs = 31000;

// The step as the editor writes it: its description is the key or button name, or the
// delay in decimal; delays are capped at kMaxMacroDelayMs as the recorder caps them.
MacroEventRecord MakeMacroStep(int type, int value);
