#include "vantordriver/shell/Texts.h"

#include "vantordriver/shell/TextTables.h"

#include <algorithm>
#include <atomic>

namespace {

// Written by the UI thread when the user picks a language; the music worker and the
// device code may read texts at the same time.
std::atomic<int> g_uiLanguage = kLanguageChinese;

std::string_view FindText(std::span<const TextEntry> range, int id)
{
    const auto found = std::lower_bound(range.begin(), range.end(), id,
        [](const TextEntry& entry, int wanted) { return entry.id < wanted; });
    if (found == range.end() || found->id != id)
        return {};
    return found->text;
}

} // namespace

void SetUiLanguage(int lcid)
{
    g_uiLanguage.store(lcid);
}

int UiLanguage()
{
    return g_uiLanguage.load();
}

std::string GetText(int id) { return GetTextIn(UiLanguage(), id); }

std::string GetTextIn(int lcid, int id)
{
    const TextTable& table = lcid == kLanguageChinese ? ChineseTextTable() : EnglishTextTable();
    if (id >= 301 && id <= 599)
        return std::string(FindText(table.secondRange, id));
    if (id > 600)
        return std::string(FindText(table.thirdRange, id));
    return std::string(FindText(table.firstRange, id));
}
