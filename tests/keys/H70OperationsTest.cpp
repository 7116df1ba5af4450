/*
 * Drives the key operations against an emulated H70 and checks what lands in its firmware: the
 * per-profile key matrix, the macro area and the config bytes. Each test stores assignments and
 * macros through the fixture's store. It then calls UploadKeyTable, UploadMacros or
 * SwitchKeyboardProfile through Link(), and reads either the firmware state or the traced reports.
 * SetUp attaches the keyboard, opens the library device for it and fixes the slot maps that Maps()
 * hands to the uploads. The trace is cleared last, so only a test's own traffic is seen.
 */
#include "tests/keys/KeyOperationsFixture.h"

#include "vantordriver/keys/KeyOperations.h"
#include "vantordriver/keys/KeyTables.h"

#include "emulator/V5udKeyboard.h"
#include "tests/keys/KeysTestSupport.h"

using Emulator::V5udFirmware;
using Emulator::V5udKeyboard;
using KeysTest::Bytes;
using namespace MacroStepType;

namespace {

using Entry = std::vector<uint8_t>;

class H70Operations : public KeyOperationsFixture {
protected:
    void SetUp() override
    {
        // The firmware pointer stays usable for the whole test because the fixture keeps the
        // attached keyboard alive.
        m_h70 = &Attach<V5udKeyboard>(DeviceType::kH70).Firmware();
        ASSERT_TRUE(m_library.OpenLibraryDevice(V5udKeyboard::kVendorId, V5udKeyboard::kProductId, nullptr));
        // Key and LED slots as the layout gives them: A, B, C, D, Left Shift.
        m_keySlots = { { 0x04, 21 }, { 0x05, 22 }, { 0x06, 23 }, { 0x07, 24 }, { 0xE1, 25 } };
        m_lightSlots = m_keySlots;
        m_trace.Clear();
    }

    // Each slot takes four bytes of a profile's matrix. Profiles count from 1 here but from 0 in
    // MatrixOf, so profile 2, slot 22 reads bytes 88 to 91 of matrix 1.
    Entry MatrixEntry(int profile, size_t slot)
    {
        return Bytes(m_h70->MatrixOf(profile - 1, 0), 4 * slot, 4);
    }

    V5udFirmware* m_h70 = nullptr;
};

} // namespace

TEST_F(H70Operations, KeyTableOverTheLayoutDefaults)
{
    // Stored with a play count of 3, which shows up as the third byte of Left Shift's entry below.
    const int macro = StoreMacro({ { kKeyDown, 'A' } }, 3);
    Assign(0x05, MacroType::kKeyCommand, 0x04, 0xE0, 2); // B: Ctrl+A
    Assign(0x06, MacroType::kMultimedia, 630, 0, 2); // C: Play/Pause
    Assign(0x07, MacroType::kMouse, 653, 0, 2); // D: Forward
    Assign(0xE1, MacroType::kMacro, macro, 0, 2); // Left Shift plays the macro

    EXPECT_EQ(UploadKeyTable(Link(), m_store, 2, Maps()), DeviceOpStatus::Done);
    // Only keys with a stored row are rewritten; slot 21 keeps its layout default.
    EXPECT_EQ(MatrixEntry(2, 21), (Entry { 0, 0, 0, 0x04 })) << "A keeps its default";
    EXPECT_EQ(MatrixEntry(2, 22), (Entry { 0, 0x01, 0, 0x04 }));
    // Play/Pause arrives as consumer usage 0xCD in the form (2, 0, high, low), as the next test
    // checks for each media key.
    EXPECT_EQ(MatrixEntry(2, 23), (Entry { 2, 0, 0x00, 0xCD }));
    EXPECT_EQ(MatrixEntry(2, 24), (Entry { 1, 4, 1, 0 }));
    // With a single macro staged, its place in the last byte is 0 and its play count in the third
    // byte is 3.
    EXPECT_EQ(MatrixEntry(2, 25), (Entry { 3, 1, 3, 0 }));
    // Only the uploaded profile's matrix changes.
    EXPECT_EQ(MatrixEntry(1, 22), (Entry { 0, 0, 0, 0 })) << "profile 1 untouched";
}

