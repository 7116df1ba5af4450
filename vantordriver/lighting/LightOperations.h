#pragma once

#include "vantordriver/device/KeyboardLink.h"

#include <map>

class ConfigDB;
class LibraryContext;

// The light uploads by device type: what the controller, the light pages and the
// command line call when a mode was chosen, a profile applied or colours painted. Each
// reads the store afresh, so the keyboard receives what is stored. lightSlots is the
// layout's map from key code to LED slot; keys without one are left out.

// The built-in effect (or, on the QT70 and QT60E, the custom mode 128) as each family
// takes it: the QT70's whole light configuration with the profile's own colours, the
// QT60's mode byte (nothing for a mode it has no byte for), the QT60E's mode record
// for the profile, the QT80's mode packet (nothing for mode 0), the H70's light
// parameters with one reopen-and-retry.
DeviceOpStatus SendLightMode(
    const KeyboardLink& link, ConfigDB& store, int profile, int mode, const std::map<int, int>& lightSlots);

// The profile's own colour set (light 20) shown on the keyboard, for the families that
// keep colours per profile and show them with their own commands: the QT60's custom-light
// mode and its colour records; the QT80's mode 19 and the colour table of profile 1 (it
// has no other), only while the current mode is not 0. The QT70 shows them with SendLightMode and mode 128.
DeviceOpStatus ShowProfileColours(const KeyboardLink& link, ConfigDB& store, int profile, int currentMode,
    const std::map<int, int>& lightSlots);

// A user light into the keyboard's custom slot 1 to 5: the QT70/QT60E custom-slot
// transfer, or the H70's SetKeyColor without retry. Families without custom slots are
// not sent anything.
DeviceOpStatus TransferCustomSlot(
    const KeyboardLink& link, ConfigDB& store, int lightId, int slot, const std::map<int, int>& lightSlots);

// All-zero colour tables into the H70's custom slots 1 to 5, 100 ms apart, without
// retry; part of the reset.
DeviceOpStatus ClearH70CustomSlots(LibraryContext& library);
