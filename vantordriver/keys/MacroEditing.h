#pragma once

#include "vantordriver/device/KeyboardLink.h"
#include "vantordriver/store/StoreRecords.h"

#include <string>
#include <vector>

class ConfigDB;

// Saving and deleting macros as the macro editor and the macro list do, for every
// front end: the editor's checks and clamping, the store, and the uploads that follow.

struct MacroDraft {
    int macroId = 0; // 0: a new macro
    std::string name;
    std::string repeatTimes; // as typed; empty counts as 1, clamped to 1..255
    std::string repeatDelay; // milliseconds as typed; empty counts as 1
    // In the order the user gave them; type and value as stored, desc as shown.
    std::vector<MacroEventRecord> steps;
};

enum class MacroSaveResult { Saved, EmptyName, StoreFailed };

// Stores the draft (a new row, or the existing row updated and its steps replaced in the
// draft's order), then, for the H70, uploads every macro. macroId receives the id.
MacroSaveResult SaveMacro(const KeyboardLink& link, ConfigDB& store, int profile, const MacroDraft& draft, int& macroId);

// Removes the macro and its steps, then uploads the remaining macros to the models that
// keep a macro table (QT70, QT60E; the H70 in profiles 1 to 4). False when there is no
// such macro or the store did not delete it.
bool DeleteMacroAndUpload(const KeyboardLink& link, ConfigDB& store, int profile, int macroId);

// The step as the editor writes it: its description is the key or button name, or the
// delay in decimal; delays are capped at 31000 ms as the recorder caps them.
MacroEventRecord MakeMacroStep(int type, int value);
