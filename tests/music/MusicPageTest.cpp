/*
 * Tests the music page against a controller fixture. It checks how the page creates, reads and
 * changes the stored music settings while holding off the worker. It also checks how the colours
 * sampled from a silent Rainbow frame reach each keyboard model. PageShowingRainbow sets the
 * background, draws one frame and shows the page, so OnOutputTimer has colours to sample. A hidden
 * page, or device type 101, sends nothing.
 */
#include "tests/shell/ControllerFixture.h"

#include "platform/audio/SyntheticSource.h"
#include "vantordriver/music/MusicPage.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The key codes whose colours the tests follow, one per grid row, with the colour the
// Rainbow background gives that row (no bars in silence), as red, green, blue.
const struct {
    int keyCode;
    Bytes rgb;
} kRowKeys[] = {
    { 0x29, { 0xFE, 0x00, 0xFE } }, // row 8, Escape: the last of the six stops
    { 0x2B, { 0x00, 0x00, 0xFE } }, // row 20, Tab: blue
    { 0x04, { 0x00, 0xFE, 0x00 } }, // row 32, A: green
    { 0x1D, { 0xFE, 0xFE, 0x00 } }, // row 44, Z: yellow
    { 0xE0, { 0xFE, 0x00, 0x00 } }, // row 56, left Ctrl: red
};

class MusicPageTest : public ControllerFixture {
protected:
    MusicLayerRecord StoredRow()
    {
        MusicLayerRecord row;
        EXPECT_TRUE(m_controller->Store().GetMusicLayer(row));
        return row;
    }

    // A frame of the Rainbow background without bars, ready to be sampled.
    MusicPage& PageShowingRainbow()
    {
        // Each call builds a new page bound to the fixture's silent visualiser.
        m_page = std::make_unique<MusicPage>(*m_controller, m_visualizer);
        EXPECT_TRUE(m_page->LoadSettings());
        EXPECT_TRUE(m_page->ChangeSetting(MusicControl::BackgroundMode, MusicPicture::kRainbow));
        m_visualizer.DrawFrame();
        m_page->Show(true);
        return *m_page;
    }

    // The source must be declared before m_visualizer, which is built from it.
    std::unique_ptr<Platform::Audio::SyntheticSource> m_silence = Platform::Audio::SyntheticSource::Silence();
    Visualizer m_visualizer { *m_silence };
    std::unique_ptr<MusicPage> m_page;
};

Bytes Slice(const Bytes& bytes, size_t offset, size_t count)
{
    return Bytes(bytes.begin() + static_cast<ptrdiff_t>(offset), bytes.begin() + static_cast<ptrdiff_t>(offset + count));
}

} // namespace

