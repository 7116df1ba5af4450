#pragma once

#include "vantordriver/store/StoreRecords.h"

#include <optional>
#include <string>
#include <vector>

// Reads the --steps of "macro add": comma-separated steps
//   down:<key> | up:<key> | delay:<ms> | mdown:<button> | mup:<button>
// with keys as names the recorder shows ("A", "Num 7", "Ctrl") or virtual-key numbers,
// buttons 1 left, 2 middle, 3 right, and delays in milliseconds (capped at 31000 as the
// recorder caps them). Nothing, with the reason in error, for anything else.
std::optional<std::vector<MacroEventRecord>> ParseMacroSteps(const std::string& steps, std::string& error);
