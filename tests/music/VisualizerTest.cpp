#include "platform/audio/SyntheticSource.h"
#include "platform/core/Clock.h"
#include "vantordriver/music/Visualizer.h"

#include <gtest/gtest.h>

using Platform::Audio::SyntheticSource;

namespace {

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;
// Green, as the Green/Yellow/Red bars show it at the bottom, on a black background.
constexpr uint32_t kBarGreen = 0x00FE00;

// A capture that reports itself running but, once quiet, hands out nothing, as a sound
// server may do when nothing plays.
class FallingQuietSource final : public Platform::Audio::LoopbackSource {
public:
    explicit FallingQuietSource(Platform::Audio::LoopbackSource& sound)
        : m_sound(sound)
    {
    }
    void Start() override { m_sound.Start(); }
    void Stop() override { m_sound.Stop(); }
    void SetPaused(bool paused) override { m_sound.SetPaused(paused); }
    bool ReadPending(Platform::Audio::SampleSink& sink) override { return quiet || m_sound.ReadPending(sink); }
    bool IsCapturing() const override { return true; }
    std::string Description() const override { return "falling quiet"; }

    bool quiet = false;

private:
    Platform::Audio::LoopbackSource& m_sound;
};

// Columns 0 to 255 of the bottom row that show a bar.
int LitColumns(const Visualizer& visualizer)
{
    int lit = 0;
    for (int column = 0; column < 256; ++column)
        lit += visualizer.FrontPixel(column, 63) == kBarGreen ? 1 : 0;
    return lit;
}

class VisualizerFrames : public ::testing::Test {
protected:
    void DrawFrames(Visualizer& visualizer, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            m_clock.Advance(Visualizer::kActiveFrameMs * 1000);
            visualizer.DrawFrame();
        }
    }

    Platform::VirtualClock m_clock;
    Platform::ScopedClock m_scope { m_clock };
};

} // namespace

TEST_F(VisualizerFrames, SpectrumCycleTurnsFiveDegreesAFrameAndIsRedAgainAfter72)
{
    auto silence = SyntheticSource::Silence();
    Visualizer visualizer(*silence);
    visualizer.SetSettings({ .foreMode = 9, .amplitude = 300, .backMode = 19, .backBrightness = 100 });
    for (int frame = 0; frame <= 72; ++frame) {
        visualizer.DrawFrame();
        const uint32_t colour = visualizer.FrontPixel(100, 40);
        if (frame == 0 || frame == 72)
            EXPECT_EQ(colour, kRed) << frame;
        else if (frame == 24)
            EXPECT_EQ(colour, kGreen) << frame;
        else
            EXPECT_NE(colour, kRed) << frame;
    }
}

TEST_F(VisualizerFrames, BarsFallWhenTheSoundStopsComing)
{
    auto tone = SyntheticSource::Tone(1875);
    FallingQuietSource quietAfterwards(*tone);
    tone->Start();
    for (const bool captureEnds : { true, false }) {
        Visualizer visualizer(quietAfterwards);
        quietAfterwards.quiet = false;
        tone->SetPaused(false);
        DrawFrames(visualizer, 10);
        ASSERT_GT(LitColumns(visualizer), 0) << "the tone shows";

        if (captureEnds)
            tone->SetPaused(true);
        else
            quietAfterwards.quiet = true;
        DrawFrames(visualizer, 80);
        EXPECT_EQ(LitColumns(visualizer), 0) << (captureEnds ? "capture off" : "nothing arrives");
    }
}

TEST(VisualizerWorker, DrawsOnlyWhileActiveAndStopsWithoutWaitingOutItsNap)
{
    auto silence = SyntheticSource::Silence();
    Visualizer visualizer(*silence);
    Platform::MonotonicClock clock;
    const auto waitFor = [&](auto condition) {
        const uint64_t endMs = clock.NowMs() + 3000;
        while (!condition() && clock.NowMs() < endMs)
            clock.SleepMs(5);
        return condition();
    };

    visualizer.Start();
    clock.SleepMs(50);
    EXPECT_EQ(visualizer.FramesDrawn(), 0u);
    EXPECT_FALSE(silence->IsCapturing()) << "capture rests while nothing is drawn";

    visualizer.SetActive(true);
    EXPECT_TRUE(waitFor([&] { return visualizer.FramesDrawn() >= 5; }));
    EXPECT_TRUE(silence->IsCapturing());

    visualizer.SetActive(false);
    clock.SleepMs(60);
    const uint64_t frames = visualizer.FramesDrawn();
    clock.SleepMs(100);
    EXPECT_EQ(visualizer.FramesDrawn(), frames) << "no drawing while inactive";
    EXPECT_FALSE(silence->IsCapturing());

    const uint64_t stopStartMs = clock.NowMs();
    visualizer.Stop();
    EXPECT_LT(clock.NowMs() - stopStartMs, 250u) << "the 500 ms nap is cut short";
}
