#pragma once

#include "vantordriver/keys/StoredMacro.h"

#include <vector>

class ConfigDB;

// Every stored macro with its steps, in table order: what every macro upload and every
// macro position in a key table is built from.
std::vector<StoredMacro> ReadStoredMacros(ConfigDB& store);
