// What the emulated keyboards remember across a power cycle: their tables and modes
// come back as written, through the text a demo keeps on disk; what only a test looks
// at (received reports, music frames) does not.
#include "emulator/FirmwareMemory.h"
#include "emulator/Qt60Firmware.h"
#include "emulator/Qt70Firmware.h"
#include "emulator/Qt80Firmware.h"
#include "emulator/V5udFirmware.h"

#include <gtest/gtest.h>

using namespace Emulator;

namespace {

// The firmware after a power cycle: saved, written as text, read back into fresh.
template <class Firmware>
Firmware PowerCycled(const Firmware& before, Firmware fresh)
{
    // Goes through ToText and FromText instead of handing the memory over directly, so every round
    // trip also exercises the on-disk text format.
    FirmwareMemory memory;
    before.SaveMemory(memory);
    const std::optional<FirmwareMemory> read = FirmwareMemory::FromText(memory.ToText());
    // EXPECT rather than ASSERT, because ASSERT_* cannot be used in a function that returns a
    // value; on failure the untouched fresh firmware is returned, and the caller's comparisons
    // then fail as well.
    EXPECT_TRUE(read);
    if (read)
        fresh.LoadMemory(*read);
    return fresh;
}

} // namespace

// Round-trips a byte block, an empty block and a negative number, then checks how the reader
// treats lookups of the wrong kind and damaged text.
TEST(FirmwareMemory, TextKeepsBlocksAndNumbersAndRefusesDamage)
{
    FirmwareMemory memory;
    const std::vector<uint8_t> bytes { 0x00, 0xAB, 0xFF };
    memory.Put("table", bytes);
    // An empty block must come back as present and empty.
    memory.Put("empty", {});
    memory.PutNumber("mode", -7);
    const std::optional<FirmwareMemory> read = FirmwareMemory::FromText(memory.ToText());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Block("table"), bytes);
    EXPECT_EQ(read->Block("empty"), std::vector<uint8_t>());
    EXPECT_EQ(read->Number("mode", 0), -7);
    // Number falls back to its default when the name holds a block, so a block cannot be read as a
    // number.
    EXPECT_EQ(read->Number("table", 5), 5) << "a block is no number";
    std::array<uint8_t, 2> wrongSize { 9, 9 };
    // Get copies only into a table of exactly the stored size; "table" holds 3 bytes and the array
    // has 2, so Get returns false.
    EXPECT_FALSE(read->Get("table", wrongSize));
    EXPECT_EQ(wrongSize, (std::array<uint8_t, 2> { 9, 9 })) << "a block of another size leaves the table alone";

    // Each line has one flaw: a non-hex digit, a lone digit, a double space, no space at all, an
    // empty name, or a trailing half byte; FromText rejects the whole text for any of them.
    for (const char* damaged : { "table 0g\n", "table 0\n", "table 00  11\n", "nospace\n", " 00\n", "t 00 1\n" })
        EXPECT_FALSE(FirmwareMemory::FromText(damaged)) << damaged;
}

// Sets one entry in each saved table, plus music frames and a malformed-report count, which are
// runtime traffic and must not survive the cycle.
TEST(FirmwareMemory, H70KeepsItsTablesNotItsTraffic)
{
    V5udFirmware before;
    before.config[30] = 2;
    before.MatrixOf(1, 3)[7] = 0x05;
    before.colourTables[4][0] = 0x11;
    before.macroArea[9] = 3;
    before.modeColours[2] = 9;
    before.musicFrames.push_back({ 5, { 1, 2 } });
    before.malformedReports = 4;
    // A default-constructed firmware is the fresh one, so any table that is not loaded keeps its
    // defaults and would fail the comparison.
    const V5udFirmware after = PowerCycled(before, V5udFirmware());
    EXPECT_EQ(after.config, before.config);
    EXPECT_EQ(after.matrices, before.matrices);
    EXPECT_EQ(after.colourTables, before.colourTables);
    EXPECT_EQ(after.macroArea, before.macroArea);
    EXPECT_EQ(after.modeColours, before.modeColours);
    EXPECT_TRUE(after.musicFrames.empty());
    // The count restarts at zero, so the loaded tables themselves were decoded without a malformed
    // report.
    EXPECT_EQ(after.malformedReports, 0);
}

