/*
 * Tests the firmware image record a Flashdesk program carries in itself: the block cipher applied
 * to the image, the record's byte layout, the search for a record in raw program bytes, and that
 * the built programs embed the sample HEX image. MakeImageRecord builds a record, FindImageRecord
 * recovers the vendor id, product id and deciphered image from a byte buffer, and
 * ReadEmbeddedImage does the same from a program file on disk.
 */
#include "flashdesk/EmbeddedImage.h"
#include "flashdesk/HexImage.h"
#include "flashdesk/SampleImage.h"
#include "vantordriver/shell/VantorController.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace Flashdesk;

namespace {

constexpr ImageKey kKey { 0x01, 0x80, 0x7F, 0xFF };

// Bytes 7, 8, 9 and so on; uint8_t wraps past 255, so longer buffers repeat, and no block is all
// zeros.
std::vector<uint8_t> Counting(size_t length)
{
    std::vector<uint8_t> bytes(length);
    std::iota(bytes.begin(), bytes.end(), uint8_t { 7 });
    return bytes;
}

} // namespace

TEST(EmbeddedImageTest, CipherWorksOnWholeBlocksOnly)
{
    // 21 bytes are two whole 8-byte blocks plus 5 trailing bytes, enough to show both the
    // enciphered and the untouched part.
    const std::vector<uint8_t> plain = Counting(21);
    std::vector<uint8_t> image = plain;
    EncipherImage(image, kKey);
    for (size_t block = 0; block < 16; block += 8)
        EXPECT_NE(std::vector(image.begin() + block, image.begin() + block + 8),
            std::vector(plain.begin() + block, plain.begin() + block + 8));
    EXPECT_EQ(std::vector(image.begin() + 16, image.end()), std::vector(plain.begin() + 16, plain.end()))
        << "the trailing part shorter than a block stays as it is";
    DecipherImage(image, kKey);
    // DecipherImage undoes EncipherImage with the same key, including leaving the 5 trailing bytes
    // alone.
    EXPECT_EQ(image, plain);

    std::vector<uint8_t> otherKey = plain;
    // A key that differs only in its last byte must give different ciphertext in both blocks.
    EncipherImage(otherKey, { 0x01, 0x80, 0x7F, 0xFE });
    EXPECT_NE(std::vector(otherKey.begin(), otherKey.begin() + 16), std::vector(image.begin(), image.begin() + 16));
}

TEST(EmbeddedImageTest, RecordLayoutAndSearch)
{
    const std::vector<uint8_t> image = Counting(5000);
    const std::vector<uint8_t> record = MakeImageRecord(0x258A, 0x010C, image, kKey);
    // 12 header bytes, the 5000 image bytes, then the 4 key bytes.
    ASSERT_EQ(record.size(), 12 + 5000 + 4u);
    EXPECT_EQ(std::vector(record.begin(), record.begin() + 12),
        (std::vector<uint8_t> { 0x5A, 0xA5, 'Q', 'M', 'C', 'U', 0x25, 0x8A, 0x01, 0x0C, 0x13, 0x88 }));
    EXPECT_EQ(std::vector(record.end() - 4, record.end()), std::vector(kKey.begin(), kKey.end()));
    EXPECT_NE(std::vector(record.begin() + 12, record.begin() + 20), std::vector(image.begin(), image.begin() + 8))
        << "the image is stored enciphered";

    // Program bytes before the record, among them a marker whose length passes 60 KB.
    const std::vector<uint8_t> before { 0x7F, 'E', 'L', 'F', 0x5A, 0x5A, 0xA5, 'Q', 'M', 'C', 'U', 0, 0, 0, 0, 0xF0, 0x01 };
    std::vector<uint8_t> program;
    program.reserve(before.size() + record.size());
    program.insert(program.end(), before.begin(), before.end());
    program.insert(program.end(), record.begin(), record.end());
    // The search has to pass the false marker at offset 5 in before, whose length field 0xF001 is
    // 61441, and go on to the real record.
    const std::optional<EmbeddedImage> found = FindImageRecord(program);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->vendorId, 0x258A);
    EXPECT_EQ(found->productId, 0x010C);
    EXPECT_EQ(found->image, image);

    // Dropping the last key byte leaves the record short, so it must not be found.
    program.pop_back(); // the key cut off
    EXPECT_FALSE(FindImageRecord(program));
    // A buffer of marker-like 0x5A bytes alone is no record.
    EXPECT_FALSE(FindImageRecord(std::vector<uint8_t>(100, 0x5A)));
}

TEST(EmbeddedImageTest, BuiltProgramsCarryTheSampleImage)
{
    const HexImage sample = LoadHexFile(FLASHDESK_SAMPLE_HEX);
    ASSERT_EQ(sample.result, HexResult::Loaded);
    EXPECT_TRUE(IsSampleImage(sample.image));
    // The configurator starts the check's updater by this name from its own folder;
    // the firmware button's updater is for the QT70 (type 101).
    const std::string folder = FLASHDESK_FOLDER;
    // Each program's record carries its own product id, but all of them embed the same sample
    // image.
    const std::vector<std::pair<std::string, uint16_t>> programs {
        { folder + "Flashdesk", 0x010C },
        { folder + VantorController::kFirmwareUpdater, 0x010C },
        { folder + "firmware/vantor_70_rgb_v1.15_202106", 0x0101 },
    };
    for (const auto& [program, productId] : programs) {
        SCOPED_TRACE(program);
        const std::optional<EmbeddedImage> embedded = ReadEmbeddedImage(program);
        ASSERT_TRUE(embedded);
        EXPECT_EQ(embedded->vendorId, 0x258A);
        EXPECT_EQ(embedded->productId, productId);
        EXPECT_EQ(embedded->image, sample.image);
    }
    // Both a program built without a record and a missing file give no image.
    EXPECT_FALSE(ReadEmbeddedImage(FLASHDESK_WITHOUT_IMAGE));
    EXPECT_FALSE(ReadEmbeddedImage("/no/such/program"));
}
