/*
 * Builds the QT70 and QT60E light buffers. The QT70 configuration gets twenty preset records
 * through PutRecord, then the colour entries, then the mode record, all in one zeroed buffer. The
 * QT60E mode record is fixed apart from its first byte. A custom slot image gets its slot colours
 * first and the end marker last.
 */
#include "vantordriver/protocol/qt70/Qt70LightImages.h"

#include <algorithm>

namespace {

constexpr size_t kRecordSize = 16;
constexpr int kPresetRecords = 20;
constexpr uint8_t kLastPresetNumber = 0x80;
constexpr uint8_t kEntryOn = 0x80;
constexpr size_t kCustomSlotMarkerOffset = 574;

// Bytes 2 to 15 of a QT70 light record, after its number and its flag.
constexpr std::array<uint8_t, kRecordSize - 2> kQt70RecordTail {
    0x00, 0xFF, 0xFF, 0x00, 0x0F, 0x07, 0x01, 0x10, 0x0C, 0x00, 0x00, 0x00, 0xAA, 0x55
};

// Writes 16 bytes from offset, and offset + 16 must lie within the buffer.
void PutRecord(std::vector<uint8_t>& buffer, size_t offset, uint8_t number, uint8_t flag)
{
    buffer[offset] = number;
    buffer[offset + 1] = flag;
    std::ranges::copy(kQt70RecordTail, buffer.begin() + offset + 2);
}

} // namespace

std::vector<uint8_t> BuildQt70LightConfiguration(uint8_t mode, std::span<const SlotColour> colours)
{
    std::vector<uint8_t> buffer(kQt70LightConfigSize);
    for (int i = 0; i < kPresetRecords; ++i) {
        // Records 1 to 19 are numbered 1 to 19, the twentieth 0x80. The twenty records fill bytes
        // 0 to 319.
        const uint8_t number = i == kPresetRecords - 1 ? kLastPresetNumber : static_cast<uint8_t>(i + 1);
        PutRecord(buffer, i * kRecordSize, number, 0x01);
    }
    // Each entry's first byte is 0x80, so a slot with no colour is on but black.
    for (int slot = 0; slot < kQt70ColourEntries; ++slot)
        buffer[kQt70ColourEntriesOffset + 4 * slot] = kEntryOn;
    for (const SlotColour& colour : colours) {
        if (colour.slot < 0 || colour.slot >= kQt70ColourEntries)
            continue;
        // For example, slot 10 starts at 512 + 40 = 552, and its red, green and blue go at 553 to
        // 555.
        const size_t at = kQt70ColourEntriesOffset + 4 * colour.slot;
        buffer[at + 1] = RedOf(colour.colour);
        buffer[at + 2] = GreenOf(colour.colour);
        buffer[at + 3] = BlueOf(colour.colour);
    }
    // The 144 entries end at 512 + 576 = 1088, so the mode record (flag 0) follows them directly.
    PutRecord(buffer, kQt70ModeRecordOffset, mode, 0x00);
    return buffer;
}

std::array<uint8_t, 16> Qt60ELightModeRecord(uint8_t mode)
{
    return { mode, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x0F, 0x07, 0x01, 0x0A, 0x0A, 0x00, 0x00, 0x00, 0xAA, 0x55 };
}

std::vector<uint8_t> BuildCustomSlotImage(std::span<const SlotColour> colours)
{
    std::vector<uint8_t> buffer(kCustomSlotImageSize);
    PutSlotEntries(buffer, colours);
    // The marker goes in last, over whatever slot 143 had there: the keyboard looks for it.
    buffer[kCustomSlotMarkerOffset] = 0xAA;
    buffer[kCustomSlotMarkerOffset + 1] = 0x55;
    return buffer;
}
