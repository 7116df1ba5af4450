/*
 * Turns per-key colours into LED-slot entries. SlotColoursOf looks up each key code in the slot
 * map and drops keys that have no slot. PutSlotEntries writes the resulting list into a report
 * buffer, four bytes per slot.
 */
#include "vantordriver/protocol/SlotColours.h"

namespace {

// A key code missing from the map adds nothing, so the result can be shorter than the input.
void AddAtSlot(std::vector<SlotColour>& colours, const std::map<int, int>& lightSlots, int keyCode, uint32_t colour)
{
    const auto slot = lightSlots.find(keyCode);
    if (slot != lightSlots.end())
        colours.push_back({ slot->second, colour });
}

} // namespace

void PutSlotEntries(std::span<uint8_t> buffer, std::span<const SlotColour> colours)
{
    for (const SlotColour& colour : colours) {
        const size_t at = 4 * static_cast<size_t>(colour.slot);
        // The slot < 0 test comes first because a negative slot wraps to a huge offset once cast.
        // An entry must also fit whole: slot 5 fills bytes 20 to 23, so a 23-byte buffer skips it.
        if (colour.slot < 0 || at + 4 > buffer.size())
            continue;
        buffer[at] = static_cast<uint8_t>(colour.slot);
        buffer[at + 1] = RedOf(colour.colour);
        buffer[at + 2] = GreenOf(colour.colour);
        buffer[at + 3] = BlueOf(colour.colour);
    }
}

std::vector<SlotColour> SlotColoursOf(std::span<const KeyColorRecord> rows, const std::map<int, int>& lightSlots)
{
    std::vector<SlotColour> colours;
    for (const KeyColorRecord& row : rows)
        AddAtSlot(colours, lightSlots, row.keyCode, static_cast<uint32_t>(row.keyRgb));
    return colours;
}

std::vector<SlotColour> SlotColoursOf(const std::map<int, uint32_t>& keyColours, const std::map<int, int>& lightSlots)
{
    // A music frame makes one of these thirty times a second; one allocation will do.
    std::vector<SlotColour> colours;
    // Each key adds at most one entry, so this one reservation is never outgrown.
    colours.reserve(keyColours.size());
    for (const auto& [keyCode, colour] : keyColours)
        AddAtSlot(colours, lightSlots, keyCode, colour);
    return colours;
}
