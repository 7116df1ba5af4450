#include "tests/hidbridge/HidBridgeFixture.h"

namespace {

class HidBridgeKeys : public HidBridgeFixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(Open(), nullptr);
        m_trace.Clear();
    }
};

std::array<uint8_t, 4> EntryAt(const std::array<uint8_t, 504>& matrix, size_t slot)
{
    return { matrix[4 * slot], matrix[4 * slot + 1], matrix[4 * slot + 2], matrix[4 * slot + 3] };
}

} // namespace

TEST_F(HidBridgeKeys, SetKeyMergesIntoTheKeyboardsMatrix)
{
    auto& matrix = Firmware().MatrixOf(0, 0);
    for (size_t slot = 0; slot < 126; ++slot)
        matrix[4 * slot + 3] = static_cast<uint8_t>(slot); // whatever the keyboard had

    std::array<int32_t, 126> actions {};
    actions[1] = 0x41000200; // Shift+A
    actions[2] = static_cast<int32_t>(0xFB000000);
    actions[3] = 0x00220001; // command 34
    ASSERT_EQ(SetKey(m_dev, 0, 0, actions.data(), 504), 1);
    EXPECT_EQ(EntryAt(matrix, 0), (std::array<uint8_t, 4> { 0, 0, 0, 0 }));
    EXPECT_EQ(EntryAt(matrix, 1), (std::array<uint8_t, 4> { 0, 2, 0, 0x04 }));
    EXPECT_EQ(EntryAt(matrix, 2), (std::array<uint8_t, 4> { 13, 1, 0, 0 }));
    EXPECT_EQ(EntryAt(matrix, 3), (std::array<uint8_t, 4> { 2, 0, 0x00, 0xCD }));
    EXPECT_EQ(EntryAt(matrix, 4), (std::array<uint8_t, 4> { 0, 0, 0, 4 })) << "zero actions keep the keyboard's entry";
    EXPECT_EQ(actions[1], 0x04000200) << "the caller's array holds the usage afterwards";

    std::array<int32_t, 126> read {};
    ASSERT_EQ(ReadKey(m_dev, 0, 0, read.data(), 504), 1);
    EXPECT_EQ(read[1], 0x41000200);
    EXPECT_EQ(read[2], static_cast<int32_t>(0xFB000000));
    EXPECT_EQ(read[3], 0x00220001);
}

TEST_F(HidBridgeKeys, AllZeroActionsWriteBackWhatWasRead)
{
    auto& matrix = Firmware().MatrixOf(1, 2);
    for (size_t i = 0; i < matrix.size(); ++i)
        matrix[i] = static_cast<uint8_t>(i * 7);
    const auto before = matrix;
    ASSERT_EQ(SetMultiBoard(m_dev), 1);
    std::array<int32_t, 126> actions {};
    ASSERT_EQ(SetKey(m_dev, 1, 2, actions.data(), 504), 1);
    EXPECT_EQ(matrix, before);
}

TEST_F(HidBridgeKeys, ProfileAndLayerAddressing)
{
    std::array<int32_t, 126> actions {};
    actions[0] = 0x41000000;
    // Without the multi-board flag only the layer is addressed.
    ASSERT_EQ(SetKey(m_dev, 2, 1, actions.data(), 504), 1);
    auto sent = m_trace.Reports("set-feature");
    EXPECT_EQ(sent.back().bytes[2], 1);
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

    EXPECT_EQ(SetKey(m_dev, 4, 0, actions.data(), 504), 0);
    EXPECT_EQ(SetKey(m_dev, -1, 0, actions.data(), 504), 0);
    EXPECT_EQ(SetKey(m_dev, 0, 0, actions.data(), 500), 0);
    EXPECT_EQ(ReadKey(m_dev, 0, 4, actions.data(), 504), 0);
}

