/*
 * Exercises the lighting exports on the emulated firmware, judging them by the order of the
 * commands they send and by the bytes they leave in its configuration block and colour table.
 * SetLED reads the configuration, changes it and writes it back. For a single-colour mode it also
 * reads the colour table, and it writes that table only when the colour differs. The tests also
 * cover how long the exports wait, how refused and damaged answers are handled, and the spacing of
 * music frames.
 */
#include "tests/hidbridge/HidBridgeFixture.h"

namespace {

// Each read command is its write command with bit 7 set.
constexpr uint8_t kConfigWrite = 0x04, kConfigRead = 0x84, kRgbWrite = 0x0A, kRgbRead = 0x8A;

class HidBridgeLight : public HidBridgeFixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(Open(), nullptr);
        m_trace.Clear();
    }
};

} // namespace

TEST_F(HidBridgeLight, ModeZeroWritesOnlyTheConfiguration)
{
    // These values are planted beforehand to show which bytes SetLED overwrites.
    Firmware().config[10] = 5;
    Firmware().config[56] = 0x12;
    // Mode 0 is in the first field; the last two fields come out in bytes 22 and 23 of the
    // configuration.
    const LedParam param { 0, 9, 9, 0, 0x123456, 0, 0, 1, 2 };
    ASSERT_EQ(SetLED(m_dev, &param), 1);
    EXPECT_EQ(SentCommands(), (std::vector<uint8_t> { kConfigRead, kConfigWrite }));
    EXPECT_EQ(Firmware().config[10], 0);
    EXPECT_EQ(Firmware().config[9], 0);
    // The pair at 56 and 57 for mode 0 is set to 0xFF rather than taken from the parameters.
    EXPECT_EQ(Firmware().config[56], 0xFF);
    EXPECT_EQ(Firmware().config[57], 0xFF);
    EXPECT_EQ(Firmware().config[22], 1);
    EXPECT_EQ(Firmware().config[23], 2);
}

TEST_F(HidBridgeLight, FullColourLeavesTheColourTableAlone)
{
    // This is mode 3 with the fourth field at 1 for full colour; the mode's pair sits at 56 + 2 ×
    // 3 = 62.
    const LedParam param { 3, 19, 3, 1, 0x0000FF, 0, 0, 0, 0 };
    ASSERT_EQ(SetLED(m_dev, &param), 1);
    EXPECT_EQ(SentCommands(), (std::vector<uint8_t> { kConfigRead, kConfigWrite }));
    EXPECT_EQ(Firmware().config[10], 3);
    EXPECT_EQ(Firmware().config[56 + 6], 19);
    // 0x37 holds speed 3 in the high nibble and 7 for full colour in the low nibble; compare 0x20
    // below for speed 2 in a single colour.
    EXPECT_EQ(Firmware().config[57 + 6], 0x37);
}

TEST_F(HidBridgeLight, SingleColourIsWrittenOnlyWhenItChanges)
{
    // The colour-table entry at 21 × 4 holds the colour low byte first, so the 0x302010 below
    // matches these three bytes and needs no write.
    Firmware().modeColours[21 * 4 + 0] = 0x10;
    Firmware().modeColours[21 * 4 + 1] = 0x20;
    Firmware().modeColours[21 * 4 + 2] = 0x30;
    Firmware().modeColours[21 * 4 + 5] = 0x99; // carried through untouched

    LedParam same { 4, 10, 2, 0, 0x302010, 0, 0, 0, 0 };
    ASSERT_EQ(SetLED(m_dev, &same), 1);
    EXPECT_EQ(SentCommands(), (std::vector<uint8_t> { kConfigRead, kConfigWrite, kRgbRead }));
    EXPECT_EQ(Firmware().config[57 + 8], 0x20) << "speed 2, single colour";

    m_trace.Clear();
    const uint64_t start = m_clock.NowMs();
    LedParam other { 4, 10, 2, 0, 0x0000FF, 0, 0, 0, 0 };
    ASSERT_EQ(SetLED(m_dev, &other), 1);
    EXPECT_EQ(SentCommands(), (std::vector<uint8_t> { kConfigRead, kConfigWrite, kRgbRead, kRgbWrite }));
    // 0x0000FF lands as 0xFF then 0x00, while the byte at offset 5 is kept from the table as it
    // was read before the write.
    EXPECT_EQ(Firmware().modeColours[21 * 4 + 0], 0xFF);
    EXPECT_EQ(Firmware().modeColours[21 * 4 + 1], 0x00);
    EXPECT_EQ(Firmware().modeColours[21 * 4 + 5], 0x99);
    // The waits the keyboard needs: 30 + (20 + 20) + 30 + 50 + (20 + 20) + 80; the 20 ms
    // spacing of each write has passed during the wait before it.
    EXPECT_EQ(m_clock.NowMs() - start, 270u);
    const auto sent = m_trace.Reports("set-feature");
    // The first report leaves 30 + 20 ms after the call, so the span from the first report to the
    // last is the total less those 50 ms.
    EXPECT_EQ(sent.back().ms - sent.front().ms, 270u - 30 - 20);
}

