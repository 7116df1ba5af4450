/*
 * Drives the lighting operations against emulated keyboards and checks the bytes each model
 * receives and the state its emulated firmware ends in. The fixture attaches one emulator per test
 * and gives key codes 0x04 and 0x05 LED slots 1 and 5. ColourProfileKey and UserLight fill the
 * store that SendLightMode, ShowProfileColours and TransferCustomSlot read. Most checks clear the
 * trace just before the operation under test, so earlier traffic does not count.
 */
#include "tests/keys/KeyOperationsFixture.h"

#include "vantordriver/lighting/GameLockOperations.h"
#include "vantordriver/lighting/LightOperations.h"
#include "vantordriver/lighting/MusicOperations.h"

#include "emulator/Qt60Keyboard.h"
#include "emulator/Qt70Keyboard.h"
#include "emulator/Qt80Keyboard.h"
#include "emulator/V5udKeyboard.h"

#include <algorithm>

using Emulator::Qt60Firmware;
using Emulator::Qt70Firmware;
using Emulator::Qt70Keyboard;
using Emulator::Qt80Firmware;
using Emulator::Qt80Keyboard;
using Emulator::V5udFirmware;
using Emulator::V5udKeyboard;

namespace {

using Bytes = std::vector<uint8_t>;
using Rgb = std::array<uint8_t, 3>;

Bytes Slice(std::span<const uint8_t> bytes, size_t offset, size_t count)
{
    // Copies count bytes starting at offset; the caller must keep offset + count within the span.
    return Bytes(bytes.begin() + static_cast<ptrdiff_t>(offset), bytes.begin() + static_cast<ptrdiff_t>(offset + count));
}

// Red 0x11, green 0x22, blue 0x33 as the store keeps it.
constexpr int kColour = 0x332211;
constexpr Rgb kRgb { 0x11, 0x22, 0x33 };

class LightOperations : public KeyOperationsFixture {
protected:
    LightOperations()
    {
        // A on LED slot 1, B on 5, Escape without a slot.
        m_lightSlots = { { 0x04, 1 }, { 0x05, 5 } };
    }

    void ColourProfileKey(int profile, int keyCode, int colour)
    {
        // The second field is the profile and the third is kProfileLight, so these colours belong
        // to a profile rather than to a user light; a positive id means the row was added.
        ASSERT_GT(m_store.AddKeyColor({ 0, profile, ConfigDB::kProfileLight, keyCode, colour }), 0);
    }

    int UserLight(const std::map<int, int>& colours)
    {
        // Creates a user light and files every given colour under profile 1 with the new light's
        // id.
        const int id = m_store.AddUserLight("Light");
        std::vector<KeyColorRecord> rows;
        for (const auto& [keyCode, colour] : colours)
            rows.push_back({ 0, 1, id, keyCode, colour });
        m_store.ReplaceKeyColors(rows);
        return id;
    }

    V5udFirmware& AttachH70()
    {
        V5udFirmware& firmware = Attach<V5udKeyboard>(DeviceType::kH70).Firmware();
        // Opening the library device and then clearing the trace leaves only the traffic of the
        // operation under test.
        EXPECT_TRUE(m_library.OpenLibraryDevice(V5udKeyboard::kVendorId, V5udKeyboard::kProductId, nullptr));
        m_trace.Clear();
        return firmware;
    }