// The program hands the library a media command as (1, kept, the H70's own number,
// kept); the library turns it into the consumer usage the keyboard's matrix holds,
// (2, 0, usage high, usage low): the same usage the other families send.
TEST_F(H70Operations, MultimediaFunctionsGoOutAsTheirH70NumbersAndArriveAsConsumerUsages)
{
    static constexpr size_t kSlotOfC = 23;
    // The matrix starts at byte 8 of the set-feature report, so C's entry sits at 8 + 4 * 23 =
    // 100.
    static constexpr size_t kMatrixFromByte = 8;
    const std::tuple<int, uint8_t, uint8_t> functions[] = {
        { 630, 0x22, 0xCD }, { 631, 0x23, 0xB7 }, { 632, 0x24, 0xB6 }, { 633, 0x25, 0xB5 },
        { 634, 0x26, 0xE9 }, { 635, 0x27, 0xEA }, { 636, 0x28, 0xE2 },
    };
    for (const auto& [entryId, h70Code, usage] : functions) {
        SCOPED_TRACE(entryId);
        Assign(0x06, MacroType::kMultimedia, entryId);
        std::vector<KeyAssignmentRecord> assignments;
        m_store.ListKeyAssignments(1, assignments);
        // Built without sending, the table has a type byte of 1 and the H70 number in byte 2; the
        // usage only appears in what goes out.
        const Entry action = Bytes(BuildH70KeyTable(assignments, m_keySlots, m_lightSlots, {}).bytes, 4 * kSlotOfC, 4);
        EXPECT_EQ(action[0], 1);
        EXPECT_EQ(action[2], h70Code);

        m_trace.Clear();
        ASSERT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Done);
        std::optional<Entry> traced;
        // Only set-feature reports that are long enough and have 0x03 in byte 1 carry the matrix;
        // if several match, the last one is kept.
        for (const auto& report : Sent("set-feature"))
            if (report.bytes.size() >= kMatrixFromByte + 504 && report.bytes[1] == 0x03)
                traced = Bytes(report.bytes, kMatrixFromByte + 4 * kSlotOfC, 4);
        ASSERT_TRUE(traced) << "the key matrix was written";
        EXPECT_EQ(*traced, (Entry { 2, 0, 0, usage }));
    }
}

TEST_F(H70Operations, RetriedKeyTableIsSentAsBuilt)
{
    Assign(0x05, MacroType::kKeyCommand, 0x04, 0xE0);
    // The matrix read and then the write are refused, each of their three tries: the
    // keyboard is reopened and the table sent again, with virtual keys, not the usages
    // the first call left behind.
    m_h70->faults.refuseSets = 6;
    // Reopening waits at least kReopenDelayMs on the fixture's clock, which is how the test sees
    // that the retry went through a reopen.
    const uint64_t before = m_clock.NowMs();
    EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Done);
    EXPECT_GE(m_clock.NowMs() - before, LibraryContext::kReopenDelayMs);
    // B still holds Ctrl+A and C still holds its default, so the resent table matches the first
    // build.
    EXPECT_EQ(MatrixEntry(1, 22), (Entry { 0, 0x01, 0, 0x04 }));
    EXPECT_EQ(MatrixEntry(1, 23), (Entry { 0, 0, 0, 0x06 }));
}

