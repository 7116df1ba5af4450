#include "platform/audio/SyntheticSource.h"
#include "platform/core/Clock.h"
#include "vantordriver/music/Visualizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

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

// Hands out one prepared piece of sound at the first read after each Deliver, as a sound
// server does with a fragment several frames long, and nothing in between.
class FragmentSource final : public Platform::Audio::LoopbackSource {
public:
    void Start() override {}
    void Stop() override {}
    void SetPaused(bool) override {}
    bool ReadPending(Platform::Audio::SampleSink& sink) override
    {
        if (!m_fragment.empty())
            sink.OnSamples(m_fragment);
        m_fragment.clear();
        return true;
    }
    bool IsCapturing() const override { return true; }
    std::string Description() const override { return "fragments"; }

    void Deliver(std::vector<float> fragment) { m_fragment = std::move(fragment); }

private:
    std::vector<float> m_fragment;
};

// Full-scale stereo values: a tone for toneMs, then silence for silentMs.
std::vector<float> ToneThenSilence(int toneMs, int silentMs)
{
    constexpr int kValuesPerMs = 48 * 2;
    std::vector<float> values(static_cast<size_t>((toneMs + silentMs) * kValuesPerMs));
    for (size_t i = 0; i < static_cast<size_t>(toneMs * kValuesPerMs); ++i)
        values[i] = static_cast<float>(std::sin(2 * std::numbers::pi * 1875.0 * static_cast<double>(i / 2) / 48000));
    return values;
}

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

TEST_F(VisualizerFrames, AFragmentOfSeveralFramesIsShownAFrameAtATime)
{
    // 30 ms of tone, then 30 ms of silence, in one piece: the first frames show the
    // tone although the piece ends in silence, and the bars fall once it has been shown.
    FragmentSource source;
    Visualizer visualizer(source);
    const auto loudest = [&] { return *std::ranges::max_element(visualizer.Spectrum()); };
    source.Deliver(ToneThenSilence(30, 30));
    DrawFrames(visualizer, 2);
    EXPECT_GT(LitColumns(visualizer), 0);
    const float whileTheToneShows = loudest();
    DrawFrames(visualizer, 2);
    EXPECT_LT(loudest(), whileTheToneShows * 0.8f) << "the silence came next and the levels fall";
    DrawFrames(visualizer, 30);
    EXPECT_EQ(LitColumns(visualizer), 0);
}

TEST_F(VisualizerFrames, EveryFrameIsTheWholeCompositionOfItsSpectrum)
{
    // Frames keep their bars and pictures and work a pixel out when it is read; whatever
    // the sound and the settings do, every pixel must be the one the composition rule
    // gives for the frame's spectrum, written out here as plainly as it is stated.
    auto noise = SyntheticSource::Noise();
    noise->Start();
    noise->SetPaused(false);
    Visualizer visualizer(*noise);
    const MusicSettings phases[] = { { .foreMode = 9, .amplitude = 300, .backMode = 0, .backBrightness = 100 },
        { .foreMode = 13, .amplitude = 800, .backMode = 7, .backBrightness = 40 },
        { .foreMode = 17, .amplitude = 500, .backMode = 19, .backBrightness = 70 },
        { .foreMode = 9, .amplitude = 100, .backMode = 0, .backBrightness = 100 } };
    std::vector<uint32_t> fore(MusicPicture::kPixels);
    std::vector<uint32_t> back(MusicPicture::kPixels);
    for (const MusicSettings& settings : phases) {
        visualizer.SetSettings(settings);
        for (int frame = 0; frame < 25; ++frame) {
            DrawFrames(visualizer, 1);
            // The angle the frame was drawn at; the worker steps it on after drawing.
            const float hue = visualizer.HueAngle() - Visualizer::kHueStep;
            MusicPicture::BuildPicture(settings.foreMode, 100, hue, MusicPicture::Pixels(fore));
            MusicPicture::BuildPicture(settings.backMode, settings.backBrightness, hue, MusicPicture::Pixels(back));
            const auto spectrum = visualizer.Spectrum();
            int wrong = 0;
            for (int row = 0; row < MusicPicture::kHeight; ++row)
                for (int column = 0; column < MusicPicture::kWidth; ++column) {
                    const float reach = static_cast<float>(column <= 127 ? 127 - column : column - 128) / 128;
                    const bool lit = row == 0 ? spectrum[5] - 0.05f > reach
                                              : spectrum[static_cast<size_t>(column)] > static_cast<float>(64 - row) / 64;
                    const size_t at = static_cast<size_t>(row * 256 + column);
                    wrong += visualizer.FrontPixel(column, row) != (lit ? fore[at] : back[at]);
                }
            ASSERT_EQ(wrong, 0) << "settings " << settings.foreMode << "/" << settings.backMode << ", frame " << frame;
        }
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
