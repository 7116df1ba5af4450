/*
 * Drives key-table and macro-area uploads against an emulated QT70 or QT60E. It checks the 64-byte
 * packets sent, their timing and what the firmware stored. A table upload goes out as begin, a
 * header announcing the data count, the data packets, end and commit; a macro upload has the same
 * shape without the commit. Fault cases set one Faults member so the firmware misbehaves once,
 * then check the status, whether the table was taken, and that commit still goes out. Each call to
 * Keyboard attaches a new emulated device, so every loop pass starts with fresh firmware.
 */
#include "tests/keys/KeyOperationsFixture.h"

#include "vantordriver/keys/KeyOperations.h"

#include "emulator/Qt70Keyboard.h"
#include "tests/keys/KeysTestSupport.h"

using Emulator::Qt70Firmware;
using Emulator::Qt70Keyboard;
using KeysTest::Bytes;
using KeysTest::NonZeroOffsets;
using namespace MacroStepType;

namespace {

class Qt70Operations : public KeyOperationsFixture {
protected:
    // The model picks both the device type attached and how the firmware behaves.
    Qt70Firmware& Keyboard(Qt70Firmware::Model model = Qt70Firmware::Model::Qt70)
    {
        const int type = model == Qt70Firmware::Model::Qt70 ? DeviceType::kQt70 : DeviceType::kQt60E;
        return Attach<Qt70Keyboard>(type, model).Firmware();
    }

    // The 64-byte packets of the set-feature reports sent, without the report id.
    std::vector<std::vector<uint8_t>> Packets() const
    {
        // Byte 0 of each report is dropped, so index 0 of a packet is the first byte after the
        // report id.
        std::vector<std::vector<uint8_t>> packets;
        for (const auto& report : Sent("set-feature"))
            packets.emplace_back(report.bytes.begin() + 1, report.bytes.end());
        return packets;
    }
};

// Builds a Faults value with only the member named by the pointer set to 1; every other member
// keeps its default.
Qt70Firmware::Faults FaultOnce(int Qt70Firmware::Faults::*fault)
{
    Qt70Firmware::Faults faults;
    faults.*fault = 1;
    return faults;
}

// Pads the leading bytes with zeros to 64, so a comparison also checks that the tail is empty.
std::vector<uint8_t> Packet(std::initializer_list<uint8_t> leading)
{
    std::vector<uint8_t> packet(64);
    std::ranges::copy(leading, packet.begin());
    return packet;
}

} // namespace

TEST_F(Qt70Operations, KeyTableWithTwoAssignmentsSendsTenReports)
{
    Qt70Firmware& keyboard = Keyboard();
    m_keySlots = { { 0x04, 0 }, { 0x05, 1 } };
    Assign(0x04, MacroType::kSystemCommand, 614); // Select All
    Assign(0x05, MacroType::kKeyCommand, 0, 0xE1); // only Shift

    EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Done);

    const auto packets = Packets();
    // 14 packets: begin 0x18, a header 0x11 announcing 10, ten data packets holding 640 table
    // bytes, end 0x02, and commit 0xF0.
    ASSERT_EQ(packets.size(), 14u);
    EXPECT_EQ(packets[0], Packet({ 0x04, 0x18 }));
    EXPECT_EQ(packets[1], Packet({ 0x04, 0x11, 0, 0, 0, 0, 0, 0, 10 }));
    std::vector<uint8_t> data;
    for (size_t i = 2; i < 12; ++i)
        data.insert(data.end(), packets[i].begin(), packets[i].end());
    // Slots 0 and 1 are four-byte records at offsets 0 and 4. Slot 0 holds 2, 0x01, 0x04 for
    // Select All and slot 1 holds 2, 0x02 for only Shift. The last two data bytes, 638 and 639,
    // are non-zero too.
    EXPECT_EQ(NonZeroOffsets(data), (std::vector<size_t> { 0, 1, 2, 4, 5, 638, 639 }));
    EXPECT_EQ(Bytes(data, 0, 8), (std::vector<uint8_t> { 2, 0x01, 0x04, 0, 2, 0x02, 0, 0 }));
    EXPECT_EQ(packets[12], Packet({ 0x04, 0x02 }));
    EXPECT_EQ(packets[13], Packet({ 0x04, 0xF0 }));

    // The keyboard took the committed table as it was stored.
    EXPECT_TRUE(keyboard.keyTableMarked);
    EXPECT_EQ(keyboard.KeyEntry(0), (Qt70Firmware::Record { 2, 0x01, 0x04, 0 }));
    EXPECT_EQ(keyboard.KeyEntry(1), (Qt70Firmware::Record { 2, 0x02, 0, 0 }));
    EXPECT_EQ(keyboard.malformedReports, 0);
}