TEST_F(H70Operations, MacrosThatFitAreStagedInOrder)
{
    std::vector<std::pair<int, int>> tooLong;
    // 33 alternating down and up events make a macro that the upload refuses.
    for (int i = 0; i < 33; ++i)
        tooLong.push_back({ i % 2 ? kKeyUp : kKeyDown, 'A' });
    StoreMacro({ { kKeyDown, 'A' }, { kDelay, 50 }, { kKeyUp, 'A' } });
    const int refused = StoreMacro(tooLong);
    const int mouseOnly = StoreMacro({ { kMouseDown, 1 }, { kMouseUp, 1 } });
    const int last = StoreMacro({ { kKeyDown, 160 }, { kKeyUp, 160 }, { kDelay, 30 } }, 2);
    Assign(0x05, MacroType::kMacro, last);
    Assign(0x06, MacroType::kMacro, refused);
    Assign(0x07, MacroType::kMacro, mouseOnly);

    // Only the first and the last of the four macros are staged. The 33-event macro and the
    // mouse-only macro are left out.
    EXPECT_EQ(UploadMacros(Link(), m_store, 1), DeviceOpStatus::Done);
    // Two macros: address table (offset, length) from the start of the area, then for
    // each a record of name length 0 and its events.
    const std::vector<uint8_t> area = {
        8, 0, 9, 0, 17, 0, 9, 0, //
        0, 0x00, 0, 50, 0x04, 0x80, 0, 50, 0x04, //
        0, 0x10, 0, 10, 0xE1, 0x90, 0, 30, 0xE1,
    };
    // The table holds two (offset, length) pairs in 8 bytes, so the first record starts at 8. Each
    // record is one name-length byte and two 4-byte events, 9 bytes in all, so the second starts
    // at 8 + 9 = 17. Three stored steps become two events, with the delay carried inside them.
    EXPECT_EQ(Bytes(m_h70->macroArea, 0, area.size()), area);
    // The byte right after the last record is 0.
    EXPECT_EQ(m_h70->macroArea[area.size()], 0);

    EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Done);
    // Position 1, because the refused and mouse-only macros take no place among the staged ones.
    EXPECT_EQ(MatrixEntry(1, 22), (Entry { 3, 1, 2, 1 })) << "the last macro is the keyboard's second";
    EXPECT_EQ(MatrixEntry(1, 23), (Entry { 0, 0, 0, 0x06 })) << "a refused macro leaves the key at its default";
    EXPECT_EQ(MatrixEntry(1, 24), (Entry { 0, 0, 0, 0x07 }));
}

TEST_F(H70Operations, ProfileFiveStaysInTheProgram)
{
    StoreMacro({ { kKeyDown, 'A' } });
    Assign(0x05, MacroType::kMouse, 650, 0, 5);
    // Profile 5 has no place on the keyboard: every operation reports NotApplicable and no report
    // is sent, even with a stored macro and assignment.
    EXPECT_EQ(UploadKeyTable(Link(), m_store, 5, Maps()), DeviceOpStatus::NotApplicable);
    EXPECT_EQ(UploadMacros(Link(), m_store, 5), DeviceOpStatus::NotApplicable);
    EXPECT_EQ(SwitchKeyboardProfile(Link(), 5), DeviceOpStatus::NotApplicable);
    EXPECT_TRUE(m_trace.Reports().empty());
}

TEST_F(H70Operations, ProfileSwitchWritesOnlyTheActiveProfile)
{
    // Switching to profile 3 writes 2 into config byte 30 and leaves every other byte as it was.
    const auto before = m_h70->config;
    EXPECT_EQ(SwitchKeyboardProfile(Link(), 3), DeviceOpStatus::Done);
    auto expected = before;
    expected[30] = 2;
    EXPECT_EQ(m_h70->config, expected);
}

TEST_F(H70Operations, WithoutLibraryDeviceNothingIsSent)
{
    // A library context bound to a bridge that does not exist has no device, so every operation
    // stops with NoKeyboard before sending any report.
    LibraryContext unbound { "libNoSuchBridge.so" };
    const KeyboardLink link { DeviceType::kH70, m_devices, unbound };
    StoreMacro({ { kKeyDown, 'A' } });
    EXPECT_EQ(UploadKeyTable(link, m_store, 1, Maps()), DeviceOpStatus::NoKeyboard);
    EXPECT_EQ(UploadMacros(link, m_store, 1), DeviceOpStatus::NoKeyboard);
    EXPECT_EQ(SwitchKeyboardProfile(link, 1), DeviceOpStatus::NoKeyboard);
    EXPECT_TRUE(m_trace.Reports().empty());
}
