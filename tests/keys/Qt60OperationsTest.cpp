/*
 * Drives key assignment sends against an emulated QT60 keyboard. It checks both the set-feature
 * reports that leave the driver and the state the emulated firmware ends up in. Each test fills
 * the store with Assign or StoreMacro, then calls SendKeyAssignment, SwitchKeyboardProfile or
 * ResetQt60Keyboard. It then reads the trace of reports and the firmware's per-profile key
 * assignments and macro slots. The fixture takes the firmware pointer in SetUp, so every test
 * works on that one keyboard, and m_trace.Clear lets a test count only the reports sent after that
 * point.
 */
#include "tests/keys/KeyOperationsFixture.h"

#include "vantordriver/keys/KeyOperations.h"
#include "vantordriver/keys/Qt60KeyOperations.h"

#include "emulator/Qt60Keyboard.h"
#include "tests/keys/KeysTestSupport.h"

using Emulator::Qt60Firmware;
using Emulator::Qt60Keyboard;
using KeysTest::Bytes;
using KeysTest::NonZeroOffsets;
using namespace MacroStepType;

namespace {

constexpr int kKeyA = 0x04; // QT60 key number 11
constexpr int kKeyB = 0x05; // 12

class Qt60Operations : public KeyOperationsFixture {
protected:
    // Runs before each test body, so m_keyboard60 is always set before a test reads it.
    void SetUp() override { m_keyboard60 = &Attach<Qt60Keyboard>(DeviceType::kQt60).Firmware(); }

    // Sends the stored assignment of keyCode in the given profile through the fixture's link,
    // store and maps. Profile defaults to 1, and the tests that pass no profile to Assign also
    // read the firmware's profile 1.
    DeviceOpStatus Send(int keyCode, int profile = 1)
    {
        return SendKeyAssignment(Link(), m_store, profile, Maps(), keyCode);
    }

    // (report id, byte 1, byte 4) of every report sent.
    std::vector<std::array<int, 3>> Shapes() const
    {
        // Three bytes are enough to tell the reports apart here. For example, {0x02, 0x07, 183} is
        // the query of macro slot 183 and {0x04, 0x06, 183} is the write to it.
        std::vector<std::array<int, 3>> shapes;
        for (const auto& report : Sent("set-feature"))
            shapes.push_back({ report.bytes[0], report.bytes[1], report.bytes[4] });
        return shapes;
    }

    // Null until SetUp runs; it points into the attached emulator's firmware.
    Qt60Firmware* m_keyboard60 = nullptr;
};

} // namespace

// A key first given a mouse function in profile 2 is reset with kDefault. The send is still Done
// and consists of exactly two 2048-byte reports: the profile select with 2 at offset 8, then a key
// command for QT60 key 11 whose only non-zero bytes are its header at offsets 0–4 and 6.
TEST_F(Qt60Operations, DefaultSendsTheProfileSelectThenAnEmptyKeyCommand)
{
    Assign(kKeyA, MacroType::kMouse, 652, 0, 2);
    ASSERT_EQ(Send(kKeyA, 2), DeviceOpStatus::Done);
    ASSERT_NE(m_keyboard60->AssignmentOf(2, 11), nullptr);

    // Clearing keeps the first send's reports out of the count of two checked below.
    m_trace.Clear();
    Assign(kKeyA, MacroType::kDefault, 0, 0, 2); // the store drops the row
    EXPECT_EQ(Send(kKeyA, 2), DeviceOpStatus::Done);
    const auto reports = Sent("set-feature");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].bytes.size(), 2048u);
    EXPECT_EQ(Bytes(reports[0].bytes, 0, 9), (std::vector<uint8_t> { 0x02, 0x06, 0xBB, 0xAA, 0x05, 0, 0x01, 0, 2 }));
    EXPECT_EQ(NonZeroOffsets(reports[1].bytes), (std::vector<size_t> { 0, 1, 2, 3, 4, 6 }));
    EXPECT_EQ(Bytes(reports[1].bytes, 0, 8), (std::vector<uint8_t> { 0x03, 0x06, 0xBB, 0xAA, 11, 0, 0x0F, 0 }));
    EXPECT_EQ(m_keyboard60->AssignmentOf(2, 11), nullptr) << "the key is back at its default";
}

