/*
 * Checks the key-table builders for the QT70/QT60E, QT80 and H70 families, and how a QT80 table is
 * cut into chunks. Each builder takes assignment records and a map from key code to slot, plus per
 * family a model, an LED-slot map or a macro catalog. It returns the table bytes and, where the
 * result has them, the key codes it could not place. Tests compare fixed byte ranges and use
 * NonZeroOffsets to show that every other byte stays zero.
 */
#include "vantordriver/keys/KeyTables.h"
#include "vantordriver/protocol/qt80/Qt80Chunks.h"

#include "tests/keys/KeysTestSupport.h"
#include "tests/layout/KeyTableFixtures.h"

#include <gtest/gtest.h>

using KeysTest::Assignment;
using KeysTest::Bytes;
using KeysTest::NonZeroOffsets;

namespace {

// QT70 entries are four bytes wide. Slot 159 starts at 636, slot 194 at 776 (the last entry of the
// 780-byte table), and slot 195 would start past the end.
const std::map<int, int> kSlots = { { 0x04, 0 }, { 0x05, 1 }, { 0x06, 159 }, { 0x07, 194 }, { 0x08, 195 } };

} // namespace

TEST(KeyTables, Qt70TableHoldsOnlyAssignmentsAndTheMarker)
{
    const std::vector<KeyAssignmentRecord> assignments = {
        Assignment(0x04, MacroType::kKeyCommand, 0x1D, 0xE0), // Ctrl+Z at slot 0
        Assignment(0x05, MacroType::kMultimedia, 634), // Volume+ at slot 1
    };
    const BuiltKeyTable table = BuildQt70KeyTable(Qt70Model::Qt70, assignments, kSlots, {});
    // 780 bytes hold 195 four-byte entries, so slot 1 begins at offset 4.
    ASSERT_EQ(table.bytes.size(), 780u);
    EXPECT_EQ(Bytes(table.bytes, 0, 8), (std::vector<uint8_t> { 2, 0x01, 0x1D, 0, 3, 0xE9, 0, 0 }));
    // The marker sits at 638 whatever the slots hold; the next test shows it covering the last two
    // bytes of slot 159.
    EXPECT_EQ(Bytes(table.bytes, 638, 2), (std::vector<uint8_t> { 0xAA, 0x55 }));
    // Slot 0 writes three nonzero bytes and slot 1 two; apart from the marker nothing else is set.
    EXPECT_EQ(NonZeroOffsets(table.bytes), (std::vector<size_t> { 0, 1, 2, 4, 5, 638, 639 }));
    EXPECT_TRUE(table.unplacedKeyCodes.empty());
}

TEST(KeyTables, Qt70MarkerOverwritesTheEntryUnderIt)
{
    // Slot 159 lies under the QT70's marker and ends where the QT60E's lies at 574.
    const std::vector<KeyAssignmentRecord> assignments = { Assignment(0x06, MacroType::kMouse, 650) };
    const auto qt70 = BuildQt70KeyTable(Qt70Model::Qt70, assignments, kSlots, {});
    // Slot 159 keeps its first two bytes at 636 and 637, and the marker replaces bytes 638 and
    // 639.
    EXPECT_EQ(Bytes(qt70.bytes, 636, 4), (std::vector<uint8_t> { 1, 1, 0xAA, 0x55 }));
    const auto qt60e = BuildQt70KeyTable(Qt70Model::Qt60E, {}, kSlots, {});
    // With no assignments the QT60E table holds only its marker, at 574 instead of 638.
    EXPECT_EQ(NonZeroOffsets(qt60e.bytes), (std::vector<size_t> { 574, 575 }));
    EXPECT_EQ(Qt70KeyTableFormatOf(Qt70Model::Qt60E).transferLength, 640u);
    EXPECT_EQ(Qt70KeyTableFormatOf(Qt70Model::Qt70).transferLength, 704u);
}

