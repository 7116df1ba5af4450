#pragma once

#include "vantordriver/store/ConfigDB.h"

#include <map>
#include <vector>

// The coloured keys of a user light as the store holds them: key code to colour.
inline std::map<int, int> StoredLightColours(ConfigDB& store, int lightId)
{
    std::vector<KeyColorRecord> rows;
    store.ListKeyColors(1, lightId, rows);
    std::map<int, int> coloured;
    for (const KeyColorRecord& row : rows)
        if (row.keyRgb)
            coloured[row.keyCode] = row.keyRgb;
    return coloured;
}
