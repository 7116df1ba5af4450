#pragma once

#include "vantordriver/store/StoreRecords.h"

#include <cstdint>
#include <map>
#include <span>
#include <vector>

// Per-key colours placed on the keyboards' LED slots. A colour is 0x00BBGGRR as the
// store and the on-screen keyboard keep it; the wire orders of the families differ and
// are built from the channels below.

struct SlotColour {
    int slot = 0; // the key's light_index, from 1
    uint32_t colour = 0;

    bool operator==(const SlotColour&) const = default;
};

constexpr uint8_t RedOf(uint32_t colour) { return static_cast<uint8_t>(colour); }
constexpr uint8_t GreenOf(uint32_t colour) { return static_cast<uint8_t>(colour >> 8); }
constexpr uint8_t BlueOf(uint32_t colour) { return static_cast<uint8_t>(colour >> 16); }

// Puts (slot, red, green, blue) at 4 × slot for each colour whose entry lies inside the
// buffer; the form of the QT70 family's custom slots and music frames.
void PutSlotEntries(std::span<uint8_t> buffer, std::span<const SlotColour> colours);

// The stored rows at their keys' LED slots, in row order; rows of keys without a slot
// are left out.
std::vector<SlotColour> SlotColoursOf(std::span<const KeyColorRecord> rows, const std::map<int, int>& lightSlots);
// The same for colours by key code (what the on-screen keyboard shows), in key-code order.
std::vector<SlotColour> SlotColoursOf(const std::map<int, uint32_t>& keyColours, const std::map<int, int>& lightSlots);
