// The source every program opens for what the computer plays. This test program does
// not link the sound-server back end: the source must find and load it itself, from
// beside the audio library, once capture starts (also under the sanitizers, whose
// dlopen stands between the library and the loader).
#include "platform/audio/LoopbackSources.h"
#include "tests/audio/SampleCollector.h"
#include "tests/audio/WaitFor.h"
#include "tests/support/PrivateSoundServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(DeferredPulseSource, LoadsTheBackEndWhenCaptureStartsAndRecordsTheDefaultOutput)
{
    TestSupport::PrivateSoundServer server;
    if (!server.IsRunning())
        GTEST_SKIP() << "no private sound server could be started: " << server.Problem();
    std::string error;
    const std::unique_ptr<Platform::Audio::LoopbackSource> source = Platform::Audio::OpenLoopbackSource("", error);
    ASSERT_NE(source, nullptr) << error;
    SampleCollector nothing;
    EXPECT_FALSE(source->ReadPending(nothing));
    EXPECT_FALSE(source->IsCapturing());
    EXPECT_EQ(source->Description(), "not started");

    source->Start();
    ASSERT_TRUE(WaitFor([&] { return source->IsCapturing(); })) << source->Description();
    EXPECT_EQ(source->Description(), "recording vantor_a.monitor");
    source->SetPaused(true);
    EXPECT_FALSE(source->IsCapturing());
}
