/*
 * Drives the bridge's key and macro exports against the fixture's emulated firmware, and checks
 * both the set-feature reports on the wire and what the firmware ends up storing. Each test starts
 * from an open handle with an empty trace, so the reports it inspects are only its own. Key writes
 * are checked for profile and layer addressing and for their argument limits. The macro tests
 * build events with new_key_action, stage them with AddMacro, upload them with SetMacro and then
 * read the firmware's macro area back byte by byte.
 */
#include "tests/hidbridge/HidBridgeFixture.h"

namespace {

class HidBridgeKeys : public HidBridgeFixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(Open(), nullptr);
        // Clearing after Open drops the reports of the opening handshake from the trace.
        m_trace.Clear();
    }
};

} // namespace

TEST_F(HidBridgeKeys, ProfileAndLayerAddressing)
{
    std::array<int32_t, 126> actions {};
    // Virtual key 0x41 sits in the top byte, and the key table maps it to usage 0x04, the value
    // the firmware's matrix entry is checked for below.
    actions[0] = 0x41000000;
    // Without the multi-board flag only the layer is addressed.
    ASSERT_EQ(SetKey(m_dev, 2, 1, actions.data(), 504), 1);
    auto sent = m_trace.Reports("set-feature");
    EXPECT_EQ(sent.back().bytes[2], 1);
    // Byte 2 carries the layer and byte 3 stays 0, so the write lands in the matrix of profile 0.
    EXPECT_EQ(sent.back().bytes[3], 0);
    EXPECT_EQ(Firmware().MatrixOf(0, 1)[3], 0x04);

    ASSERT_EQ(SetMultiBoard(m_dev), 1);
    m_trace.Clear();
    actions[0] = 0x41000000; // the last call left the usage in the caller's array
    ASSERT_EQ(SetKey(m_dev, 2, 1, actions.data(), 504), 1);
    sent = m_trace.Reports("set-feature");
    // One 504-byte chunk: count 1, index 0, length 0x01F8.
    EXPECT_EQ(std::vector<uint8_t>(sent.back().bytes.begin(), sent.back().bytes.begin() + 8),
        (std::vector<uint8_t> { 0x06, 0x03, 1, 2, 1, 0, 0xF8, 0x01 }));
    EXPECT_EQ(Firmware().MatrixOf(2, 1)[3], 0x04);

    // Profiles 4 and -1 are refused, as is any length other than 504, and ReadKey refuses layer 4;
    // each of these calls returns 0.
    EXPECT_EQ(SetKey(m_dev, 4, 0, actions.data(), 504), 0);
    EXPECT_EQ(SetKey(m_dev, -1, 0, actions.data(), 504), 0);
    EXPECT_EQ(SetKey(m_dev, 0, 0, actions.data(), 500), 0);
    EXPECT_EQ(ReadKey(m_dev, 0, 4, actions.data(), 504), 0);
}

TEST_F(HidBridgeKeys, MacroUploadLayout)
{
    std::array<uint8_t, 8> events {};
    // Each event is 4 bytes: first the press of 0x41 with a 50 ms delay, then its release written
    // right after it, 8 bytes in all.
    ASSERT_EQ(new_key_action(0x41, 1, 50, events.data(), 6), 4);
    ASSERT_EQ(new_key_action(0x41, 0, 0, events.data() + 4, 8), 4);
    // A buffer size of 5 is refused, and so is virtual key 0x07, which has no usage.
    EXPECT_EQ(new_key_action(0x41, 1, 0, events.data(), 5), 0);
    EXPECT_EQ(new_key_action(0x07, 1, 0, events.data(), 6), 0);

    ClearMacro();
    EXPECT_EQ(SetMacro(m_dev), 0) << "nothing staged";
    EXPECT_EQ(AddMacro(nullptr, 4, nullptr), 0);
    // Record one is the name "AB" plus 8 event bytes; record two has no name and holds only the
    // press event.
    ASSERT_EQ(AddMacro(events.data(), 8, u"AB"), 1);
    ASSERT_EQ(AddMacro(events.data(), 4, nullptr), 1);
    ASSERT_EQ(SetMacro(m_dev), 1);

    // The table has two 4-byte entries of offset and length, low byte first: record one at 8 is 1
    // + 4 + 8 = 13 bytes, record two at 21 is 1 + 4 = 5, so the area is 8 + 13 + 5 = 26 bytes.
    const auto& area = Firmware().macroArea;
    // Address table (offsets from the start of the area), then the records.
    EXPECT_EQ(std::vector<uint8_t>(area.begin(), area.begin() + 8), (std::vector<uint8_t> { 8, 0, 13, 0, 21, 0, 5, 0 }));
    EXPECT_EQ(std::vector<uint8_t>(area.begin() + 8, area.begin() + 13), (std::vector<uint8_t> { 2, 'A', 0, 'B', 0 }));
    EXPECT_EQ(std::vector<uint8_t>(area.begin() + 13, area.begin() + 21),
        (std::vector<uint8_t> { 0x00, 0x00, 50, 0x04, 0x80, 0x00, 0x00, 0x04 }));
    // This is the second record's name length of 0, right where the table's offset 21 points.
    EXPECT_EQ(area[21], 0);
    const auto sent = m_trace.Reports("set-feature");
    ASSERT_EQ(sent.size(), 1u) << "a 26-byte area is one report";
    EXPECT_EQ(sent[0].bytes[1], 0x05);
}

TEST_F(HidBridgeKeys, FullMacroAreaIsEightChunks)
{
    ClearMacro();
    // The 4 table bytes, 1 name-length byte and 4091 events fill the 4096-byte area exactly, so
    // any further macro is refused with -1.
    const std::vector<uint8_t> events(4096 - 5, 0x22);
    ASSERT_EQ(AddMacro(events.data(), static_cast<int32_t>(events.size()), nullptr), 1);
    const std::vector<uint8_t> one(4, 0);
    EXPECT_EQ(AddMacro(one.data(), 4, nullptr), -1);
    ASSERT_EQ(SetMacro(m_dev), 1);
    const auto sent = m_trace.Reports("set-feature");
    ASSERT_EQ(sent.size(), 8u);
    // The 4096 bytes go out as eight 512-byte chunks: byte 4 is the chunk count, byte 5 the index,
    // and bytes 6 and 7 the length 0x0200, low byte first.
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].bytes[4], 8);
        EXPECT_EQ(sent[i].bytes[5], i);
        EXPECT_EQ(sent[i].bytes[6], 0x00);
        EXPECT_EQ(sent[i].bytes[7], 0x02);
    }
    // The area's last byte is the last event byte, so nothing was cut off.
    EXPECT_EQ(Firmware().macroArea[4095], 0x22);
}
