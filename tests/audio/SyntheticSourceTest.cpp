#include "platform/audio/SyntheticSource.h"
#include "platform/core/Clock.h"
#include "tests/audio/SampleCollector.h"

#include <gtest/gtest.h>

using Platform::Audio::SyntheticSource;

namespace {

class SyntheticSourceTest : public ::testing::Test {
protected:
    // What the source hands out after some time has passed.
    std::vector<float> After(Platform::Audio::LoopbackSource& source, uint64_t ms)
    {
        m_clock.Advance(ms * 1000);
        SampleCollector collector;
        EXPECT_TRUE(source.ReadPending(collector));
        return collector.samples;
    }

    Platform::VirtualClock m_clock;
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
    m_clock.Advance(100'000);
    EXPECT_FALSE(tone->ReadPending(collector));
    EXPECT_FALSE(tone->IsCapturing());
    tone->SetPaused(false);
    EXPECT_EQ(After(*tone, 15).size(), 720u * 2) << "a pause is not made up for afterwards";
    EXPECT_EQ(After(*tone, 5000).size(), 48000u * 2) << "a late reader gets the last second";

    collector.samples = After(*tone, 100);
    EXPECT_GT(collector.ShareAt(1000), 0.95);
    EXPECT_NEAR(collector.Rms(), std::sqrt(0.5), 0.01) << "full scale";
}

TEST_F(SyntheticSourceTest, ASoundPlaysOnceThenSilence)
{
    auto sound = SyntheticSource::Sound({ 0.5f, -0.5f, 0.25f, -0.25f }, "two frames");
    sound->Start();
    const std::vector<float> values = After(*sound, 1);
    ASSERT_EQ(values.size(), 96u);
    EXPECT_EQ(std::vector<float>(values.begin(), values.begin() + 5), (std::vector<float> { 0.5f, -0.5f, 0.25f, -0.25f, 0 }));
    EXPECT_EQ(sound->Description(), "two frames");
    EXPECT_EQ(SyntheticSource::Tone(440)->Description(), "tone 440 Hz");
}
