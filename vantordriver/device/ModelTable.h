#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One keyboard the configurator looks for.
struct ModelEntry {
    std::string name; // shown as the model label while connected
    int deviceType = 0;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::string interfacePattern; // in exact case, e.g. "mi_01"
    bool connected = false;
    int listIndex = -1; // position in the device list, -1 when absent
};

// The keyboards to look for: the HOLM H70, then the models the user added in the
// settings key "Models" (~/.config/Vantor/Models.ini), one value per keyboard:
//   <name>=<device type>,<vendor id hex>,<product id hex>,<interface pattern>
// e.g. "VANTOR QT80=201,258A,00C4,mi_00". Lines that do not parse are logged and
// skipped, as are device types the configurator does not know; with ignored, each
// such line is also described there for the caller to show.
std::vector<ModelEntry> BuildModelTable(std::vector<std::string>* ignored = nullptr);

// The built-in entry.
ModelEntry H70ModelEntry();

// The entries that make the emulated keyboards of demo mode known: one per device type
// in the comma-separated list (the H70 is known already). Unknown types are skipped.
std::vector<ModelEntry> DemoModelEntries(const std::string& deviceTypes);

// Reads one user line; false when it does not parse.
bool ParseModelEntry(const std::string& name, const std::string& value, ModelEntry& entry);