// The header announces ten reports and nine follow before the end report; the
// keyboard reads data up to the end, so it takes the table and the end alike.
TEST_F(Qt70Operations, Qt60ETableGoesInNineReportsUnderAHeaderOfTen)
{
    Qt70Firmware& keyboard = Keyboard(Qt70Firmware::Model::Qt60E);
    m_keySlots = { { 0x2C, 100 } };
    Assign(0x2C, MacroType::kMouse, 653);

    EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Done);
    const auto packets = Packets();
    // 13 packets: one data packet fewer than the QT70, so end sits at index 11 and commit at 12.
    // Header byte 2 is 1 for this model.
    ASSERT_EQ(packets.size(), 13u);
    EXPECT_EQ(packets[1], Packet({ 0x04, 0x11, 1, 0, 0, 0, 0, 0, 10 }));
    EXPECT_EQ(packets[11], Packet({ 0x04, 0x02 }));
    ASSERT_EQ(keyboard.transfers.size(), 1u);
    EXPECT_TRUE(keyboard.transfers[0].ended);
    EXPECT_TRUE(keyboard.transfers[0].committed);
    EXPECT_EQ(keyboard.malformedReports, 0);
    // 576 = 9 × 64: the firmware keeps what arrived, not the ten packets the header announced.
    EXPECT_EQ(keyboard.keyTable.size(), 576u);
    EXPECT_TRUE(keyboard.keyTableMarked);
    // Slot 100 starts at byte 400, inside the nine packets, so the mouse record reaches it.
    EXPECT_EQ(keyboard.KeyEntry(100), (Qt70Firmware::Record { 1, 1, 0x08, 0 }));
}

TEST_F(Qt70Operations, DeletedMacroLeavesTheKeyEmptyAndMacroPositionsFollowTheStore)
{
    Qt70Firmware& keyboard = Keyboard();
    m_keySlots = { { 0x04, 30 }, { 0x05, 31 } };
    const int first = StoreMacro({ { kKeyDown, 'A' } });
    const int second = StoreMacro({ { kKeyDown, 'B' } }, 4);
    Assign(0x04, MacroType::kMacro, first);
    Assign(0x05, MacroType::kMacro, second);
    ASSERT_TRUE(m_store.DeleteMacro(first));

    EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Done);
    // The deleted macro's key gets an all-zero record. The other key keeps a macro record whose
    // last byte is the 4 passed to StoreMacro.
    EXPECT_EQ(keyboard.KeyEntry(30), (Qt70Firmware::Record {}));
    EXPECT_EQ(keyboard.KeyEntry(31), (Qt70Firmware::Record { 6, 0, 1, 4 }));
}

TEST_F(Qt70Operations, MacroAreaRoundTripWithItsPauses)
{
    Qt70Firmware& keyboard = Keyboard();
    // The empty second macro still takes a position: it reads back as nullopt, and the third macro
    // stays at index 2.
    StoreMacro({ { kKeyDown, 'A' }, { kKeyUp, 'A' } });
    StoreMacro({});
    StoreMacro({ { kKeyDown, 162 }, { kDelay, 300 }, { kKeyUp, 162 } });

    EXPECT_EQ(UploadMacros(Link(), m_store, 1), DeviceOpStatus::Done);

    const auto reports = Sent("set-feature");
    // 11 reports: begin 0x19, a header 0x15 announcing 8, eight data reports and end; no commit
    // follows.
    ASSERT_EQ(reports.size(), 3u + 8u);
    EXPECT_EQ(Bytes(reports[0].bytes, 1, 2), (std::vector<uint8_t> { 0x04, 0x19 }));
    EXPECT_EQ(Bytes(reports[1].bytes, 1, 9), (std::vector<uint8_t> { 0x04, 0x15, 0, 0, 0, 0, 0, 0, 8 }));
    // At least 30 ms must pass after the header and again before the end report.
    EXPECT_GE(reports[2].ms - reports[1].ms, 30u);
    EXPECT_GE(reports[10].ms - reports[9].ms, 30u);
    EXPECT_EQ(Bytes(reports.back().bytes, 1, 2), (std::vector<uint8_t> { 0x04, 0x02 })) << "no commit";

    ASSERT_TRUE(keyboard.macroAreaMarked);
    ASSERT_EQ(keyboard.macros.size(), 3u);
    // Each record is four bytes. A key step is 0, 0, usage, then 0xB0 for down or 0x30 for up. A
    // 0x50 record is a pause: 10 between steps that had none, and 300 stored as 0x2C, 0x01 (0x2C +
    // 0x01 × 256 = 300).
    EXPECT_EQ(keyboard.macros[0],
        (std::vector<Qt70Firmware::Record> { { 0, 0, 0x04, 0xB0 }, { 10, 0, 0, 0x50 }, { 0, 0, 0x04, 0x30 } }));
    EXPECT_EQ(keyboard.macros[1], std::nullopt);
    EXPECT_EQ(keyboard.macros[2],
        (std::vector<Qt70Firmware::Record> { { 0, 0, 0xE0, 0xB0 }, { 0x2C, 0x01, 0, 0x50 }, { 0, 0, 0xE0, 0x30 } }));
}

