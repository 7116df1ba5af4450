/*
 * Checks the byte layouts that turn stored key colours into each model's lighting payloads.
 * Colours are stored as 0x00BBGGRR, so kColour is expected as the bytes 0x11, 0x22, 0x33 in red,
 * green, blue order, and most payloads give each slot a fixed-size entry whose offsets the checks
 * below trace.
 */
#include "vantordriver/lighting/H70LightImages.h"
#include "vantordriver/protocol/qt70/Qt60EMusicFrame.h"
#include "vantordriver/protocol/qt60/Qt60LightCommands.h"
#include "vantordriver/protocol/qt70/Qt70LightImages.h"
#include "vantordriver/protocol/qt80/Qt80LightPackets.h"
#include "vantordriver/protocol/SlotColours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Red 0x11, green 0x22, blue 0x33 in the store's 0x00BBGGRR.
constexpr uint32_t kColour = 0x00332211;

Bytes Slice(std::span<const uint8_t> bytes, size_t offset, size_t count)
{
    return Bytes(bytes.begin() + offset, bytes.begin() + offset + count);
}

bool AllZero(std::span<const uint8_t> bytes)
{
    return std::ranges::all_of(bytes, [](uint8_t b) { return b == 0; });
}

TEST(Qt60LightCommandsTest, ModeBytes)
{
    struct Case {
        int mode;
        std::optional<uint8_t> byte;
    };
    for (const Case& c : { Case { 1, 0xD3 }, Case { 3, 0xD5 }, Case { 9, 0xDB }, Case { 10, 0x00 },
             Case { 0, std::nullopt }, Case { 11, std::nullopt }, Case { -1, std::nullopt } })
        EXPECT_EQ(Qt60ModeByte(c.mode), c.byte) << "mode " << c.mode;
}

TEST(Qt60LightCommandsTest, ColourRecordsFollowTheStoreAndStopAt126)
{
    std::vector<KeyColorRecord> rows;
    for (int i = 0; i < 130; ++i)
        rows.push_back({ 0, 1, 20, 0x04 + i, static_cast<int>(kColour) });
    // Rows become 4-byte records of key code, red, green and blue in row order, and only the first
    // 126 are kept, so the last record is row 125 with code 0x04 + 125.
    const auto records = Qt60ColourRecords(rows);
    ASSERT_EQ(records.size(), 126u);
    EXPECT_EQ(records.front(), (std::array<uint8_t, 4> { 0x04, 0x11, 0x22, 0x33 }));
    EXPECT_EQ(records.back()[0], 0x04 + 125);
}

TEST(Qt70LightImagesTest, LightConfigurationPlacesRecordsColoursAndMode)
{
    const std::vector<SlotColour> colours { { 1, kColour }, { 143, 0x0000FF }, { 144, 0xFFFFFF } };
    const Bytes buffer = BuildQt70LightConfiguration(128, colours);
    ASSERT_EQ(buffer.size(), 1280u);

    EXPECT_EQ(Slice(buffer, 0, 16),
        (Bytes { 0x01, 0x01, 0x00, 0xFF, 0xFF, 0x00, 0x0F, 0x07, 0x01, 0x10, 0x0C, 0x00, 0x00, 0x00, 0xAA, 0x55 }));
    // Records are 16 bytes apart: record 18 starts with 19 and record 19 with 0x80, and bytes 320
    // to 511 stay zero.
    EXPECT_EQ(buffer[16 * 18], 19);
    EXPECT_EQ(buffer[16 * 19], 0x80) << "the last preset record";
    EXPECT_TRUE(AllZero(Slice(buffer, 320, 192)));

    // Colour entries follow at 512 + 4 × slot, each holding 0x80 and then red, green and blue.
    EXPECT_EQ(Slice(buffer, 512, 4), (Bytes { 0x80, 0, 0, 0 })) << "slot 0: on and dark";
    EXPECT_EQ(Slice(buffer, 516, 4), (Bytes { 0x80, 0x11, 0x22, 0x33 })) << "LED slot 1 at byte 516";
    EXPECT_EQ(Slice(buffer, 512 + 4 * 143, 4), (Bytes { 0x80, 0xFF, 0, 0 }));
    // The mode record sits at 512 + 4 × 144 = 1088 and begins with 0x80, matching the first
    // argument 128.
    EXPECT_EQ(Slice(buffer, 1088, 16),
        (Bytes { 0x80, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x0F, 0x07, 0x01, 0x10, 0x0C, 0x00, 0x00, 0x00, 0xAA, 0x55 }))
        << "slot 144 has no entry and does not reach the mode record";
    EXPECT_TRUE(AllZero(Slice(buffer, 1104, 1280 - 1104)));
}

TEST(Qt70LightImagesTest, Qt60EModeRecord)
{
    const auto record = Qt60ELightModeRecord(7);
    EXPECT_EQ(Bytes(record.begin(), record.end()),
        (Bytes { 0x07, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x0F, 0x07, 0x01, 0x0A, 0x0A, 0x00, 0x00, 0x00, 0xAA, 0x55 }));
}

TEST(Qt70LightImagesTest, CustomSlotImageEndsWithItsMarker)
{
    const std::vector<SlotColour> colours { { 3, kColour }, { 143, 0x00FFFFFF }, { 195, kColour } };
    const Bytes image = BuildCustomSlotImage(colours);
    ASSERT_EQ(image.size(), 780u);
    EXPECT_EQ(Slice(image, 12, 4), (Bytes { 3, 0x11, 0x22, 0x33 }));
    EXPECT_EQ(Slice(image, 572, 4), (Bytes { 143, 0xFF, 0xAA, 0x55 })) << "the marker wins over slot 143";
    // The image holds 780 / 4 = 195 entries, slots 0 to 194, so slot 195 is dropped.
    EXPECT_TRUE(AllZero(Slice(image, 576, 780 - 576))) << "slot 195 lies outside the buffer";
    EXPECT_TRUE(AllZero(Slice(image, 0, 12)));
}

