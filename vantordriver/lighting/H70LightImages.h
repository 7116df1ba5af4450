#pragma once

#include "vantordriver/protocol/SlotColours.h"

#include <array>
#include <cstdint>
#include <span>

// What the H70 takes for its per-key colours and music frames through the device
// library, indexed by LED slot 0 to 125; colours on higher slots are left out.

inline constexpr int kH70LedSlots = 126;

// The colour words of SetKeyColor, 0 where no key has a colour. The library splits
// each word into its red, green and blue planes by the 0x00BBGGRR order the store
// keeps, so the stored colour goes through unchanged.
std::array<int32_t, kH70LedSlots> H70KeyColourWords(std::span<const SlotColour> colours);

// One music frame for SendMusicData: (red, green, blue) for each slot in slot order.
inline constexpr size_t kH70MusicFrameSize = 3 * kH70LedSlots;
std::array<uint8_t, kH70MusicFrameSize> H70MusicFrame(std::span<const SlotColour> colours);
