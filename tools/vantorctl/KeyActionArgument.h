#pragma once

#include "vantordriver/store/StoreRecords.h"

#include <optional>
#include <string>

class ConfigDB;

// Reads the ACTION of "key set CODE ACTION" into the assignment the key menu would
// store (category, value(s), text), or explains in error why it cannot:
//   default | system:<610-620|name> | media:<630-636|name> | mouse:<650-654|name>
//   | macro:<id> | keys:[<modifier>+]<key>
// Names are the English menu texts and the key names the capture box shows, compared
// without regard to case.
std::optional<KeyAssignmentRecord> ParseKeyAction(const std::string& action, ConfigDB& store, std::string& error);

// Reads the CODE of "key set": a HID usage in hex ("0x04", "04", "E0").
std::optional<int> ParseKeyCode(const std::string& code);
