#include "tests/hidbridge/HidBridgeFixture.h"

#include <array>

namespace {

constexpr uint64_t kMusicSpacingMs = 7;
constexpr uint64_t kTableSpacingMs = 20;
constexpr uint8_t kMusicWrite = 0x08;

class HidBridgePacing : public HidBridgeFixture {
protected:
    void SetUp() override { ASSERT_NE(Open(), nullptr); }

    void SendFrame()
    {
        const std::vector<uint8_t> frame(378, 0x42);
        ASSERT_EQ(SendMusicData(m_dev, frame.data(), static_cast<int32_t>(frame.size())), 1);
    }

    // A macro area of eight 512-byte chunks, written without a wait of the export's own.
    void SendFullMacroArea()
    {
        ClearMacro();
        const std::vector<uint8_t> events(4096 - 5, 0x22);
        ASSERT_EQ(AddMacro(events.data(), static_cast<int32_t>(events.size()), nullptr), 1);
        ASSERT_EQ(SetMacro(m_dev), 1);
    }
};

} // namespace

// The keyboard gets at least the spacing between two reports, counted from the last
// report on the handle: a write that comes later than that goes out at once, one that
// comes sooner waits for the rest, and the chunks of one transfer stay spaced.
TEST_F(HidBridgePacing, WritesKeepTheSpacingSinceTheLastReport)
{
    struct Case {
        const char* name;
        bool frameBefore; // a music frame right before the pause
        uint64_t pauseMs; // then the clock moves on this far
        bool table; // then the macro area, else a music frame
        uint64_t firstReportAfterMs; // the first report of it goes out this long after the call
    };
    const Case cases[] = {
        { "the first frame after opening waits the whole spacing", false, 0, false, kMusicSpacingMs },
        { "back-to-back frames", true, 0, false, kMusicSpacingMs },
        { "a frame 3 ms after the last waits the rest", true, 3, false, kMusicSpacingMs - 3 },
        { "a frame a timer tick after the last goes at once", true, 33, false, 0 },
        { "a frame after a long pause goes at once", true, 5000, false, 0 },
        { "a table right after a frame", true, 0, true, kTableSpacingMs },
        { "a table 12 ms after a frame waits the rest", true, 12, true, kTableSpacingMs - 12 },
        { "a table long after a frame", true, 40, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a freshly opened handle.
        CloseDevice(m_dev);
        m_dev = nullptr;
        ASSERT_NE(Open(), nullptr);
        if (c.frameBefore)
            SendFrame();
        m_clock.Advance(c.pauseMs * 1000);
        m_trace.Clear();
        const uint64_t calledMs = m_clock.NowMs();
        if (c.table)
            SendFullMacroArea();
        else
            SendFrame();
        const auto sent = m_trace.Reports("set-feature");
        ASSERT_EQ(sent.size(), c.table ? 8u : 1u);
        EXPECT_EQ(sent[0].ms - calledMs, c.firstReportAfterMs);
        for (size_t i = 1; i < sent.size(); ++i)
            EXPECT_EQ(sent[i].ms - sent[i - 1].ms, kTableSpacingMs) << "chunk " << i;
    }
}

// A steady stream of frames at the Music page's rate arrives one timer tick apart, and
// a configuration write among them still keeps its spacing from the frame before.
TEST_F(HidBridgePacing, FramesAtTheTimerRateAreNotHeldBack)
{
    constexpr uint64_t kTickMs = 33;
    for (int tick = 0; tick < 5; ++tick) {
        SendFrame();
        m_clock.Advance(kTickMs * 1000);
    }
    std::array<uint8_t, 128> table {};
    ASSERT_EQ(SetTable(m_dev, table.data(), 128), 1);
    SendFrame();

    std::vector<uint64_t> frameTimes;
    uint64_t tableTime = 0;
    const auto sent = m_trace.Reports("set-feature");
    for (const auto& report : sent) {
        if (report.bytes.at(1) == kMusicWrite)
            frameTimes.push_back(report.ms);
        else
            tableTime = report.ms;
    }
    ASSERT_EQ(frameTimes.size(), 6u);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(frameTimes[i] - frameTimes[i - 1], kTickMs) << "frame " << i;
    EXPECT_GE(tableTime - frameTimes[4], kTableSpacingMs);
    EXPECT_EQ(frameTimes[5] - tableTime, kMusicSpacingMs) << "the frame right after the table waits its spacing";
    for (size_t i = 1; i < sent.size(); ++i)
        EXPECT_GE(sent[i].ms - sent[i - 1].ms, kMusicSpacingMs);
}