TEST(Qt80LightPacketsTest, ColourTableFromSlotOne)
{
    const Bytes table = BuildQt80ColourTable(std::vector<SlotColour> { { 1, kColour }, { 133, kColour }, { 0, kColour },
        { 134, kColour } });
    ASSERT_EQ(table.size(), 400u);
    // Entries are 3 bytes from slot 1, so slot 133 sits at (133 − 1) × 3 = 396, and the 400-byte
    // table has no place for slots 0 or 134.
    EXPECT_EQ(Slice(table, 0, 3), (Bytes { 0x11, 0x22, 0x33 })) << "LED slot 1 at offset 0";
    EXPECT_EQ(Slice(table, 396, 3), (Bytes { 0x11, 0x22, 0x33 }));
    EXPECT_EQ(std::count(table.begin(), table.end(), 0x11), 2) << "slots 0 and 134 have no place";
}

TEST(Qt80LightPacketsTest, ColourTableChunksPerLink)
{
    Bytes table(400);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint8_t>(i);

    const auto cable = Qt80ColourTableChunks(table, Qt80Link::Cable);
    // Over cable only the first 384 bytes are sent: six full 56-byte chunks cover 0 to 335 and the
    // seventh reports 48 bytes, ending at 384, though its payload is a full 56-byte slice.
    ASSERT_EQ(cable.size(), 7u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(cable[i].offset, 56 * i);
        EXPECT_EQ(cable[i].length, 56);
        EXPECT_EQ(cable[i].payload, Slice(table, 56 * i, 56));
    }
    EXPECT_EQ(cable[6].offset, 336);
    EXPECT_EQ(cable[6].length, 48);
    EXPECT_EQ(cable[6].payload, Slice(table, 336, 56)) << "the report carries the buffer from 336 on";

    const auto receiver = Qt80ColourTableChunks(table, Qt80Link::Receiver);
    // Over the receiver the same 384 bytes go as 16 chunks, the last covering 360 to 383.
    ASSERT_EQ(receiver.size(), 16u);
    EXPECT_EQ(receiver.back().offset, 360);
    EXPECT_EQ(receiver.back().length, 24);
    EXPECT_EQ(receiver.back().payload, Slice(table, 360, 24));
}

TEST(H70LightImagesTest, ColourWordsAndMusicFrameByLedSlot)
{
    const std::vector<SlotColour> colours { { 0, 0x000000FF }, { 5, kColour }, { 125, 0x00FF0000 }, { 126, kColour } };
    // One word per LED slot from 0 to 125; slot 126 is dropped, so 126 − 3 = 123 words stay zero.
    const auto words = H70KeyColourWords(colours);
    EXPECT_EQ(words[0], 0x0000FF) << "the library takes the stored 0x00BBGGRR";
    EXPECT_EQ(words[5], static_cast<int32_t>(kColour));
    EXPECT_EQ(words[125], 0xFF0000);
    EXPECT_EQ(std::count(words.begin(), words.end(), 0), 123);

    const auto frame = H70MusicFrame(colours);
    // The frame puts 3 bytes per slot at 3 × slot, red first, so slot 5 starts at 15 and slot 125
    // at 375.
    EXPECT_EQ(Slice(frame, 0, 3), (Bytes { 0xFF, 0, 0 }));
    EXPECT_EQ(Slice(frame, 15, 3), (Bytes { 0x11, 0x22, 0x33 }));
    EXPECT_EQ(Slice(frame, 375, 3), (Bytes { 0, 0, 0xFF }));
}

TEST(Qt60EMusicFrameTest, OnlyTheFirst128SlotsAreStreamed)
{
    const auto frame = BuildQt60EMusicFrame(std::vector<SlotColour> { { 127, kColour }, { 128, kColour }, { 150, kColour } });
    // Slot 127 sits at 4 × 127 = 508; slot 128 is still written, at the offset where the sent part
    // ends, while slot 150 at byte 600 falls outside.
    EXPECT_EQ(Slice(frame, 508, 4), (Bytes { 127, 0x11, 0x22, 0x33 }));
    EXPECT_EQ(Slice(frame, kQt60EMusicFrameSent, 4), (Bytes { 128, 0x11, 0x22, 0x33 }));
    EXPECT_TRUE(AllZero(Slice(frame, 516, 600 - 516))) << "slot 150 lies outside the frame";
}

TEST(SlotColoursTest, KeysWithoutLedSlotAreLeftOut)
{
    const std::map<int, int> lightSlots { { 0x04, 12 }, { 0x05, 13 } };
    const std::vector<KeyColorRecord> rows { { 0, 1, 20, 0x05, 7 }, { 0, 1, 20, 0x29, 8 }, { 0, 1, 20, 0x04, 9 } };
    // Each row's key code is looked up in lightSlots; 0x29 has no LED slot and is dropped, and the
    // rest keep row order.
    EXPECT_EQ(SlotColoursOf(rows, lightSlots), (std::vector<SlotColour> { { 13, 7 }, { 12, 9 } }));
    const std::map<int, uint32_t> shown { { 0x04, 1 }, { 0x29, 2 } };
    EXPECT_EQ(SlotColoursOf(shown, lightSlots), (std::vector<SlotColour> { { 12, 1 } }));
}

} // namespace
