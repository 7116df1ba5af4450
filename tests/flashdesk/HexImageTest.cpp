/*
 * Tests turning Intel HEX text into a flat byte image, loading a HEX file with its error boxes,
 * naming the .bin output and converting one into the other. Read wraps an in-memory string as a
 * FILE so ReadHexText gets the same stream it would get from a real file. The first test is
 * table-driven: each case checks the result, the image length and some chosen bytes. The file
 * tests work in a temporary folder, and a MessageBoxRecorder catches the boxes the loader shows,
 * in the order they appear.
 */
#include "flashdesk/HexImage.h"
#include "platform/core/Files.h"
#include "tests/flashdesk/MessageBoxRecorder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using namespace Flashdesk;

namespace {

HexImage Read(const std::string& text)
{
    // fmemopen takes a non-const buffer, hence the const_cast; mode "r" never writes to it, and
    // the string outlives the FILE because the FILE is closed before the function returns.
    std::FILE* file = ::fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    HexImage image = ReadHexText(file);
    std::fclose(file);
    return image;
}

// Only the addresses listed in bytes are checked, so a case can test a gap (read as 0) without
// spelling out the whole image.
struct HexCase {
    const char* name;
    std::string text;
    HexResult result;
    size_t length;
    std::map<size_t, uint8_t> bytes; // address -> expected value
};

} // namespace

TEST(HexImageTest, ReadsRecordsAsTheBootLoaderToolsDo)
{
    // The image runs from 0 to the highest byte written plus one. For example, two bytes at 0xEFFE
    // end at 0xEFFF, giving 0xF000 = 61440 bytes with address 0 zero-filled. Any byte at 0xF000 or
    // above, or a bare address there, gives BeyondLimit with an empty image. Without an end
    // record, the highest address is 5, so the length is 6.
    const std::vector<HexCase> cases {
        { "last record ends at 0xEFFF", ":02EFFE00AABB00\n:00000001FF\n", HexResult::Loaded, 61440,
            { { 0xEFFE, 0xAA }, { 0xEFFF, 0xBB }, { 0, 0 } } },
        { "one byte at 0xF000", ":01F0000011FE\n:00000001FF\n", HexResult::BeyondLimit, 0, {} },
        { "address 0xF000 without data", ":00F00000FF\n", HexResult::BeyondLimit, 0, {} },
        { "record running past 0xEFFF", ":04EFFE0001020304FF\n", HexResult::BeyondLimit, 0, {} },
        { "type 04 stored at its address field", ":020000040001F9\n:0100100099FF\n", HexResult::Loaded, 0x11,
            { { 0, 0x00 }, { 1, 0x01 }, { 0x10, 0x99 } } },
        { "data after the end record ignored", ":0100000011EE\n:00000001FF\n:01000100220C\n", HexResult::Loaded, 1,
            { { 0, 0x11 } } },
        { "no end record: read to the end", ":0100000011EE\n:0100050022D8\n", HexResult::Loaded, 6,
            { { 0, 0x11 }, { 1, 0 }, { 4, 0 }, { 5, 0x22 } } },
        { "CRLF line ends and end record", ":0100000011EE\r\n:00000001FF\r\n:0100010022DC\r\n", HexResult::Loaded, 1,
            { { 0, 0x11 } } },
        { "bad checksum and unknown type read alike", ":02000000ABCD00\n:010002077700\n", HexResult::Loaded, 3,
            { { 0, 0xAB }, { 1, 0xCD }, { 2, 0x77 } } },
        { "odd digit count stops at the half byte", ":03000000AABBC\n", HexResult::Loaded, 2,
            { { 0, 0xAA }, { 1, 0xBB } } },
        { "truncated last line without line end", ":0100000011EE\n:04000400AABB", HexResult::Loaded, 6,
            { { 4, 0xAA }, { 5, 0xBB } } },
        { "lines that are no records are skipped", "garbage\n\n:zz000000\n:01000000", HexResult::Loaded, 0, {} },
        { "lower-case end record is read as data", ":0100000011EE\n:00000001ff\n:0100010022DC\n",
            HexResult::Loaded, 2, { { 1, 0x22 } } },
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HexImage image = Read(c.text);
        EXPECT_EQ(image.result, c.result);
        EXPECT_EQ(image.image.size(), c.length);
        // at() throws on an address past the image, and gtest reports that as a failure of the
        // case.
        for (const auto& [address, value] : c.bytes)
            EXPECT_EQ(image.image.at(address), value) << "at " << address;
    }
}

