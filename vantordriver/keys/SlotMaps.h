#pragma once

#include <map>

// The current layout's maps from key code to key slot (key_index) and to LED slot
// (light_index), as the layout loader keeps them.
struct SlotMaps {
    const std::map<int, int>& keySlots;
    const std::map<int, int>& lightSlots;
};
