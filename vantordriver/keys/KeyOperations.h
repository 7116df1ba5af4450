#pragma once

#include "vantordriver/device/KeyboardLink.h"
#include "vantordriver/keys/SlotMaps.h"

class ConfigDB;

// The key and macro uploads by device type: what the controller, the editors and the
// command line call when an assignment or a macro was stored, or a profile applied.
// Each reads the store afresh, so the keyboard receives what is stored.

// The profile's whole key table: QT70/QT60E and QT80 (its macros first) directly, the
// H70 through the library. The QT60 has no table (SendKeyAssignment).
DeviceOpStatus UploadKeyTable(const KeyboardLink& link, ConfigDB& store, int profile, const SlotMaps& maps);

// Whether an assignment of the key can reach the keyboard: the table families need the
// key's slot in their table (the key slot; the H70's LED slot). A key without one would
// be stored and shown but never sent, so the key menu does not offer it and the
// controller refuses it. The QT60 addresses keys by their own number.
bool KeyTakesAssignment(int deviceType, const SlotMaps& maps, int keyCode);

// After one key's assignment was stored: the QT60 gets that key's command, every other
// model its whole key table.
DeviceOpStatus SendKeyAssignment(
    const KeyboardLink& link, ConfigDB& store, int profile, const SlotMaps& maps, int keyCode);

// Every stored macro: the QT70/QT60E macro area, the H70's macros. The QT80 gets its
// macros with every key table and the QT60 with the key they are assigned to.
DeviceOpStatus UploadMacros(const KeyboardLink& link, ConfigDB& store, int profile);

// Makes the profile the keyboard's own active one: the QT60's profile select, the H70's
// configuration table (profiles 1 to 4). The other models have a single profile.
DeviceOpStatus SwitchKeyboardProfile(const KeyboardLink& link, int profile);
