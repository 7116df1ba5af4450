#pragma once

#include "vantordriver/device/ModelTable.h"

#include <cstdint>
#include <string>
#include <vector>

// A keyboard that is attached, by what a user can name it with --device.
struct AttachedKeyboard {
    int deviceType = 0;
    std::string title;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::string interfaceName;
};

// Every keyboard of the model table that is attached, as the controller's scan finds
// them.
std::vector<AttachedKeyboard> FindAttachedKeyboards(const std::vector<ModelEntry>& models);

// Whether id names the keyboard: its interface name, "vid:pid" in hex, or its device
// type.
bool NamesKeyboard(const std::string& id, const AttachedKeyboard& keyboard);

// "301 HOLM H70 258a:010c hid#...; 201 ...", for messages.
std::string ListKeyboards(const std::vector<AttachedKeyboard>& keyboards);

// The model table narrowed to this keyboard's command interface, so that the
// controller finds it alone.
std::vector<ModelEntry> ModelsOnlyFor(const AttachedKeyboard& keyboard, const std::vector<ModelEntry>& models);
