#pragma once

#include "vantordriver/store/StoreRecords.h"

#include <vector>

// The empty colour rows (key_rgb 0) that a new store gets for one key of the layout,
// so that painting later only has to update them. Which rows depends on where each
// model keeps its colours:
// - 101 and 103: one row of the current profile's own set;
// - 102, 201 and 206: the own set (light 20) of each profile 1 to 5;
// - 301: lights 1 to 5 of profile 1;
// - any other type: none.
std::vector<KeyColorRecord> FirstRunKeyColors(int deviceType, int currentProfile, int keyCode);