TEST(KeyTables, KeysWithoutSlotAreLeftOutAndListed)
{
    const std::vector<KeyAssignmentRecord> assignments = {
        Assignment(0x07, MacroType::kMouse, 650), // slot 194: the last one of 780 bytes
        Assignment(0x08, MacroType::kMouse, 650), // slot 195: past the buffer
        Assignment(0x09, MacroType::kMouse, 650), // no slot at all
    };
    const auto table = BuildQt70KeyTable(Qt70Model::Qt70, assignments, kSlots, {});
    // Slot 194 is written in full at 776 to 779. Slot 195 would begin at 780, one past the end, so
    // its key is listed instead of written.
    EXPECT_EQ(Bytes(table.bytes, 776, 4), (std::vector<uint8_t> { 1, 1, 1, 0 }));
    // Both the key whose slot lies past the buffer and the key with no slot are listed.
    EXPECT_EQ(table.unplacedKeyCodes, (std::vector<int> { 0x08, 0x09 }));

    // QT80 entries are three bytes wide, so slot 130 starts at 390. Slot 131 is still refused,
    // although its bytes would end at 396, inside the 400-byte table.
    const auto qt80 = BuildQt80KeyTable(assignments, { { 0x07, 130 }, { 0x08, 131 } }, {});
    EXPECT_EQ(Bytes(qt80.bytes, 390, 3), (std::vector<uint8_t> { 0x10, 1, 0 }));
    EXPECT_EQ(qt80.unplacedKeyCodes, (std::vector<int> { 0x08, 0x09 }));
}

TEST(KeyTables, Qt80FactoryTableAsTheKeyboardDefinesIt)
{
    // Every slot that has an entry in the factory map must come back from DefaultSlotAction as
    // that entry's type and two bytes.
    for (int slot = 0; slot < kQt80KeySlots; ++slot) {
        const auto entry = DefaultSlotAction(slot);
        const auto factory = Qt80FactoryTable().find(slot);
        if (factory == Qt80FactoryTable().end())
            continue;
        const FactoryEntry& expected = factory->second;
        EXPECT_EQ(entry, (std::array<uint8_t, 3> { static_cast<uint8_t>(expected.type),
                             static_cast<uint8_t>(expected.byte1), static_cast<uint8_t>(expected.byte2) }))
            << "slot " << slot;
    }
    // Slots checked against explicit bytes. Slots 130 and 131 and the out-of-range slot -1 all
    // yield three zero bytes.
    const std::pair<int, std::array<uint8_t, 3>> irregular[] = {
        { 78, { 0x20, 0, 0 } }, { 105, { 0x20, 0x20, 0x22 } }, { 117, { 0x20, 0, 0 } }, { 118, { 0xA0, 0x30, 0 } },
        { 119, { 0xA0, 0x31, 0 } }, { 120, { 0, 0, 0 } }, { 128, { 0, 0, 0x20 } }, { 129, { 0, 0, 0x20 } },
        { 130, { 0, 0, 0 } }, { 131, { 0, 0, 0 } }, { -1, { 0, 0, 0 } },
    };
    for (const auto& [slot, entry] : irregular)
        EXPECT_EQ(DefaultSlotAction(slot), entry) << "slot " << slot;
}

TEST(KeyTables, Qt80AssignmentsOverTheFactoryTable)
{
    // The catalog holds only macro 3, so the assignment of macro 4 names a macro that no longer
    // exists.
    std::vector<MacroRecord> macros(1);
    macros[0].macroId = 3;
    const std::vector<KeyAssignmentRecord> assignments = {
        Assignment(0x29, MacroType::kMouse, 653), // Escape, slot 0: Forward
        Assignment(0x3A, MacroType::kMacro, 4), // F1, slot 1: a deleted macro
        Assignment(0x3B, MacroType::kMacro, 3), // F2, slot 2
    };
    const auto table
        = BuildQt80KeyTable(assignments, { { 0x29, 0 }, { 0x3A, 1 }, { 0x3B, 2 } }, MacroCatalog(macros));
    ASSERT_EQ(table.bytes.size(), 400u);
    // Three bytes per slot: slot 0 at 0 to 2, slot 1 at 3 to 5, slot 2 at 6 to 8.
    EXPECT_EQ(Bytes(table.bytes, 0, 9), (std::vector<uint8_t> { 0x10, 0x10, 0, 0x20, 0, 0x3A, 0x71, 0, 0 }));
    // Every slot without an assignment keeps its factory action.
    for (int slot = 3; slot < kQt80KeySlots; ++slot)
        EXPECT_EQ(Bytes(table.bytes, 3 * slot, 3), Bytes(DefaultSlotAction(slot), 0, 3)) << "slot " << slot;
    // The seven bytes from 393 to the end of the 400-byte table stay zero.
    EXPECT_EQ(NonZeroOffsets(Bytes(table.bytes, 393, 7)), std::vector<size_t> {});
}