TEST_F(Qt60Operations, KeyCommandsLandOnTheKeyOfTheProfile)
{
    Assign(kKeyA, MacroType::kKeyCommand, 0, 0xE5, 3); // only right Shift
    Assign(kKeyB, MacroType::kMouse, 653, 0, 3);
    // Both keys go to profile 3, and the firmware files them under QT60 key numbers 11 and 12 of
    // that profile.
    ASSERT_EQ(Send(kKeyA, 3), DeviceOpStatus::Done);
    ASSERT_EQ(Send(kKeyB, 3), DeviceOpStatus::Done);
    const auto* a = m_keyboard60->AssignmentOf(3, 11);
    const auto* b = m_keyboard60->AssignmentOf(3, 12);
    ASSERT_TRUE(a && b);
    // A key command has all three flags set and 2 as the first action byte. The mouse function on
    // key B has only its first flag set, as in the Forward case of the report tests.
    EXPECT_EQ(a->flags, (std::array<uint8_t, 3> { 1, 1, 1 }));
    EXPECT_EQ(a->action, (std::array<uint8_t, 3> { 2, 0, 0xE5 }));
    EXPECT_EQ(b->flags, (std::array<uint8_t, 3> { 1, 0, 0 }));
    EXPECT_EQ(b->action, (std::array<uint8_t, 3> { 1, 0x08, 0 }));
    EXPECT_EQ(m_keyboard60->activeProfile, 3);

    // Usage 0x64 has no QT60 key number, so nothing goes out. Switching the profile afterwards
    // needs no stored assignment.
    EXPECT_EQ(Send(0x64), DeviceOpStatus::NothingToSend) << "a key the QT60 does not have";
    EXPECT_EQ(SwitchKeyboardProfile(Link(), 4), DeviceOpStatus::Done);
    EXPECT_EQ(m_keyboard60->activeProfile, 4);
}

TEST_F(Qt60Operations, MacroGoesIntoTheFirstFreeSlot)
{
    // Slots 181 and 182 answer as occupied, so the walk that starts querying at 181 stops at 183,
    // the first free slot.
    m_keyboard60->macroSlots[181] = { 0x84, 0x05, 0 };
    m_keyboard60->macroSlots[182] = { 0x84, 0x06, 0 };
    const int macro = StoreMacro({ { kKeyDown, 'A' }, { kKeyUp, 'A' } }, 7);
    Assign(kKeyB, MacroType::kMacro, macro);

    EXPECT_EQ(Send(kKeyB), DeviceOpStatus::Done);
    // The records of a down/up pair of 'A' as the firmware stores them. The play count 7 given to
    // StoreMacro is kept beside them in the slot.
    const std::vector<uint8_t> records = { 0x84, 0x04, 0, 6, 10, 0, 0x04, 0x04, 0 };
    EXPECT_EQ(m_keyboard60->macroSlots[183], records);
    const auto* key = m_keyboard60->AssignmentOf(1, 12);
    ASSERT_TRUE(key && key->macro);
    EXPECT_EQ(key->macro->slot, 183);
    EXPECT_EQ(key->macro->playTimes, 7);
    EXPECT_EQ(key->macro->records, records);
    EXPECT_EQ(key->action, (std::array<uint8_t, 3> { 4, 2, 9 }));
    // Order traced: profile select, the queries of 181, 182 and 183, the write to slot 183, and
    // only then the key report for key 12.
    const std::vector<std::array<int, 3>> shapes = {
        { 0x02, 0x06, 0x05 }, { 0x02, 0x07, 181 }, { 0x02, 0x07, 182 }, { 0x02, 0x07, 183 }, { 0x04, 0x06, 183 },
        { 0x04, 0x06, 12 },
    };
    EXPECT_EQ(Shapes(), shapes);
}

