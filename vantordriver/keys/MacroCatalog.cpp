/*
 * Maps store macro ids to their 0-based position in the uploaded area and their play count.
 */
#include "vantordriver/keys/MacroCatalog.h"

MacroCatalog::MacroCatalog(std::span<const MacroRecord> macros)
{
    int position = 0;
    // Positions follow the span's order and advance for every record.
    for (const MacroRecord& macro : macros)
        Add(macro.macroId, { position++, macro.playTimes });
}

// try_emplace keeps the first entry for a repeated id, and its later position is skipped.
void MacroCatalog::Add(int macroId, Entry entry) { m_entries.try_emplace(macroId, entry); }

std::optional<MacroCatalog::Entry> MacroCatalog::Find(int macroId) const
{
    const auto found = m_entries.find(macroId);
    if (found == m_entries.end())
        return std::nullopt;
    return found->second;
}
