#pragma once

#include "vantordriver/keys/H70MacroArea.h"
#include "vantordriver/device/KeyboardLink.h"
#include "vantordriver/keys/SlotMaps.h"

class ConfigDB;
class LibraryContext;

// The key and macro uploads of the H70, through the device library with its retry
// rule. Profiles 1 to 4 are the keyboard's; profile 5 exists only in the program and
// is never sent.

// The 126 key actions of the profile with SetKey (layer 0).
DeviceOpStatus UploadH70KeyTable(LibraryContext& library, ConfigDB& store, int profile, const SlotMaps& maps);

// ClearMacro, one AddMacro per macro that fits (H70MacroArea), SetMacro. With no stored
// macro only ClearMacro is called.
DeviceOpStatus UploadH70Macros(LibraryContext& library, ConfigDB& store, int profile);

// Makes profile 1 to 4 the keyboard's active one: byte 30 of its configuration table.
DeviceOpStatus SwitchH70Profile(LibraryContext& library, int profile);

// The library's new_key_action as the macro encoding takes it.
MacroEventEncoder LibraryMacroEventEncoder(LibraryContext& library);