TEST_F(MusicPageTest, SettingsRowIsCreatedLoadedAndUpdatedWithTheWorkerHeldOff)
{
    StartWith(301);
    MusicPage page(*m_controller, m_visualizer);
    page.Show(true);
    uint64_t before = m_clock.NowMs();
    // Loading holds off the worker for at least kSettleMs.
    ASSERT_TRUE(page.LoadSettings());
    EXPECT_GE(m_clock.NowMs() - before, MusicPage::kSettleMs);
    const MusicLayerRecord created = StoredRow();
    // The first load creates the row with these defaults.
    EXPECT_EQ(created.name, "Light 1");
    EXPECT_EQ((std::array { created.foreMode, created.foreAmplitude, created.backMode, created.backBright }),
        (std::array { 9, 300, 0, 100 }));
    EXPECT_TRUE(m_visualizer.IsActive()) << "the page is shown";

    before = m_clock.NowMs();
    ASSERT_TRUE(page.ChangeSetting(MusicControl::Amplitude, 7));
    ASSERT_TRUE(page.ChangeSetting(MusicControl::ForegroundMode, MusicPicture::kChromatography));
    // Each accepted change holds off the worker again.
    EXPECT_GE(m_clock.NowMs() - before, 2 * MusicPage::kSettleMs);
    EXPECT_EQ(StoredRow().foreAmplitude, 700) << "slider position × 100";
    // kChromatography is stored as 17.
    EXPECT_EQ(StoredRow().foreMode, 17);
    EXPECT_EQ(m_visualizer.Settings(), (MusicSettings { 17, 700, 0, 100 }));
    EXPECT_TRUE(m_visualizer.IsActive());

    // Each value lies outside its control's range and is refused.
    const std::pair<MusicControl, int> refused[] = { { MusicControl::ForegroundMode, 0 },
        { MusicControl::BackgroundMode, 6 }, { MusicControl::Amplitude, -1 },
        { MusicControl::BackgroundBrightness, 101 } };
    before = m_clock.NowMs();
    for (const auto& [control, value] : refused)
        EXPECT_FALSE(page.ChangeSetting(control, value)) << value;
    EXPECT_EQ(m_clock.NowMs(), before) << "a refused value does not stop the worker";
    EXPECT_EQ(m_visualizer.Settings(), (MusicSettings { 17, 700, 0, 100 }));

    // A later load reads the row instead of adding one.
    MusicPage(*m_controller, m_visualizer).LoadSettings();
    std::vector<MusicLayerRecord> rows;
    EXPECT_EQ(m_controller->Store().ListMusicLayers(rows), 1);
}

TEST_F(MusicPageTest, TheSampledColoursReachTheH70)
{
    StartWith(301);
    MusicPage& page = PageShowingRainbow();
    H70().musicFrames.clear();
    ASSERT_EQ(page.OnOutputTimer(), DeviceOpStatus::Done);
    ASSERT_EQ(H70().musicFrames.size(), 1u);
    const Bytes& frame = H70().musicFrames[0].bytes;
    ASSERT_EQ(frame.size(), 378u);
    for (const auto& [keyCode, rgb] : kRowKeys) {
        const int slot = LedSlotOf(keyCode);
        // A key without an LED slot stops the test before the slice is read.
        ASSERT_GE(slot, 0) << keyCode;
        // The frame holds three bytes per LED slot: red, then green, then blue.
        EXPECT_EQ(Slice(frame, 3 * static_cast<size_t>(slot), 3), rgb) << "key " << keyCode;
    }
    EXPECT_EQ(m_view.keyColours.at(0x04), 0x00FE00u) << "the on-screen key shows it too";

    page.Show(false);
    // Once the page is hidden, the timer sends nothing.
    EXPECT_EQ(page.OnOutputTimer(), DeviceOpStatus::NotApplicable);
    EXPECT_EQ(H70().musicFrames.size(), 1u) << "nothing while the page is not shown";
}

TEST_F(MusicPageTest, TheSampledColoursReachTheQt60E)
{
    StartWith(103);
    MusicPage& page = PageShowingRainbow();
    ASSERT_EQ(page.OnOutputTimer(), DeviceOpStatus::Done);
    ASSERT_EQ(Qt70().musicFrames.size(), 1u);
    const Bytes& frame = Qt70().musicFrames[0].bytes;
    for (const auto& [keyCode, rgb] : kRowKeys) {
        const int slot = LedSlotOf(keyCode);
        ASSERT_GE(slot, 0) << keyCode;
        Bytes entry { static_cast<uint8_t>(slot) };
        entry.insert(entry.end(), rgb.begin(), rgb.end());
        // The frame holds four bytes per slot: the slot number, then its colour.
        EXPECT_EQ(Slice(frame, 4 * static_cast<size_t>(slot), 4), entry) << "key " << keyCode;
    }
}

TEST_F(MusicPageTest, OtherModelsTakeNoFrames)
{
    StartWith(101);
    MusicPage& page = PageShowingRainbow();
    m_trace.Clear();
    // Type 101 takes no music frames, and no report is sent.
    EXPECT_EQ(page.OnOutputTimer(), DeviceOpStatus::NotApplicable);
    EXPECT_TRUE(m_trace.Reports().empty());
}
