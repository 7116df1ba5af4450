#pragma once

#include "vantordriver/device/KeyboardLink.h"

class ConfigDB;
class DeviceList;

// The QT60 keeps every key's assignment per profile in the keyboard and is told about
// one key at a time; a macro goes into a free device slot with the key.

// Selects the profile, then sends the key's stored assignment: its action, or its
// default when nothing is stored for it, or its macro (written into the first free
// slot 181 to 197; nothing is written when none is free).
DeviceOpStatus SendQt60KeyAssignment(DeviceList& devices, int index, ConfigDB& store, int profile, int keyCode);

// Applying a profile on the QT60 only selects it.
DeviceOpStatus SelectQt60Profile(DeviceList& devices, int index, int profile);

// Returns the keyboard to its defaults: in profiles 1 to 4 every key that has a stored
// assignment in that profile goes back to its default and the custom light is emptied,
// then every taken macro slot is freed. The store is left to the caller.
DeviceOpStatus ResetQt60Keyboard(DeviceList& devices, int index, ConfigDB& store);
