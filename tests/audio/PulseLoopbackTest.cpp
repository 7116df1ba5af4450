/*
 * Runs PulseLoopbackSource against a private sound server that the fixture starts, plays a tone
 * file into a named sink and checks that the capture hears it. SetUp skips each test when no
 * server can be started, and writes the tone into the server's folder. CaptureWhilePlaying first
 * empties what the source already holds, so that only audio read after playback starts is judged.
 * The tests cover following a change of default output, losing and regaining the server, staying
 * idle while paused, and reporting a missing server only once. All waits use the real clock
 * through WaitFor, because capture runs on its own thread.
 */
#include "platform/audio/pulse/PulseLoopbackSource.h"
#include "platform/core/Clock.h"
#include "tests/audio/SampleCollector.h"
#include "tests/audio/WaitFor.h"
#include "tests/support/PrivateSoundServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using Platform::Audio::PulseLoopbackSource;

namespace {

// The same value goes into the tone file and into every ShareAt check, so the two always agree.
constexpr double kToneHertz = 1000;

class PulseLoopback : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_server.IsRunning())
            GTEST_SKIP() << "no private sound server could be started: " << m_server.Problem();
        // A fatal assertion in SetUp stops the test before its body runs when the tone file cannot
        // be written.
        ASSERT_TRUE(TestSupport::WriteToneWav(m_tone, kToneHertz, 0.3));
    }

    // What the capture got while the tone played into the sink.
    SampleCollector CaptureWhilePlaying(PulseLoopbackSource& source, const std::string& sink)
    {
        // Reads and drops whatever was buffered before playback. Its result is ignored because an
        // empty buffer is acceptable here.
        SampleCollector discarded;
        source.ReadPending(discarded);
        EXPECT_TRUE(m_server.Play(sink, m_tone));
        // Gives the server 50 ms of real time to play, and the capture thread time to store
        // samples, before the read.
        Platform::MonotonicClock().SleepMs(50);
        SampleCollector collector;
        // A true result means samples were pending. The idle cases elsewhere expect false.
        EXPECT_TRUE(source.ReadPending(collector));
        return collector;
    }

    TestSupport::PrivateSoundServer m_server;
    // This member is declared after m_server, so Folder() is called on a server that is already
    // constructed. Swapping the two declarations would break that.
    std::string m_tone = m_server.Folder() + "tone.wav";
};

} // namespace

TEST_F(PulseLoopback, RecordsTheDefaultOutputAndFollowsItWhenItChanges)
{
    PulseLoopbackSource source;
    source.Start();
    ASSERT_TRUE(WaitFor([&] { return source.IsCapturing(); })) << source.Description();
    // The fixture server's default sink is vantor_a, so its monitor is what gets recorded.
    EXPECT_EQ(source.RecordedSource(), "vantor_a.monitor");

    SampleCollector heard = CaptureWhilePlaying(source, "vantor_a");
    // A level above 0.3 together with more than half the power at the tone frequency shows the
    // tone itself was captured, not noise.
    EXPECT_GT(heard.Rms(), 0.3);
    EXPECT_GT(heard.ShareAt(kToneHertz), 0.5);

    // The source has to move to the new default's monitor without being restarted. The name and
    // capturing state are polled together.
    ASSERT_TRUE(m_server.SetDefaultSink("vantor_b"));
    ASSERT_TRUE(WaitFor([&] { return source.RecordedSource() == "vantor_b.monitor" && source.IsCapturing(); }))
        << source.Description();
    // A tone played into the old sink must now come through near silent, which shows the old
    // monitor was let go.
    EXPECT_LT(CaptureWhilePlaying(source, "vantor_a").Rms(), 0.01) << "the old output is no longer recorded";
    EXPECT_GT(CaptureWhilePlaying(source, "vantor_b").ShareAt(kToneHertz), 0.5);
}

TEST_F(PulseLoopback, StopsWhenTheServerGoesAndPicksItUpWhenItReturns)
{
    PulseLoopbackSource source;
    source.Start();
    ASSERT_TRUE(WaitFor([&] { return source.IsCapturing(); })) << source.Description();

    // Stopping the server while capture runs should make the source report that it has no server.
    m_server.Stop();
    // The capture thread clears the flag first and words the reason a moment later.
    ASSERT_TRUE(WaitFor([&] {
        return !source.IsCapturing() && source.Description().find("no sound server") != std::string::npos;
    })) << source.Description();
    SampleCollector nothing;
    // With no server there is nothing pending, so ReadPending reports false.
    EXPECT_FALSE(source.ReadPending(nothing));

    // When the server returns, capture must resume by itself, again on the default sink's monitor.
    ASSERT_TRUE(m_server.Start()) << m_server.Problem();
    ASSERT_TRUE(WaitFor([&] { return source.IsCapturing(); })) << source.Description();
    EXPECT_EQ(source.RecordedSource(), "vantor_a.monitor");
    EXPECT_GT(CaptureWhilePlaying(source, "vantor_a").ShareAt(kToneHertz), 0.5);

    source.SetPaused(true);
    EXPECT_FALSE(source.IsCapturing());
    source.Stop();
    EXPECT_EQ(source.Description(), "stopped");
}

TEST_F(PulseLoopback, APausedSourceLeavesAMissingServerAloneUntilItResumes)
{
    m_server.Stop();
    PulseLoopbackSource source;
    source.Start();
    source.SetPaused(true);
    ASSERT_TRUE(WaitFor([&] { return source.Description().find("no sound server") != std::string::npos; }))
        << source.Description();

    ASSERT_TRUE(m_server.Start()) << m_server.Problem();
    // Two retry periods plus 300 ms: an unpaused source would have tried to reconnect at least
    // once in this window.
    Platform::MonotonicClock().SleepMs(2 * PulseLoopbackSource::kRetryMs + 300);
    // An empty recorded source shows that no connection was made while paused.
    EXPECT_EQ(source.RecordedSource(), "") << "tried again while paused";

    source.SetPaused(false);
    // The wait is only half a retry period, so resuming must reconnect at once instead of waiting
    // for the next retry.
    ASSERT_TRUE(WaitFor([&] { return source.IsCapturing(); }, PulseLoopbackSource::kRetryMs / 2)) << source.Description();
    EXPECT_EQ(source.RecordedSource(), "vantor_a.monitor");
}

TEST(PulseLoopbackWithoutServer, StaysOffAndSaysWhyOnce)
{
    TestSupport::TempDir folder;
    // Points the client at a socket path inside an empty temporary folder, so every connection
    // attempt fails.
    TestSupport::ScopedEnv server("PULSE_SERVER", "unix:" + folder.Path() + "nothing-here");
    // Stderr is captured around the source's whole lifetime. The block below destroys the source
    // before the log is read.
    testing::internal::CaptureStderr();
    {
        PulseLoopbackSource source;
        source.Start();
        // Two more attempts to reach the server pass meanwhile.
        Platform::MonotonicClock().SleepMs(2 * PulseLoopbackSource::kRetryMs + 300);
        EXPECT_FALSE(source.IsCapturing());
        EXPECT_NE(source.Description().find("no sound server"), std::string::npos) << source.Description();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // Exactly one line is expected: repeated failed attempts must not repeat the message.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("no sound is captured: no sound server"), std::string::npos) << log;
}