TEST(HexImageTest, OverlongLineIsReadOnAsTheNextLine)
{
    // 255 characters make one read; the rest of the line is taken as a line of its own.
    std::string line = ":01000000AA";
    // ":01000000AA" is 11 characters, padded with '0' up to 255, so the first read holds the first
    // record. The tail ":01000300BB" is then read as its own line, which makes the image 4 bytes
    // long.
    line += std::string(255 - line.size(), '0') + ":01000300BB\n";
    const HexImage image = Read(line);
    ASSERT_EQ(image.result, HexResult::Loaded);
    ASSERT_EQ(image.image.size(), 4u);
    EXPECT_EQ(image.image[0], 0xAA);
    EXPECT_EQ(image.image[3], 0xBB);
}

TEST(HexImageTest, FileFailuresShowTheirMessage)
{
    TestSupport::TempDir dir;
    MessageBoxRecorder recorder;
    const std::string missing = dir / "missing.hex";
    EXPECT_EQ(LoadHexFile(missing).result, HexResult::FileNotOpened);

    const std::string big = dir / "big.hex";
    ASSERT_TRUE(Platform::WriteFileAtomically(big, ":01F0000011FE\n"));
    const HexImage beyond = LoadHexFile(big);
    EXPECT_EQ(beyond.result, HexResult::BeyondLimit);
    // On BeyondLimit the loader returns no partial image.
    EXPECT_TRUE(beyond.image.empty()) << "the image is discarded on error";

    // A folder cannot be opened as a HEX file and gives the same box as a missing file.
    EXPECT_EQ(LoadHexFile(dir.Path()).result, HexResult::FileNotOpened) << "a folder is no HEX file";
    // The boxes are "caption|text" strings in the order of the three failing loads above.
    EXPECT_EQ(recorder.boxes, (std::vector<std::string> { "Error|" + missing + "不存在！",
                                  "Error|" + big + "對應目標文件超過60K！", "Error|" + dir.Path() + "不存在！" }));
}

TEST(HexImageTest, BinPathReplacesTheFileNameExtension)
{
    // Only the extension of the last path part is replaced, whatever its case. A dot in a folder
    // name, or a name that is only ".hex", gets ".bin" added instead, and a trailing dot takes
    // "bin" after it.
    const std::vector<std::pair<std::string, std::string>> cases {
        { "/fw/QT70.hex", "/fw/QT70.bin" },
        { "/fw/QT70.v2.HEX", "/fw/QT70.v2.bin" },
        { "/fw.d/image", "/fw.d/image.bin" },
        { "/fw/.hex", "/fw/.hex.bin" },
        { "image.", "image.bin" },
    };
    for (const auto& [hex, bin] : cases)
        EXPECT_EQ(BinPathFor(hex), bin) << hex;
}

TEST(HexImageTest, ConversionWritesTheImageOnlyWhenItLoads)
{
    TestSupport::TempDir dir;
    MessageBoxRecorder recorder;
    const std::string hex = dir / "fw.hex";
    const std::string bin = dir / "fw.bin";
    // Three bytes at address 2 give a 5-byte file whose first two bytes are zero.
    ASSERT_TRUE(Platform::WriteFileAtomically(hex, ":0300020001020300F5\n:00000001FF\n"));
    ASSERT_EQ(ConvertHexToBin(hex, bin), ConversionResult::Converted);
    // The length argument is needed because the expected bytes contain NULs.
    EXPECT_EQ(Platform::ReadWholeFile(bin), std::string("\0\0\x01\x02\x03", 5));

    // A failed load leaves an earlier image as it was.
    ASSERT_TRUE(Platform::WriteFileAtomically(hex, ":01F0000011FE\n"));
    // The load fails before anything is written, so the earlier .bin keeps its five bytes.
    EXPECT_EQ(ConvertHexToBin(hex, bin), ConversionResult::HexNotLoaded);
    EXPECT_EQ(Platform::ReadWholeFile(bin), std::string("\0\0\x01\x02\x03", 5));

    // The output never replaces its own input.
    const std::string named = dir / "fw2.bin";
    ASSERT_TRUE(Platform::WriteFileAtomically(named, ":0100000011EE\n"));
    // BinPathFor("fw2.bin") is fw2.bin itself, so the conversion refuses to write, and the input
    // keeps its text.
    EXPECT_EQ(ConvertHexToBin(named, BinPathFor(named)), ConversionResult::NotWritten);
    EXPECT_EQ(Platform::ReadWholeFile(named), ":0100000011EE\n");

    ASSERT_TRUE(Platform::WriteFileAtomically(hex, ":0100000011EE\n"));
    // The load succeeds here, so NotWritten comes from the output folder not existing.
    EXPECT_EQ(ConvertHexToBin(hex, dir / "no/such/folder.bin"), ConversionResult::NotWritten);
}