TEST(FirmwareMemory, Qt70KeepsKeysLightsAndCustomSlots)
{
    Qt70Firmware before(Qt70Firmware::Model::Qt60E);
    before.keyTable = { 1, 2, 3, 4 };
    before.keyTableMarked = true;
    before.lightMode = 7;
    before.lightProfile = 2;
    before.lightRecord = { 7, 0, 3 };
    before.ledColours[5] = { 1, 2, 3 };
    before.customSlots[3][0] = { 0xFF, 0, 0 };
    before.reports.push_back({ 0 });
    // The fresh firmware has to be built with the same model as the saved one.
    const Qt70Firmware after = PowerCycled(before, Qt70Firmware(Qt70Firmware::Model::Qt60E));
    EXPECT_EQ(after.keyTable, before.keyTable);
    EXPECT_TRUE(after.keyTableMarked);
    EXPECT_EQ(after.lightMode, 7);
    EXPECT_EQ(after.lightProfile, 2);
    EXPECT_EQ(after.lightRecord, before.lightRecord);
    EXPECT_EQ(after.ledColours, before.ledColours);
    EXPECT_EQ(after.customSlots, before.customSlots);
    EXPECT_TRUE(after.reports.empty());
}

// Two assignments, one without a macro and one bound to slot 181, check that a macro binding and
// its records survive together with the slot's contents.
TEST(FirmwareMemory, Qt60KeepsAssignmentsWithTheirMacrosPerProfile)
{
    Qt60Firmware before;
    before.activeProfile = 3;
    before.lightMode = 0xC9;
    before.keys[{ 2, 4 }] = { { 1, 0, 0 }, { 2, 0x05, 0x01 }, std::nullopt };
    before.keys[{ 3, 9 }] = { { 0, 1, 0 }, { 4, 0, 0 }, Qt60Firmware::MacroBinding { 181, 2, { 0x10, 0x04, 0x00 } } };
    before.macroSlots[181] = { 0x10, 0x04, 0x00, 0x90, 0x04, 0x00 };
    before.customColours.push_back({ 0x04, 0xFF, 0x80, 0x00 });
    const Qt60Firmware after = PowerCycled(before, Qt60Firmware());
    EXPECT_EQ(after.activeProfile, 3);
    EXPECT_EQ(after.lightMode, 0xC9);
    // Asserted first, because the AssignmentOf calls below dereference their result.
    ASSERT_EQ(after.keys.size(), 2u);
    EXPECT_EQ(after.AssignmentOf(2, 4)->action, before.AssignmentOf(2, 4)->action);
    // An assignment saved with std::nullopt as its macro must come back without one, not with an
    // empty binding.
    EXPECT_FALSE(after.AssignmentOf(2, 4)->macro);
    // Guards the dereferences of macro below.
    ASSERT_TRUE(after.AssignmentOf(3, 9)->macro);
    EXPECT_EQ(after.AssignmentOf(3, 9)->macro->slot, 181);
    EXPECT_EQ(after.AssignmentOf(3, 9)->macro->records, before.AssignmentOf(3, 9)->macro->records);
    EXPECT_EQ(after.macroSlots, before.macroSlots);
    EXPECT_EQ(after.customColours, before.customColours);
}

// Only keyTable, colourTable and lightMode are changed; macroImage stays at its default, yet it
// must still come back equal.
TEST(FirmwareMemory, Qt80KeepsItsImagesAndLightMode)
{
    Qt80Firmware before(Qt80Firmware::Link::Receiver);
    before.keyTable[3] = 0x2C;
    before.colourTable[7] = 0xFF;
    before.lightMode = 4;
    // An empty chunk counts as received traffic; it must be dropped on reload.
    before.chunks.push_back({});
    const Qt80Firmware after = PowerCycled(before, Qt80Firmware(Qt80Firmware::Link::Receiver));
    EXPECT_EQ(after.keyTable, before.keyTable);
    EXPECT_EQ(after.colourTable, before.colourTable);
    EXPECT_EQ(after.macroImage, before.macroImage);
    EXPECT_EQ(after.lightMode, 4);
    EXPECT_TRUE(after.chunks.empty());
    EXPECT_EQ(after.malformedReports, 0) << "no macro image was written, so none is decoded";
}
