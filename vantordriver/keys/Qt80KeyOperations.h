#pragma once

#include "vantordriver/device/KeyboardLink.h"
#include "vantordriver/protocol/qt80/Qt80Chunks.h"

#include <functional>
#include <map>

class ConfigDB;
class DeviceList;

// The QT80's key table, on the cable and through the receiver: the macro area first
// (when there are macros within the limit), then the profile's table. setBusy is told
// true for the whole upload and false after it.
DeviceOpStatus UploadQt80KeyTable(DeviceList& devices, int index, Qt80Link link, ConfigDB& store, int profile,
    const std::map<int, int>& keySlots, const std::function<void(bool)>& setBusy);
