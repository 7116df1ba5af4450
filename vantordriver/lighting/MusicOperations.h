#pragma once

#include "vantordriver/device/KeyboardLink.h"

#include <cstdint>
#include <map>

// One frame of the music visualiser: the colours the on-screen keyboard shows (by key
// code) placed on the keyboard's LED slots. Only the QT60E and the H70 take frames:
// the QT60E as a start packet, a stream of eight reports and an end, each step only when
// the one before went through; the H70 through SendMusicData, skipped when the library
// lacks that export. No retry either way: the next frame follows within 33 ms.
DeviceOpStatus SendMusicFrame(
    const KeyboardLink& link, const std::map<int, uint32_t>& keyColours, const std::map<int, int>& lightSlots);