TEST_F(HidBridgeLight, ReadLedReadsTheColourTableOnlyForASingleColour)
{
    LedParam read {};
    // Mode 7's pair is at 56 + 14 and 57 + 14; a low nibble of 0 there reads as a single colour
    // and 7 as full colour.
    Firmware().config[10] = 7;
    Firmware().config[57 + 14] = 0x50;
    ASSERT_EQ(ReadLED(m_dev, &read), 1);
    EXPECT_EQ(SentCommands(), (std::vector<uint8_t> { kConfigRead, kRgbRead }));
    Firmware().config[57 + 14] = 0x57;
    m_trace.Clear();
    ASSERT_EQ(ReadLED(m_dev, &read), 1);
    EXPECT_EQ(read.bColorFull, 1);
    EXPECT_EQ(SentCommands(), (std::vector<uint8_t> { kConfigRead })) << "no colour table for full colour";
}

TEST_F(HidBridgeLight, RefusedReportsAreTriedThreeTimes)
{
    std::array<uint8_t, 128> table {};
    // Two refusals leave the third attempt to succeed; three refusals use up every attempt, and
    // the call returns 0.
    Firmware().faults.refuseSets = 2;
    ASSERT_EQ(SetTable(m_dev, table.data(), 128), 1);
    Firmware().faults.refuseSets = 3;
    const uint64_t start = m_clock.NowMs();
    EXPECT_EQ(SetTable(m_dev, table.data(), 128), 0);
    // The wait before the table outlasts its spacing since the last report; then two
    // pauses between the three attempts.
    EXPECT_EQ(m_clock.NowMs() - start, 30u + 50 + 50);
    EXPECT_EQ(IsDeviceOnline(m_dev), 1) << "a refusal is not an unplug";

    // A short answer fails the read, while garbage of full length is returned as a success.
    Firmware().faults.shortAnswers = 1;
    EXPECT_EQ(GetTable(m_dev, table.data(), 128), 0);
    Firmware().faults.garbageAnswers = 1;
    EXPECT_EQ(GetTable(m_dev, table.data(), 128), 1) << "the library does not judge the content";
}

TEST_F(HidBridgeLight, MusicFramesArriveWithTheirPacing)
{
    const std::vector<uint8_t> frame(378, 0x42);
    ASSERT_EQ(SendMusicData(m_dev, frame.data(), static_cast<int32_t>(frame.size())), 1);
    ASSERT_EQ(SendMusicData(m_dev, frame.data(), static_cast<int32_t>(frame.size())), 1);
    ASSERT_EQ(Firmware().musicFrames.size(), 2u);
    EXPECT_EQ(Firmware().musicFrames[1].bytes, frame);
    // Two frames sent back to back reach the firmware 7 ms apart, which is the music spacing.
    EXPECT_EQ(Firmware().musicFrames[1].timeMs - Firmware().musicFrames[0].timeMs, 7u);
    EXPECT_EQ(SendMusicData(m_dev, nullptr, 3), 0);
}
