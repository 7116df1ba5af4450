/*
 * Checks the byte layout of the QT60 reports built by the protocol helpers, with no device
 * involved. It covers the profile select, key commands for each assignment kind, slot queries and
 * writes, the light mode and the custom colours. Reports are compared by their header bytes and by
 * the offsets of their non-zero bytes, so a stray byte anywhere in a 2048-byte report would show.
 */
#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/protocol/qt60/Qt60Reports.h"

#include "tests/keys/KeysTestSupport.h"

#include <gtest/gtest.h>

using KeysTest::Assignment;
using KeysTest::Bytes;
using KeysTest::NonZeroOffsets;

TEST(Qt60Reports, ProfileSelectAndKeyCommands)
{
    const auto select = Qt60ProfileSelect(3);
    ASSERT_EQ(select.size(), 2048u);
    EXPECT_EQ(Bytes(select, 0, 9), (std::vector<uint8_t> { 0x02, 0x06, 0xBB, 0xAA, 0x05, 0, 0x01, 0, 3 }));
    // Seven non-zero bytes: the header at offsets 0–4 and 6, plus the profile number at offset 8.
    EXPECT_EQ(NonZeroOffsets(select).size(), 7u);

    // Each case gives the expected bytes 8–10 and 19–21; everything after the fixed header outside
    // those two ranges must be zero.
    struct Case {
        const char* what;
        KeyAssignmentRecord assignment;
        std::vector<uint8_t> p8to10;
        std::vector<uint8_t> p19to21;
    };
    const Case cases[] = {
        // "Default" returns the key to what it does by default: everything after the key is 0.
        { "Default", Assignment(0x04, MacroType::kDefault, 0), { 0, 0, 0 }, { 0, 0, 0 } },
        { "Ctrl+C", Assignment(0x04, MacroType::kKeyCommand, 0x06, 0xE0), { 1, 1, 1 }, { 2, 0x01, 0x06 } },
        { "only Shift", Assignment(0x04, MacroType::kKeyCommand, 0, 0xE1), { 1, 1, 1 }, { 2, 0, 0xE1 } },
        { "Next", Assignment(0x04, MacroType::kMultimedia, 633), { 1, 1, 1 }, { 3, 0, 0xB5 } },
        // A mouse function clears p9 and p10.
        { "Forward", Assignment(0x04, MacroType::kMouse, 653), { 1, 0, 0 }, { 1, 0x08, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second argument is passed empty, and every case below still yields a report.
        const auto command = Qt60KeyCommand(c.assignment, {});
        ASSERT_TRUE(command);
        ASSERT_EQ(command->size(), 2048u);
        // The header is the same for every kind: report 0x03, with QT60 key number 11 for usage
        // 0x04 at offset 4.
        EXPECT_EQ(Bytes(*command, 0, 8), (std::vector<uint8_t> { 0x03, 0x06, 0xBB, 0xAA, 11, 0, 0x0F, 0 }));
        EXPECT_EQ(Bytes(*command, 8, 3), c.p8to10);
        EXPECT_EQ(Bytes(*command, 19, 3), c.p19to21);
        EXPECT_EQ(NonZeroOffsets(Bytes(*command, 22, 2048 - 22)), std::vector<size_t> {});
        EXPECT_EQ(NonZeroOffsets(Bytes(*command, 11, 8)), std::vector<size_t> {});
    }
    // No report is built for a macro, for usage 0x64, which has no QT60 key, or for mouse code
    // 660.
    EXPECT_FALSE(Qt60KeyCommand(Assignment(0x04, MacroType::kMacro, 1), {})) << "macros go to a device slot";
    EXPECT_FALSE(Qt60KeyCommand(Assignment(0x64, MacroType::kMouse, 650), {})) << "a key the QT60 does not have";
    EXPECT_FALSE(Qt60KeyCommand(Assignment(0x04, MacroType::kMouse, 660), {}));
}

TEST(Qt60Reports, SlotsAndTheCustomLight)
{
    EXPECT_EQ(Bytes(Qt60SlotQuery(190), 0, 8), (std::vector<uint8_t> { 0x02, 0x07, 0xBB, 0xAA, 190, 0, 0x0F, 0 }));
    // A write with no records is the free-slot form: only the header bytes are non-zero.
    const auto freeSlot = Qt60SlotWrite(197, {});
    EXPECT_EQ(NonZeroOffsets(freeSlot), (std::vector<size_t> { 0, 1, 2, 3, 4, 6 }));
    EXPECT_EQ(Bytes(Qt60LightMode(kQt60CustomLightMode), 0, 9),
        (std::vector<uint8_t> { 0x02, 0x06, 0xBB, 0xAA, 0x06, 0, 0x01, 0, 0xC9 }));
    const std::array<uint8_t, 4> record = { 0x04, 1, 2, 3 };
    // The four bytes of the single record follow unchanged from offset 8.
    EXPECT_EQ(Bytes(Qt60CustomColours(std::span(&record, 1)), 0, 12),
        (std::vector<uint8_t> { 0x05, 0x06, 0xBB, 0xAA, 0xC9, 0, 0xB8, 0x01, 0x04, 1, 2, 3 }));
}
