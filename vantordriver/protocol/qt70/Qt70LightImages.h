#pragma once

#include "vantordriver/protocol/SlotColours.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// What the QT70 and QT60E take for their lights, as buffers for the family's framed
// transfers. The fixed bytes of the light records are the keyboards' own and are sent
// as they have always been.

// The QT70's whole light configuration: twenty preset records, 144 colour entries by
// LED slot (every entry on, dark where no key has a colour) and the record of the mode
// to show. The buffer is 1280 bytes, of which the first kQt70LightConfigSent go out.
inline constexpr size_t kQt70LightConfigSize = 1280;
inline constexpr size_t kQt70LightConfigSent = 1216;
inline constexpr size_t kQt70ColourEntriesOffset = 512;
inline constexpr int kQt70ColourEntries = 144;
inline constexpr size_t kQt70ModeRecordOffset = 1088;
std::vector<uint8_t> BuildQt70LightConfiguration(uint8_t mode, std::span<const SlotColour> colours);

// The QT60E's light-mode record.
std::array<uint8_t, 16> Qt60ELightModeRecord(uint8_t mode);

// A user light for custom slot N: (slot, red, green, blue) at 4 × slot, the end marker
// 0xAA 0x55 at 574. The buffer is 780 bytes, of which kCustomSlotImageSent are handed to
// the transfer, so nine reports carry its first 576 bytes.
inline constexpr size_t kCustomSlotImageSize = 780;
inline constexpr size_t kCustomSlotImageSent = 640;
inline constexpr uint8_t kCustomSlotImageReports = 9;
std::vector<uint8_t> BuildCustomSlotImage(std::span<const SlotColour> colours);
