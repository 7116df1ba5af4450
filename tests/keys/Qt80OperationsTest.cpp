/*
 * Drives key-table uploads against an emulated QT80, either on the cable or through its receiver.
 * It checks the output reports, the pauses between them, the input answers, and the macros and key
 * slots the firmware stored. One UploadKeyTable call first sends the macro area, when the store
 * has macros that fit, then the key table. Each is a session of begin, chunks and end. The cable
 * sends larger chunks; the receiver sends 24-byte chunks and reads an answer to each.
 * m_busyChanges records the busy state going on and off around the whole upload.
 */
#include "tests/keys/KeyOperationsFixture.h"

#include "vantordriver/keys/DefaultKeyTables.h"
#include "vantordriver/keys/KeyOperations.h"

#include "emulator/Qt80Keyboard.h"
#include "tests/keys/KeysTestSupport.h"

using Emulator::Qt80Firmware;
using Emulator::Qt80Keyboard;
using KeysTest::Bytes;
using namespace MacroStepType;

namespace {

class Qt80Operations : public KeyOperationsFixture {
protected:
    Qt80Keyboard& Keyboard(Qt80Firmware::Link link)
    {
        // Cable attaches the wired device type; any other link attaches the receiver type.
        return Attach<Qt80Keyboard>(link == Qt80Firmware::Link::Cable ? DeviceType::kQt80 : DeviceType::kQt80Receiver, link);
    }

    // (p1, p3, p4, offset) of every output report: what each one was.
    std::vector<std::array<int, 4>> Shapes() const
    {
        std::vector<std::array<int, 4>> shapes;
        for (const auto& report : Sent("out"))
            shapes.push_back({ report.bytes[1], report.bytes[3], report.bytes[4], report.bytes[5] | report.bytes[6] << 8 });
        return shapes;
    }
};

} // namespace

TEST_F(Qt80Operations, CableGetsTheMacroAreaThenTheKeyTable)
{
    Qt80Firmware& keyboard = Keyboard(Qt80Firmware::Link::Cable).Firmware();
    m_keySlots = { { 0x29, 0 }, { 0x3A, 1 }, { 0x4C, 13 }, { 0x52, 115 } };
    const int macro = StoreMacro({ { kKeyDown, 'A' }, { kDelay, 120 }, { kKeyUp, 'A' } });
    Assign(0x29, MacroType::kMacro, macro); // Escape plays the macro
    Assign(0x3A, MacroType::kMouse, 653); // F1: Forward
    Assign(0x52, MacroType::kMouse, 650); // a slot the cable's fixed chunk covers

    EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Done);
    // Busy goes on once and off once for the whole call, covering both sessions.
    EXPECT_EQ(m_busyChanges, (std::vector<bool> { true, false }));

    const std::vector<std::array<int, 4>> shapes = {
        { 0x01, 0x01, 0, 0 }, { 0, 0x15, 14, 0 }, { 0x02, 0x02, 0, 0 }, // the macro area: one chunk saying 14
        { 0x01, 0x01, 0, 0 }, { 0, 0x09, 56, 0 }, { 0, 0x09, 56, 56 }, { 0, 0x09, 56, 112 }, { 0, 0x09, 56, 168 },
        { 0, 0x09, 56, 224 }, { 0, 0x09, 56, 280 }, { 0, 0x09, 48, 336 }, { 0x02, 0x02, 0, 0 },
    };
    // The key table goes as six 56-byte cable chunks and one of 48 (6 × 56 + 48 = 384 bytes), with
    // offsets stepping by 56.
    EXPECT_EQ(Shapes(), shapes);
    const auto reports = Sent("out");
    EXPECT_EQ(Bytes(reports[1].bytes, 8, 30),
        (std::vector<uint8_t> { 0xAA, 0x55, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 18, 0, 2, 0, 0, 0, 120, 0, 0x8A,
            0x04, 0, 0, 0x0A, 0x04 }));
    // Reports 4 to 10 are the key table's chunks, and each report after them must follow at least
    // 1 ms later.
    for (size_t chunk = 4; chunk < 11; ++chunk)
        EXPECT_GE(reports[chunk + 1].ms - reports[chunk].ms, 1u) << "1 ms after each chunk";

    ASSERT_EQ(keyboard.macros.size(), 1u);
    // Three steps become two records: the 120 ms delay is carried in the key-down record rather
    // than in a record of its own.
    EXPECT_EQ(keyboard.macros[0], (std::vector<Qt80Firmware::Record> { { 120, 0, 0x8A, 0x04 }, { 0, 0, 0x0A, 0x04 } }));
    EXPECT_EQ(keyboard.KeyEntry(0), (std::array<uint8_t, 3> { 0x71, 0, 0 }));
    EXPECT_EQ(keyboard.KeyEntry(1), (std::array<uint8_t, 3> { 0x10, 0x10, 0 }));
    // Slot 13 is in the layout but never assigned, so it keeps its default. Slot 115 is assigned,
    // yet on the cable it keeps its default as well.
    EXPECT_EQ(keyboard.KeyEntry(13), DefaultSlotAction(13));
    EXPECT_EQ(keyboard.KeyEntry(115), DefaultSlotAction(115)) << "the fixed chunk wins";
    // Slot 128 lies past the 384 bytes sent (128 slots of 3 bytes each).
    EXPECT_EQ(keyboard.KeyEntry(128), (std::array<uint8_t, 3> { 0, 0, 0x20 }));
    // Two sessions: one for the macro area and one for the key table.
    EXPECT_EQ(keyboard.sessions, 2);
    EXPECT_EQ(keyboard.malformedReports, 0);
}

