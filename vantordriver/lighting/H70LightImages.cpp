/*
 * Turns slot colours into the H70's colour words and its music frame. Slots outside 0 to 125 are
 * dropped, and a later entry for a slot overwrites an earlier one.
 */
#include "vantordriver/lighting/H70LightImages.h"

namespace {

bool OnKeyboard(const SlotColour& colour) { return colour.slot >= 0 && colour.slot < kH70LedSlots; }

} // namespace

std::array<int32_t, kH70LedSlots> H70KeyColourWords(std::span<const SlotColour> colours)
{
    std::array<int32_t, kH70LedSlots> words {};
    for (const SlotColour& colour : colours)
        if (OnKeyboard(colour))
            words[colour.slot] = static_cast<int32_t>(colour.colour & 0xFFFFFF);
    return words;
}

std::array<uint8_t, kH70MusicFrameSize> H70MusicFrame(std::span<const SlotColour> colours)
{
    std::array<uint8_t, kH70MusicFrameSize> frame {};
    for (const SlotColour& colour : colours) {
        if (!OnKeyboard(colour))
            continue;
        // Each slot takes three bytes: slot 2 fills bytes 6 to 8, and slot 125 fills the last
        // three of the 378.
        const size_t at = 3 * static_cast<size_t>(colour.slot);
        frame[at] = RedOf(colour.colour);
        frame[at + 1] = GreenOf(colour.colour);
        frame[at + 2] = BlueOf(colour.colour);
    }
    return frame;
}