TEST_F(Qt60Operations, NoFreeSlotOrNoMacro)
{
    // All 17 slots from 181 to 197 answer as occupied, so the walk queries every one of them and
    // finds none.
    for (int slot = 181; slot <= 197; ++slot)
        m_keyboard60->macroSlots[slot] = { 0x06, 1, 0 };
    const int macro = StoreMacro({ { kKeyDown, 'A' } });
    Assign(kKeyA, MacroType::kMacro, macro);
    EXPECT_EQ(Send(kKeyA), DeviceOpStatus::NothingToSend);
    EXPECT_EQ(Shapes().size(), 1u + 17u) << "the select and the queries only";
    EXPECT_EQ(m_keyboard60->AssignmentOf(1, 11), nullptr);

    // A query that fails is no free slot.
    m_keyboard60->macroSlots.erase(190);
    // Slot 190 is free now, but with 17 answers missing every query fails, so the send is still
    // NothingToSend.
    m_keyboard60->faults.missingAnswers = 17;
    EXPECT_EQ(Send(kKeyA), DeviceOpStatus::NothingToSend);

    // The macro is gone: the key goes back to its default.
    Assign(kKeyB, MacroType::kMouse, 650);
    // Key 12 first gets a real assignment, so the later send has a firmware entry to undo.
    ASSERT_EQ(Send(kKeyB), DeviceOpStatus::Done);
    const int gone = StoreMacro({ { kKeyDown, 'A' } });
    Assign(kKeyB, MacroType::kMacro, gone);
    // Deleting the macro after assigning it leaves a row that names a macro the store no longer
    // has. The send then resets the key and returns Done.
    ASSERT_TRUE(m_store.DeleteMacro(gone));
    EXPECT_EQ(Send(kKeyB), DeviceOpStatus::Done);
    EXPECT_EQ(m_keyboard60->AssignmentOf(1, 12), nullptr);
}

TEST_F(Qt60Operations, ResetReturnsEveryProfileAndSlotToDefaults)
{
    // Profiles 1 to 4 each get one key, kKeyA + profile, so every profile has an entry for the
    // reset to clear.
    for (int profile = 1; profile <= 4; ++profile) {
        Assign(kKeyA + profile, MacroType::kMouse, 650, 0, profile);
        ASSERT_EQ(Send(kKeyA + profile, profile), DeviceOpStatus::Done);
    }
    m_keyboard60->macroSlots[185] = { 0x84, 0x05, 0 };
    m_keyboard60->macroSlots[197] = { 0x84, 0x05, 0 };
    m_keyboard60->customColours = { { 0x04, 1, 2, 3 } };
    m_trace.Clear();

    // The reset is addressed through the device list by index 0, not through the link that Send
    // uses.
    EXPECT_EQ(ResetQt60Keyboard(m_devices, 0, m_store), DeviceOpStatus::Done);
    EXPECT_TRUE(m_keyboard60->keys.empty());
    EXPECT_TRUE(m_keyboard60->macroSlots.empty());
    EXPECT_TRUE(m_keyboard60->customColours.empty());
    EXPECT_EQ(m_keyboard60->lightMode, 0xC9);
    const auto shapes = Shapes();
    // 35 reports: 16 for profiles 1–4, then 17 slot queries for 181 to 197, then one write after
    // each of the two occupied slots, 185 and 197. In profile 1 the first four are the select, the
    // reset of key 12, the light mode and the custom colours.
    ASSERT_EQ(shapes.size(), 4u * 4 + 17 + 2);
    // Byte 8 of the first report is the selected profile, 1, so the reset begins with profile 1.
    EXPECT_EQ(Bytes(Sent("set-feature")[0].bytes, 8, 1), std::vector<uint8_t> { 1 });
    EXPECT_EQ(shapes[1], (std::array<int, 3> { 0x03, 0x06, 12 }));
    EXPECT_EQ(shapes[2], (std::array<int, 3> { 0x02, 0x06, 0x06 }));
    EXPECT_EQ(shapes[3], (std::array<int, 3> { 0x05, 0x06, 0xC9 }));
    // Index 20 is the fifth query (181 + 4 = 185). Because 185 was occupied, its free-slot write
    // follows at index 21, before 186 is queried.
    EXPECT_EQ(shapes[16 + 4], (std::array<int, 3> { 0x02, 0x07, 185 }));
    EXPECT_EQ(shapes[16 + 5], (std::array<int, 3> { 0x04, 0x06, 185 }));
    EXPECT_EQ(shapes.back(), (std::array<int, 3> { 0x04, 0x06, 197 }));
}