TEST_F(HidBridgeKeys, KeyColoursTravelAsPlanesAndReadBackReversed)
{
    std::array<int32_t, 126> colours {};
    colours[0] = 0x000000FF; // red
    colours[1] = 0x00123456;
    ASSERT_EQ(SetKeyColor(m_dev, 3, colours.data()), 1);
    const auto& table = Firmware().colourTables[3];
    EXPECT_EQ(table[252 + 0], 0xFF); // red plane
    EXPECT_EQ(table[126 + 1], 0x34); // green plane
    EXPECT_EQ(table[0 + 1], 0x12); // blue plane
    EXPECT_EQ(table[252 + 1], 0x56);
    EXPECT_EQ(Firmware().config[9], 1);
    EXPECT_EQ(Firmware().config[11], 35);

    std::array<int32_t, 126> read {};
    ASSERT_EQ(ReadKeyColor(m_dev, 3, read.data()), 1);
    EXPECT_EQ(read[0], 0x00FF0000);
    EXPECT_EQ(read[1], 0x00563412);

    EXPECT_EQ(SetKeyColor(m_dev, 6, colours.data()), 0);
    EXPECT_EQ(ReadKeyColor(m_dev, 0, nullptr), 0);
}

TEST_F(HidBridgeKeys, MacroUploadLayout)
{
    std::array<uint8_t, 8> events {};
    ASSERT_EQ(new_key_action(0x41, 1, 50, events.data(), 6), 4);
    ASSERT_EQ(new_key_action(0x41, 0, 0, events.data() + 4, 8), 4);
    EXPECT_EQ(new_key_action(0x41, 1, 0, events.data(), 5), 0);
    EXPECT_EQ(new_key_action(0x07, 1, 0, events.data(), 6), 0);

    ClearMacro();
    EXPECT_EQ(SetMacro(m_dev), 0) << "nothing staged";
    EXPECT_EQ(AddMacro(nullptr, 4, nullptr), 0);
    ASSERT_EQ(AddMacro(events.data(), 8, u"AB"), 1);
    ASSERT_EQ(AddMacro(events.data(), 4, nullptr), 1);
    ASSERT_EQ(SetMacro(m_dev), 1);

    const auto& area = Firmware().macroArea;
    // Address table (offsets from the start of the area), then the records.
    EXPECT_EQ(std::vector<uint8_t>(area.begin(), area.begin() + 8), (std::vector<uint8_t> { 8, 0, 13, 0, 21, 0, 5, 0 }));
    EXPECT_EQ(std::vector<uint8_t>(area.begin() + 8, area.begin() + 13), (std::vector<uint8_t> { 2, 'A', 0, 'B', 0 }));
    EXPECT_EQ(std::vector<uint8_t>(area.begin() + 13, area.begin() + 21),
        (std::vector<uint8_t> { 0x00, 0x00, 50, 0x04, 0x80, 0x00, 0x00, 0x04 }));
    EXPECT_EQ(area[21], 0);
    const auto sent = m_trace.Reports("set-feature");
    ASSERT_EQ(sent.size(), 1u) << "a 26-byte area is one report";
    EXPECT_EQ(sent[0].bytes[1], 0x05);
}

TEST_F(HidBridgeKeys, FullMacroAreaIsEightChunks)
{
    ClearMacro();
    const std::vector<uint8_t> events(4096 - 5, 0x22);
    ASSERT_EQ(AddMacro(events.data(), static_cast<int32_t>(events.size()), nullptr), 1);
    const std::vector<uint8_t> one(4, 0);
    EXPECT_EQ(AddMacro(one.data(), 4, nullptr), -1);
    ASSERT_EQ(SetMacro(m_dev), 1);
    const auto sent = m_trace.Reports("set-feature");
    ASSERT_EQ(sent.size(), 8u);
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].bytes[4], 8);
        EXPECT_EQ(sent[i].bytes[5], i);
        EXPECT_EQ(sent[i].bytes[6], 0x00);
        EXPECT_EQ(sent[i].bytes[7], 0x02);
    }
    EXPECT_EQ(Firmware().macroArea[4095], 0x22);
}
