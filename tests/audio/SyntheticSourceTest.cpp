/*
 * Checks SyntheticSource, which produces a tone or a fixed sound as interleaved stereo at 48 kHz,
 * paced by the process clock. The fixture installs a VirtualClock for the process through
 * ScopedClock, so time passes only when the test advances it. After advances the clock and reads
 * whatever became due. The tests cover pacing, pauses that are not made up for, a backlog capped
 * at one second, a sound that plays once and then gives silence, and a tone that stays exact to
 * the frame across hours of clock time.
 */
#include "platform/audio/SyntheticSource.h"
#include "platform/core/Clock.h"
#include "tests/audio/SampleCollector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using Platform::Audio::SyntheticSource;

namespace {

class SyntheticSourceTest : public ::testing::Test {
protected:
    // What the source hands out after some time has passed.
    std::vector<float> After(Platform::Audio::LoopbackSource& source, uint64_t ms)
    {
        // Advance takes microseconds, so the milliseconds are multiplied by 1000.
        m_clock.Advance(ms * 1000);
        SampleCollector collector;
        EXPECT_TRUE(source.ReadPending(collector));
        return collector.samples;
    }

    Platform::VirtualClock m_clock;
    // This member refers to m_clock, so it must be declared after it.
    Platform::ScopedClock m_scope { m_clock };
};

} // namespace

TEST_F(SyntheticSourceTest, PlaysInRealTimeOnTheProcessClock)
{
    auto tone = SyntheticSource::Tone(1000);
    SampleCollector collector;
    EXPECT_FALSE(tone->ReadPending(collector)) << "nothing before the start";
    tone->Start();
    EXPECT_EQ(After(*tone, 10).size(), 480u * 2) << "10 ms of 48 kHz stereo";

    tone->SetPaused(true);
    // 100 ms of clock time pass while the source is paused.
    m_clock.Advance(100'000);
    EXPECT_FALSE(tone->ReadPending(collector));
    EXPECT_FALSE(tone->IsCapturing());
    tone->SetPaused(false);
    // Resuming and advancing 15 ms yields 720 frames, not the paused 100 ms plus 15.
    EXPECT_EQ(After(*tone, 15).size(), 720u * 2) << "a pause is not made up for afterwards";
    // A backlog of 5 seconds is cut to 48000 frames.
    EXPECT_EQ(After(*tone, 5000).size(), 48000u * 2) << "a late reader gets the last second";

    collector.samples = After(*tone, 100);
    EXPECT_GT(collector.ShareAt(1000), 0.95);
    // A full-scale sine has an RMS of 1/√2, about 0.707.
    EXPECT_NEAR(collector.Rms(), std::sqrt(0.5), 0.01) << "full scale";
}

TEST_F(SyntheticSourceTest, ASoundPlaysOnceThenSilence)
{
    // Two stereo frames: (0.5, -0.5) and (0.25, -0.25).
    auto sound = SyntheticSource::Sound({ 0.5f, -0.5f, 0.25f, -0.25f }, "two frames");
    sound->Start();
    const std::vector<float> values = After(*sound, 1);
    // 1 ms is 48 frames, or 96 values. Everything after the four sound values is zero.
    ASSERT_EQ(values.size(), 96u);
    EXPECT_EQ(std::vector<float>(values.begin(), values.begin() + 5), (std::vector<float> { 0.5f, -0.5f, 0.25f, -0.25f, 0 }));
    EXPECT_EQ(sound->Description(), "two frames");
    EXPECT_EQ(SyntheticSource::Tone(440)->Description(), "tone 440 Hz");
}

TEST_F(SyntheticSourceTest, AToneKeepsItsPitchAndLevelToTheLastValueOverHours)
{
    // The tone is made by turning a phasor, not by a sine per value: every value must
    // still be the sine at its own frame number, on both channels, in 15 ms reads, after
    // an hour's jump and in reads of an odd number of frames.
    for (const double hertz : { 440.0, 997.0, 12345.6 }) {
        auto tone = SyntheticSource::Tone(hertz);
        tone->Start();
        uint64_t elapsedUs = 0;
        // The steps include odd microsecond counts, which make fractional frame counts, and a jump
        // of 3.6e9 µs, one hour.
        for (const uint64_t stepUs : { 15'000ull, 15'021ull, 3'600'000'000ull, 15'000ull, 4'321'987ull, 14'979ull }) {
            elapsedUs += stepUs;
            m_clock.Advance(stepUs);
            SampleCollector collector;
            ASSERT_TRUE(tone->ReadPending(collector));
            const std::vector<float>& values = collector.samples;
            // The number of frames due by now, for example 15000 µs × 48000 / 1e6 = 720. The read
            // ends at that frame, so its first frame is this number minus the frames read.
            const uint64_t due = elapsedUs * 48'000 / 1'000'000;
            ASSERT_EQ(values.size() % 2, 0u);
            const uint64_t first = due - values.size() / 2;
            int wrong = 0;
            for (size_t i = 0; i < values.size(); i += 2) {
                // Reducing hertz × frame modulo 48000 gives the same sine, but keeps the argument
                // small enough for double precision at frame numbers in the hundreds of millions.
                const double cycles = std::fmod(hertz * static_cast<double>(first + i / 2), 48000.0);
                const double expected = std::sin(2 * std::numbers::pi * cycles / 48000);
                // Counts a value as wrong if it is more than 1e-6 from the reference, or if its
                // right channel differs from its left.
                wrong += std::fabs(values[i] - expected) > 1e-6 || values[i + 1] != values[i];
            }
            EXPECT_EQ(wrong, 0) << hertz << " Hz after " << elapsedUs << " us";
        }
    }
}
