#pragma once

#include "vantordriver/keys/KeyTables.h"
#include "vantordriver/device/KeyboardLink.h"

#include <map>

class ConfigDB;
class DeviceList;

// The key table and the macro area of the QT70 and QT60E.

// The profile's whole key table: begin, header, the table, end, commit.
DeviceOpStatus UploadQt70KeyTable(DeviceList& devices, int index, Qt70Model model, ConfigDB& store, int profile,
    const std::map<int, int>& keySlots);

// Every stored macro: begin, header, 30 ms, the area, 30 ms, end. Not sent without
// macros or over the keyboard's limit.
DeviceOpStatus UploadQt70MacroArea(DeviceList& devices, int index, ConfigDB& store);