TEST_F(Qt80Operations, ReceiverWaitsForEveryAnswerAndRepeatsTheLastChunk)
{
    Qt80Firmware& keyboard = Keyboard(Qt80Firmware::Link::Receiver).Firmware();
    m_keySlots = { { 0x3A, 1 }, { 0x52, 115 } };
    Assign(0x3A, MacroType::kMultimedia, 636);
    Assign(0x52, MacroType::kKeyCommand, 0x04, 0xE2);

    EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Done);
    const auto shapes = Shapes();
    // 19 reports: begin, 16 chunks of 24 bytes at offsets 0 to 360, the last chunk sent once more,
    // and end. 16 × 24 = 384, the same table the cable sends in 56-byte chunks.
    ASSERT_EQ(shapes.size(), 19u) << "no macro area without macros";
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(shapes[1 + i], (std::array<int, 4> { 0, 0x09, 24, static_cast<int>(24 * i) }));
    EXPECT_EQ(shapes[17], shapes[16]);
    // One answer is read for each of the 19 output reports.
    EXPECT_EQ(Sent("in").size(), 19u);
    const auto reports = Sent("out");
    EXPECT_GE(reports[1].ms - reports[0].ms, 1u) << "1 ms after begin";

    EXPECT_EQ(keyboard.KeyEntry(1), (std::array<uint8_t, 3> { 0x30, 0xE2, 0 }));
    EXPECT_EQ(keyboard.KeyEntry(115), (std::array<uint8_t, 3> { 0x20, 0x04, 0x04 })) << "the receiver takes slot 115";
    EXPECT_EQ(keyboard.KeyEntry(2), DefaultSlotAction(2));
}

TEST_F(Qt80Operations, ReceiverMacroAreaInChunksWithPauses)
{
    Qt80Firmware& keyboard = Keyboard(Qt80Firmware::Link::Receiver).Firmware();
    // The first macro plays 3 times. Its steps and the second macro's mouse down and up fill two
    // receiver chunks.
    StoreMacro({ { kKeyDown, 'A' }, { kDelay, 120 }, { kKeyUp, 'A' } }, 3);
    StoreMacro({ { kMouseDown, 1 }, { kMouseUp, 1 } });

    EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Done);
    const auto shapes = Shapes();
    // 16 + 4 + 12 + 12 = 44 bytes: chunks at 0 and 24, then end.
    EXPECT_EQ(shapes[1], (std::array<int, 4> { 0, 0x15, 24, 0 }));
    EXPECT_EQ(shapes[2], (std::array<int, 4> { 0, 0x15, 20, 24 }));
    EXPECT_EQ(shapes[3], (std::array<int, 4> { 0x02, 0x02, 0, 0 }));
    ASSERT_EQ(keyboard.macros.size(), 2u);
    EXPECT_EQ(keyboard.macros[1], (std::vector<Qt80Firmware::Record> { { 0, 0, 0x81, 0x01 }, { 0, 0, 0x01, 0x01 } }));
}