TEST(KeyTables, H70DefaultTableFromTheLayout)
{
    // The H70 default table has four bytes per slot, with the key's virtual key in the last byte;
    // slot 0 is not mapped here and stays zero.
    const std::map<int, int> keySlots = {
        { 0x04, 1 }, // A
        { 0xE1, 2 }, // left Shift
        { 0x32, 3 }, // no virtual key: the keyboard keeps its own entry
        { 0x05, 4 }, { 0x06, 4 }, // two keys on one slot: the lower code
        { 0x07, 125 }, { 0x08, 126 }, // the last slot, and one past the table
    };
    const auto table = BuildH70DefaultKeyTable(keySlots);
    // Offsets 4 to 19 cover slots 1 to 4. A's key is at 7 and left Shift's 0x02 at 9, slot 3 stays
    // all zero, and slot 4 holds B at 19 because 0x05 is lower than 0x06.
    EXPECT_EQ(Bytes(table, 4, 16), (std::vector<uint8_t> { 0, 0, 0, 'A', 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'B' }));
    // Slot 125 ends the 504-byte table at 503. Key 0x08 at slot 126 is simply dropped, since this
    // builder returns bytes only.
    EXPECT_EQ(Bytes(table, 500, 4), (std::vector<uint8_t> { 0, 0, 0, 'D' }));
    EXPECT_EQ(NonZeroOffsets(table), (std::vector<size_t> { 7, 9, 19, 503 }));
}

TEST(KeyTables, H70AssignmentsGoToLedSlotsOverTheDefaults)
{
    const std::map<int, int> keySlots = { { 0x04, 10 }, { 0x05, 11 } };
    const std::map<int, int> lightSlots = { { 0x04, 11 }, { 0x05, 10 } };
    const std::vector<KeyAssignmentRecord> assignments = {
        Assignment(0x04, MacroType::kMultimedia, 631), // at LED slot 11, over B's default
        Assignment(0x06, MacroType::kMultimedia, 631), // no LED slot
    };
    // Assignments are placed by the LED-slot map and defaults by the key-slot map; here the two
    // maps point A and B at each other's slots.
    const auto table = BuildH70KeyTable(assignments, keySlots, lightSlots, {});
    ASSERT_EQ(table.bytes.size(), 504u);
    // Slot 10 keeps A's default. Slot 11 takes the assignment in its first three bytes, and its
    // fourth byte keeps B's default.
    EXPECT_EQ(Bytes(table.bytes, 40, 8), (std::vector<uint8_t> { 0, 0, 0, 'A', 1, 0, 0x23, 'B' }));
    EXPECT_EQ(table.unplacedKeyCodes, (std::vector<int> { 0x06 }));
}

TEST(KeyTables, Qt80KeyTableChunks)
{
    std::vector<uint8_t> table(400);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint8_t>(i);

    // Cable chunks carry 56 bytes each, and the first six cover offsets 0 to 335.
    const auto cable = Qt80KeyTableChunks(table, Qt80Link::Cable);
    ASSERT_EQ(cable.size(), 7u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(cable[i].offset, 56 * i);
        EXPECT_EQ(cable[i].length, 56);
        EXPECT_EQ(cable[i].payload, Bytes(table, 56 * i, 56));
    }
    // Slots 112 to 127 from the factory table whatever the table holds there.
    EXPECT_EQ(cable[6].offset, 336);
    // The seventh chunk announces 48 bytes, three each for slots 112 to 127. Its payload is 56
    // bytes that do not depend on the table: the entries of slots 112 to 129 plus two zero bytes.
    EXPECT_EQ(cable[6].length, 48);
    // Each index is 3 x (slot - 112). So 18 and 21 start slots 118 and 119, and 50 and 53 are the
    // third bytes of slots 128 and 129, matching the irregular factory entries above.
    std::vector<uint8_t> fixed(56);
    for (size_t slot = 0; slot < 6; ++slot)
        fixed[3 * slot] = 0x20;
    fixed[18] = 0xA0;
    fixed[19] = 0x30;
    fixed[21] = 0xA0;
    fixed[22] = 0x31;
    fixed[50] = 0x20;
    fixed[53] = 0x20;
    EXPECT_EQ(cable[6].payload, fixed);

    // Receiver chunks carry 24 bytes each, and sixteen of them cover offsets 0 to 383.
    const auto receiver = Qt80KeyTableChunks(table, Qt80Link::Receiver);
    ASSERT_EQ(receiver.size(), 17u);
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(receiver[i].offset, 24 * i);
        EXPECT_EQ(receiver[i].length, 24);
        EXPECT_EQ(receiver[i].payload, Bytes(table, 24 * i, 24));
    }
    // The seventeenth chunk resends offset 360, the same bytes as the sixteenth, so offsets 384 to
    // 399 are in no chunk.
    EXPECT_EQ(receiver[16].offset, 360);
    EXPECT_EQ(receiver[16].payload, receiver[15].payload);
}
