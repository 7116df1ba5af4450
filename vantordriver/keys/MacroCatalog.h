#pragma once

#include "vantordriver/store/StoreRecords.h"

#include <map>
#include <optional>
#include <span>

// Where each stored macro sits on the keyboard: the key tables refer to a macro by its
// position in the uploaded macro area, not by its id in the store.
class MacroCatalog {
public:
    struct Entry {
        int position = 0; // 0-based
        int playTimes = 1;
    };

    MacroCatalog() = default;
    // Positions in the order given, which is the store's table order for the families
    // whose macro area holds every stored macro.
    explicit MacroCatalog(std::span<const MacroRecord> macros);

    void Add(int macroId, Entry entry);
    // Nothing for a macro that was deleted (or never reached the keyboard).
    std::optional<Entry> Find(int macroId) const;
    size_t Size() const { return m_entries.size(); }

private:
    std::map<int, Entry> m_entries;
};