TEST_F(Qt80Operations, MacrosOverTheLimitStayBehindTheKeyTableGoes)
{
    Qt80Firmware& keyboard = Keyboard(Qt80Firmware::Link::Cable).Firmware();
    m_keySlots = { { 0x3A, 1 } };
    // The 624-step macro does not fit, so only begin, seven cable chunks and end go out (9
    // reports). The upload is still Done and the key lands.
    StoreMacro(std::vector<std::pair<int, int>>(624, { kKeyDown, 'A' }));
    Assign(0x3A, MacroType::kMouse, 650);
    EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Done);
    EXPECT_EQ(Shapes().size(), 9u);
    EXPECT_TRUE(keyboard.macros.empty());
    EXPECT_EQ(keyboard.KeyEntry(1), (std::array<uint8_t, 3> { 0x10, 0x01, 0 }));
}

TEST_F(Qt80Operations, FaultsOfTheRadioLink)
{
    m_keySlots = { { 0x3A, 1 } };
    Assign(0x3A, MacroType::kMouse, 650);
    {
        // Answers that never come cost the wait, not the upload.
        Qt80Keyboard& keyboard = Keyboard(Qt80Firmware::Link::Receiver);
        // The first two answers never come. Waiting them out adds at least 200 ms, yet the upload
        // completes and the key lands.
        keyboard.Firmware().faults.missingAnswers = 2;
        const uint64_t before = m_clock.NowMs();
        EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Done);
        EXPECT_GE(m_clock.NowMs() - before, 200u);
        EXPECT_EQ(keyboard.Firmware().KeyEntry(1), (std::array<uint8_t, 3> { 0x10, 0x01, 0 }));
    }
    {
        Qt80Keyboard& keyboard = Keyboard(Qt80Firmware::Link::Receiver);
        // One write is refused; the upload fails and the firmware counts no session.
        keyboard.Firmware().faults.refuseWrites = 1;
        EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Failed);
        EXPECT_EQ(keyboard.Firmware().sessions, 0) << "end without begin is not taken";
    }
    {
        Qt80Keyboard& keyboard = Keyboard(Qt80Firmware::Link::Cable);
        // Unplugged after three reports, the cable upload fails partway. m_busyChanges is cleared
        // first so that only this call's changes are compared.
        keyboard.UnplugAfterReports(3);
        m_busyChanges.clear();
        EXPECT_EQ(UploadKeyTable(Link(), m_store, 1, Maps()), DeviceOpStatus::Failed);
        EXPECT_EQ(m_busyChanges, (std::vector<bool> { true, false })) << "the poll is let back in";
    }
}

TEST_F(Qt80Operations, BothLinksAnswerTheBatteryPoll)
{
    for (const auto link : { Qt80Firmware::Link::Cable, Qt80Firmware::Link::Receiver }) {
        Qt80Firmware& keyboard = Keyboard(link).Firmware();
        keyboard.battery = 77;
        // The battery query goes out and its answer comes back in the same buffer: byte 0 stays
        // 0x04 and byte 8 carries the level, on both links.
        std::array<uint8_t, 64> packet { 0x04, 0x00, 0x00, 0x1A, 0x06 };
        ASSERT_GT(m_devices.OutputExchange0(packet), 0);
        EXPECT_EQ(packet[0], 0x04);
        EXPECT_EQ(packet[8], 77);
    }
}