TEST_F(Qt70Operations, NothingIsSentWithoutMacrosOrOverTheLimit)
{
    Keyboard();
    EXPECT_EQ(UploadMacros(Link(), m_store, 1), DeviceOpStatus::NothingToSend);
    // With no macros the upload is NothingToSend. A 624-step macro is over the area's limit, so
    // that upload is refused too, and no report is sent by either call.
    std::vector<std::pair<int, int>> steps(624, { kKeyDown, 'A' });
    StoreMacro(steps);
    EXPECT_EQ(UploadMacros(Link(), m_store, 1), DeviceOpStatus::NothingToSend);
    EXPECT_TRUE(Sent("set-feature").empty());
}

TEST_F(Qt70Operations, TransferGoesOnPastWhatTheKeyboardRefuses)
{
    struct Case {
        const char* what;
        Qt70Firmware::Faults faults;
        DeviceOpStatus status;
        bool tableTaken;
    };
    const Case cases[] = {
        // The keyboard asks for begin once more: it is sent again and all goes through.
        { "repeat", FaultOnce(&Qt70Firmware::Faults::repeatAnswers), DeviceOpStatus::Done, true },
        { "begin rejected", FaultOnce(&Qt70Firmware::Faults::rejectAnswers), DeviceOpStatus::Failed, false },
        { "status lost", FaultOnce(&Qt70Firmware::Faults::missingAnswers), DeviceOpStatus::Failed, true },
        { "report refused", FaultOnce(&Qt70Firmware::Faults::refuseSets), DeviceOpStatus::Failed, false },
    };
    m_keySlots = { { 0x04, 3 } };
    Assign(0x04, MacroType::kMouse, 650);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Qt70Firmware& keyboard = Keyboard();
        keyboard.faults = c.faults;
        EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), c.status);
        // Slot 3 holding the mouse record means the table was taken. A lost status fails the call
        // yet still stores the table, while a rejected begin or a refused report leaves it out.
        EXPECT_EQ(keyboard.KeyEntry(3) == (Qt70Firmware::Record { 1, 1, 1, 0 }), c.tableTaken);
        EXPECT_EQ(Packets().back(), Packet({ 0x04, 0xF0 })) << "commit is still sent";
    }
}

TEST_F(Qt70Operations, UnplugMidTransferFailsCleanly)
{
    // The device drops after five reports, in the middle of the transfer.
    Attach<Qt70Keyboard>(DeviceType::kQt70).UnplugAfterReports(5);
    m_keySlots = { { 0x04, 3 } };
    Assign(0x04, MacroType::kMouse, 650);
    EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Failed);
    std::vector<KeyAssignmentRecord> stored;
    // One row is still listed, so the failed upload left the store's assignment in place.
    EXPECT_EQ(m_store.ListKeyAssignments(1, stored), 1);
}

TEST_F(Qt70Operations, WithoutKeyboardNothingIsSent)
{
    // Setting the type and scanning with no emulator attached leaves no keyboard to find. Both
    // uploads return NoKeyboard and no report of any kind is traced.
    m_deviceType = DeviceType::kQt70;
    m_devices.ScanDevices();
    Assign(0x04, MacroType::kMouse, 650);
    StoreMacro({ { kKeyDown, 'A' } });
    EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::NoKeyboard);
    EXPECT_EQ(UploadMacros(Link(), m_store, 1), DeviceOpStatus::NoKeyboard);
    EXPECT_TRUE(m_trace.Reports().empty());
}

TEST_F(Qt70Operations, KeyboardAnswersTheBatteryPoll)
{
    Qt70Firmware& keyboard = Keyboard();
    keyboard.battery = 42;
    // The query 0x04, 0xF6 is answered in place: byte 3 becomes 1 and byte 4 the battery level set
    // on the firmware.
    std::array<uint8_t, 64> packet { 0x04, 0xF6 };
    ASSERT_TRUE(m_devices.FeatureQuery(packet));
    EXPECT_EQ(packet[3], 1);
    EXPECT_EQ(packet[4], 42);
}
