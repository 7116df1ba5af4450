/*
 * Reads every macro row, then each one's events into its steps, keeping the store's macro order
 * with each step list beside its own macro.
 */
#include "vantordriver/keys/StoredMacros.h"

#include "vantordriver/store/ConfigDB.h"

std::vector<StoredMacro> ReadStoredMacros(ConfigDB& store)
{
    std::vector<MacroRecord> macros;
    store.ListMacros(macros);
    std::vector<StoredMacro> stored(macros.size());
    for (size_t i = 0; i < macros.size(); ++i) {
        stored[i].macro = std::move(macros[i]);
        store.ListMacroEvents(stored[i].macro.macroId, stored[i].steps);
    }
    return stored;
}