    // The 64-byte packets of the feature reports sent, without the report id.
    std::vector<Bytes> FeaturePackets() const
    {
        std::vector<Bytes> packets;
        for (const auto& report : Sent("set-feature"))
            packets.emplace_back(report.bytes.begin() + 1, report.bytes.end());
        return packets;
    }
};

TEST_F(LightOperations, Qt60ModeBytes)
{
    const Qt60Firmware& keyboard = Attach<Emulator::Qt60Keyboard>(DeviceType::kQt60).Firmware();
    // Each pair is a mode number and the byte the keyboard must receive at offset 8 of its single
    // 2048-byte report.
    for (auto [mode, byte] : { std::pair { 10, 0x00 }, std::pair { 3, 0xD5 }, std::pair { 1, 0xD3 } }) {
        m_trace.Clear();
        EXPECT_EQ(SendLightMode(Link(), m_store, 1, mode, m_lightSlots), DeviceOpStatus::Done);
        const auto reports = Sent("set-feature");
        ASSERT_EQ(reports.size(), 1u) << "mode " << mode;
        ASSERT_EQ(reports[0].bytes.size(), 2048u);
        EXPECT_EQ(Slice(reports[0].bytes, 0, 9), (Bytes { 0x02, 0x06, 0xBB, 0xAA, 0x06, 0x00, 0x01, 0x00, uint8_t(byte) }));
        EXPECT_EQ(keyboard.lightMode, byte);
    }
    m_trace.Clear();
    // Mode 0 gives nothing to send.
    EXPECT_EQ(SendLightMode(Link(), m_store, 1, 0, m_lightSlots), DeviceOpStatus::NothingToSend);
    EXPECT_TRUE(Sent("set-feature").empty());
}

TEST_F(LightOperations, Qt70ConfigurationCarriesTheProfilesColours)
{
    const Qt70Firmware& keyboard = Attach<Qt70Keyboard>(DeviceType::kQt70).Firmware();
    ColourProfileKey(2, 0x04, kColour);
    ColourProfileKey(2, 0x29, 0xFFFFFF); // Escape: no LED slot
    ColourProfileKey(1, 0x05, 0x0000FF); // another profile's set

    EXPECT_EQ(SendLightMode(Link(), m_store, 2, 128, m_lightSlots), DeviceOpStatus::Done);

    const auto packets = FeaturePackets();
    // Two leading packets, 18 data packets and two closing ones; packets[1] carries the data
    // packet count, 18, in byte 8.
    ASSERT_EQ(packets.size(), 2u + 18u + 2u);
    EXPECT_EQ(Slice(packets[1], 0, 9), (Bytes { 0x04, 0x13, 0, 0, 0, 0, 0, 0, 18 }));
    ASSERT_EQ(keyboard.transfers.size(), 1u);
    const Bytes& data = keyboard.transfers[0].data;
    EXPECT_EQ(Slice(data, 516, 4), (Bytes { 0x80, 0x11, 0x22, 0x33 })) << "LED slot 1 at byte 516";
    // Slots are four bytes apart, so slot 5, which holds key 0x05, lies 16 bytes after slot 1.
    EXPECT_EQ(Slice(data, 532, 4), (Bytes { 0x80, 0, 0, 0 })) << "profile 1's colour stays out";
    EXPECT_EQ(keyboard.lightMode, 128);
    EXPECT_EQ(keyboard.ledColours[1], kRgb);
}

TEST_F(LightOperations, Qt60EModeRecordAndCustomSlot)
{
    const Qt70Firmware& keyboard = Attach<Qt70Keyboard>(DeviceType::kQt60E, Qt70Firmware::Model::Qt60E).Firmware();
    EXPECT_EQ(SendLightMode(Link(), m_store, 1, 7, m_lightSlots), DeviceOpStatus::Done);
    EXPECT_EQ(keyboard.lightMode, 7);
    // The record is compared whole, so any change to this mode layout must update all sixteen
    // bytes.
    EXPECT_EQ(keyboard.lightRecord,
        (Bytes { 0x07, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x0F, 0x07, 0x01, 0x0A, 0x0A, 0x00, 0x00, 0x00, 0xAA, 0x55 }));
    EXPECT_EQ(keyboard.lightProfile, 1);

    m_trace.Clear();
    // Key 0x29 has no LED slot and so takes no place in the transferred slot.
    const int light = UserLight({ { 0x04, kColour }, { 0x05, 0x0000FF }, { 0x29, kColour } });
    EXPECT_EQ(TransferCustomSlot(Link(), m_store, light, 3, m_lightSlots), DeviceOpStatus::Done);
    const auto packets = FeaturePackets();
    // Nine 64-byte data packets carry 576 bytes, framed by two packets before and two after.
    ASSERT_EQ(packets.size(), 2u + 9u + 2u);
    EXPECT_EQ(Slice(packets[0], 0, 2), (Bytes { 0x04, 0x18 }));
    EXPECT_EQ(Slice(packets[1], 0, 9), (Bytes { 0x04, 0x23, 0x83, 0, 0, 0, 0, 0, 9 })) << "slot 3 as p2 = 0x83";
    // In the first data packet each entry is the slot number followed by red, green and blue, four
    // bytes per slot, so slot 1 starts at byte 4.
    EXPECT_EQ(Slice(packets[2], 4, 4), (Bytes { 1, 0x11, 0x22, 0x33 }));
    EXPECT_EQ(Slice(packets[10], 62, 2), (Bytes { 0xAA, 0x55 })) << "bytes 574 and 575";
    EXPECT_EQ(Slice(packets[11], 0, 2), (Bytes { 0x04, 0x02 }));
    EXPECT_EQ(Slice(packets[12], 0, 2), (Bytes { 0x04, 0xF0 }));
    ASSERT_TRUE(keyboard.customSlots.contains(3));
    EXPECT_EQ(keyboard.customSlots.at(3)[1], kRgb);
    // The stored 0x0000FF comes out as red because the lowest byte of a stored colour is the red
    // channel.
    EXPECT_EQ(keyboard.customSlots.at(3)[5], (Rgb { 0xFF, 0, 0 }));
}

TEST_F(LightOperations, Qt80ModeAndProfileColoursPerLink)
{
    // The same checks run over the cable and over the receiver; clearing the store on each pass
    // lets the second pass start from the same single colour.
    for (Qt80Firmware::Link qt80 : { Qt80Firmware::Link::Cable, Qt80Firmware::Link::Receiver }) {
        const bool receiver = qt80 == Qt80Firmware::Link::Receiver;
        SCOPED_TRACE(receiver ? "receiver" : "cable");
        const Qt80Firmware& keyboard
            = Attach<Qt80Keyboard>(receiver ? DeviceType::kQt80Receiver : DeviceType::kQt80, qt80).Firmware();
        m_store.ClearAllAssignmentsAndColors();
        ColourProfileKey(1, 0x04, kColour);

        EXPECT_EQ(SendLightMode(Link(), m_store, 1, 0, m_lightSlots), DeviceOpStatus::NothingToSend);
        EXPECT_EQ(ShowProfileColours(Link(), m_store, 1, 0, m_lightSlots), DeviceOpStatus::NothingToSend);
        EXPECT_TRUE(Sent("out").empty()) << "mode 0: nothing, not even the custom light";

        EXPECT_EQ(SendLightMode(Link(), m_store, 1, 12, m_lightSlots), DeviceOpStatus::Done);
        const auto mode = Sent("out");
        // A mode change is three out reports on either link.
        ASSERT_EQ(mode.size(), 3u);
        if (receiver) {
            EXPECT_GE(mode[2].ms - mode[1].ms, 1u) << "a millisecond after the mode";
        }
        // The keyboard takes only its own link's mode packet, byte for byte.
        EXPECT_EQ(keyboard.lightMode, 12);
        EXPECT_EQ(keyboard.malformedReports, 0);

        m_trace.Clear();
        m_busyChanges.clear();
        EXPECT_EQ(ShowProfileColours(Link(), m_store, 1, 12, m_lightSlots), DeviceOpStatus::Done);
        // Showing the profile's colours switches the keyboard to mode 19 and writes the colour
        // table in chunks whose count and last offset depend on the link.
        EXPECT_EQ(keyboard.lightMode, 19);
        EXPECT_EQ(Slice(keyboard.colourTable, 0, 3), Bytes(kRgb.begin(), kRgb.end())) << "LED slot 1 at offset 0";
        EXPECT_EQ(keyboard.ColourOf(1), kRgb);
        EXPECT_EQ(keyboard.chunks.size(), receiver ? 16u : 7u);
        EXPECT_EQ(keyboard.chunks.back().offset, receiver ? 360 : 336);
        // The busy state is raised once and dropped once around the transfer.
        EXPECT_EQ(m_busyChanges, (std::vector<bool> { true, false }));
    }
}

TEST_F(LightOperations, Qt60ShowsTheProfilesColoursWithItsOwnCommands)
{
    const Qt60Firmware& keyboard = Attach<Emulator::Qt60Keyboard>(DeviceType::kQt60).Firmware();
    ColourProfileKey(3, 0x05, 0x0000FF);
    ColourProfileKey(3, 0x29, kColour);
    EXPECT_EQ(ShowProfileColours(Link(), m_store, 3, 1, m_lightSlots), DeviceOpStatus::Done);
    // The Qt60 takes its own custom command, which leaves mode byte 0xC9, and keeps its colour
    // list by key code instead of by LED slot.
    EXPECT_EQ(keyboard.lightMode, 0xC9);
    EXPECT_EQ(keyboard.customColours,
        (std::vector<std::array<uint8_t, 4>> { { 0x05, 0xFF, 0, 0 }, { 0x29, 0x11, 0x22, 0x33 } }))
        << "by key code, keys without LED slot too";
    // The Qt60 has no custom slots.
    EXPECT_EQ(TransferCustomSlot(Link(), m_store, UserLight({ { 0x04, 1 } }), 1, m_lightSlots),
        DeviceOpStatus::NotApplicable);
    EXPECT_EQ(keyboard.malformedReports, 0);
}

TEST_F(LightOperations, H70ModeLocksCustomSlotsAndMusic)
{
    V5udFirmware& keyboard = AttachH70();
    // Filling with 0x5A makes every byte an operation does not write stand out.
    keyboard.config.fill(0x5A);
    EXPECT_EQ(SendLightMode(Link(), m_store, 1, 15, m_lightSlots), DeviceOpStatus::Done);
    EXPECT_EQ(keyboard.config[10], 15);
    // Setting the mode also rewrites the bytes at 86 and 87, not only byte 10.
    EXPECT_EQ(keyboard.config[56 + 30], 19) << "brightness 19";
    EXPECT_EQ(keyboard.config[57 + 30], 0x37) << "speed 3, full colour";

    // The game locks read the configuration and write it back. Byte 15 becomes 1 for the Windows
    // key, bytes 31 and 32 become 0, and every other byte must keep its earlier value.
    const auto before = keyboard.config;
    EXPECT_EQ(PushGameLocks(Link(), { .windowsKey = true }), DeviceOpStatus::Done);
    for (size_t i = 0; i < before.size(); ++i) {
        const uint8_t expected = i == 15 ? 1 : (i == 31 || i == 32) ? 0 : before[i];
        EXPECT_EQ(keyboard.config[i], expected) << "byte " << i;
    }

    const int light = UserLight({ { 0x04, 0x0000FF }, { 0x05, kColour } });
    EXPECT_EQ(TransferCustomSlot(Link(), m_store, light, 2, m_lightSlots), DeviceOpStatus::Done);
    // User slot 2 lands in table index 1. Each table holds three planes of 126 bytes indexed by
    // LED slot: blue from 0, green from 126 and red from 252.
    const auto& table = keyboard.colourTables[1];
    EXPECT_EQ(table[252 + 1], 0xFF) << "red plane, LED slot 1";
    EXPECT_EQ(table[1], 0) << "blue plane, LED slot 1";
    EXPECT_EQ((Rgb { table[252 + 5], table[126 + 5], table[5] }), kRgb);
    EXPECT_EQ(keyboard.config[9], 1);
    // Byte 11 is 32 plus the table index written, here 1.
    EXPECT_EQ(keyboard.config[11], 32 + 1);

    keyboard.musicFrames.clear();
    // Escape has no LED slot and is dropped; the 378-byte frame holds three bytes for each of 126
    // slots, so slot 5 starts at byte 15.
    EXPECT_EQ(SendMusicFrame(Link(), { { 0x05, kColour }, { 0x29, 0xFFFFFF } }, m_lightSlots), DeviceOpStatus::Done);
    ASSERT_EQ(keyboard.musicFrames.size(), 1u);
    ASSERT_EQ(keyboard.musicFrames[0].bytes.size(), 378u);
    EXPECT_EQ(Slice(keyboard.musicFrames[0].bytes, 15, 3), Bytes(kRgb.begin(), kRgb.end()));
    // The frame carries the virtual clock's time at sending.
    EXPECT_EQ(keyboard.musicFrames[0].timeMs, m_clock.NowMs());
}

TEST_F(LightOperations, H70LocksAreNotWrittenWhenTheReadFails)
{
    V5udFirmware& keyboard = AttachH70();
    keyboard.config[15] = 0;
    keyboard.faults.refuseSets = 3; // the read request, all three tries
    EXPECT_EQ(PushGameLocks(Link(), { .windowsKey = true, .altTab = true, .altF4 = true }), DeviceOpStatus::Failed);
    // With the read refused, no lock byte changes.
    EXPECT_EQ(keyboard.config[15], 0);
    EXPECT_EQ(keyboard.config[31], 0);
}

TEST_F(LightOperations, ClearingTheH70CustomSlotsTakesFiveCallsApart)
{
    V5udFirmware& keyboard = AttachH70();
    for (auto& table : keyboard.colourTables)
        table.fill(0x77);
    const uint64_t start = m_clock.NowMs();
    EXPECT_EQ(ClearH70CustomSlots(m_library), DeviceOpStatus::Done);
    // The first five tables are cleared; byte 11 ends at 32 + 4, after the last of them.
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_TRUE(std::ranges::all_of(keyboard.colourTables[slot], [](uint8_t b) { return b == 0; })) << slot;
    EXPECT_EQ(keyboard.colourTables[5][0], 0x77) << "the sixth slot is not the program's";
    // At least 500 ms pass across the five calls.
    EXPECT_GE(m_clock.NowMs() - start, 500u);
    EXPECT_EQ(keyboard.config[11], 32 + 4);
}

TEST_F(LightOperations, Qt60EMusicFrameStopsAtAFailedStart)
{
    Qt70Firmware& keyboard = Attach<Qt70Keyboard>(DeviceType::kQt60E, Qt70Firmware::Model::Qt60E).Firmware();
    const std::map<int, uint32_t> shown { { 0x04, kColour } };
    EXPECT_EQ(SendMusicFrame(Link(), shown, m_lightSlots), DeviceOpStatus::Done);
    ASSERT_EQ(keyboard.musicFrames.size(), 1u);
    // Each entry is the slot number followed by its colour, four bytes per slot.
    EXPECT_EQ(Slice(keyboard.musicFrames[0].bytes, 4, 4), (Bytes { 1, 0x11, 0x22, 0x33 }));
    const auto reports = Sent("set-feature");
    // One start report, eight data reports and one closing report; the eight data reports go out
    // within 100 ms of the first.
    ASSERT_EQ(reports.size(), 1u + 8u + 1u);
    EXPECT_LE(reports[8].ms - reports[1].ms, 100u) << "the stream is out within 100 ms";

    m_trace.Clear();
    // The keyboard rejects one answer, the one to the start, so the operation fails before
    // streaming and no new frame is recorded.
    keyboard.faults.rejectAnswers = 1;
    EXPECT_EQ(SendMusicFrame(Link(), shown, m_lightSlots), DeviceOpStatus::Failed);
    EXPECT_EQ(Sent("set-feature").size(), 1u) << "only the refused start";
    EXPECT_EQ(keyboard.musicFrames.size(), 1u);
}

TEST_F(LightOperations, NothingIsSentWithoutAKeyboard)
{
    const int light = UserLight({ { 0x04, kColour } });
    // Only the device type is set and no emulator is attached, so each operation must stop before
    // sending.
    for (int type : { DeviceType::kQt70, DeviceType::kQt60, DeviceType::kQt60E, DeviceType::kQt80,
             DeviceType::kQt80Receiver, DeviceType::kH70 }) {
        m_deviceType = type;
        EXPECT_EQ(SendLightMode(Link(), m_store, 1, 3, m_lightSlots), DeviceOpStatus::NoKeyboard) << type;
        const DeviceOpStatus slot = TransferCustomSlot(Link(), m_store, light, 1, m_lightSlots);
        // A type without custom slots may answer NotApplicable instead of NoKeyboard.
        EXPECT_TRUE(slot == DeviceOpStatus::NoKeyboard || slot == DeviceOpStatus::NotApplicable) << type;
        EXPECT_NE(SendMusicFrame(Link(), { { 0x04, 1 } }, m_lightSlots), DeviceOpStatus::Done) << type;
        EXPECT_NE(PushGameLocks(Link(), {}), DeviceOpStatus::Done) << type;
    }
    EXPECT_EQ(ClearH70CustomSlots(m_library), DeviceOpStatus::NoKeyboard);
    // No report at all was sent across the six types.
    EXPECT_TRUE(m_trace.Reports().empty());
}

} // namespace
