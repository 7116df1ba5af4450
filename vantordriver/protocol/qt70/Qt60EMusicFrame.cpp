/*
 * Zero-fills a music frame and lets PutSlotEntries place each slot's colour.
 */
#include "vantordriver/protocol/qt70/Qt60EMusicFrame.h"

std::array<uint8_t, kQt60EMusicFrameSize> BuildQt60EMusicFrame(std::span<const SlotColour> colours)
{
    std::array<uint8_t, kQt60EMusicFrameSize> frame {};
    PutSlotEntries(frame, colours);
    return frame;
}
