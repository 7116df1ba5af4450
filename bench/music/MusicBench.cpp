// The music visualiser's cost: one frame's analysis, drawing and key sampling; the
// transform alone, FFTW against our own kernel in the same run; and the whole pipeline
// from a private sound server at 48 kHz to frames, as a share of one core.
#include "bench/music/RadixTwoRealFft.h"
#include "bench/music/ThreadCpuMeter.h"
#include "platform/audio/SyntheticSource.h"
#include "platform/audio/pulse/PulseLoopbackSource.h"
#include "platform/core/Clock.h"
#include "tests/support/PrivateSoundServer.h"
#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/music/MusicKeyGrid.h"
#include "vantordriver/music/PackedRealFft.h"
#include "vantordriver/music/Visualizer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <pthread.h>
#include <random>
#include <thread>

namespace {

// Hands out the same 15 ms of noise (720 stereo frames) at every read, so a frame's
// cost does not include making sound.
class ReplaySource final : public Platform::Audio::LoopbackSource {
public:
    ReplaySource()
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> value(-0.3f, 0.3f);
        for (float& v : m_values)
            v = value(random);
    }
    void Start() override {}
    void Stop() override {}
    void SetPaused(bool) override {}
    bool ReadPending(Platform::Audio::SampleSink& sink) override
    {
        sink.OnSamples(m_values);
        return true;
    }
    bool IsCapturing() const override { return true; }
    std::string Description() const override { return "replay"; }

private:
    std::array<float, 720 * 2> m_values {};
};

std::array<float, 512> RandomInput()
{
    std::array<float, 512> input {};
    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(-1, 1);
    for (float& v : input)
        v = value(random);
    return input;
}

double ProcessCpuSeconds()
{
    timespec cpu {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
}

// Analysis, drawing and sampling the H70's keys, per frame; arguments: foreground and
// background mode.
void BM_Frame(benchmark::State& state)
{
    ReplaySource source;
    Visualizer visualizer(source);
    visualizer.SetSettings({ static_cast<int>(state.range(0)), 300, static_cast<int>(state.range(1)), 60 });
    std::vector<PicturePoint> points;
    for (const MusicGridKey& key : MusicGridOf(DeviceType::kH70))
        points.push_back(key.point);
    std::vector<uint32_t> colours(points.size());
    for (auto _ : state) {
        visualizer.DrawFrame();
        visualizer.SampleFront(points, colours);
        benchmark::DoNotOptimize(colours.data());
    }
}
BENCHMARK(BM_Frame)->Args({ 9, 0 })->Args({ 13, 17 })->Args({ 17, 19 });

// A frame of the Music page in the demo: the synthetic source's tone, 15 ms of it per
// frame on a virtual clock, through the hand-over to the analysis and the drawing, as
// the worker runs it (the source's cost included, as it is in the worker's share).
void BM_ToneFrame(benchmark::State& state)
{
    Platform::VirtualClock clock;
    Platform::ScopedClock scope(clock);
    auto tone = Platform::Audio::SyntheticSource::Tone(440);
    tone->Start();
    Visualizer visualizer(*tone);
    for (auto _ : state) {
        clock.Advance(Visualizer::kActiveFrameMs * 1000);
        visualizer.DrawFrame();
    }
}
BENCHMARK(BM_ToneFrame);

// The same frame as the worker meets it on a quiet machine: 15 ms after its last one,
// with whatever ran meanwhile in the caches. The sound turns loud and soft by turns, so
// the bars rise and fall as they do with music.
void BM_FrameCold(benchmark::State& state)
{
    ReplaySource source;
    Visualizer visualizer(source);
    MusicSettings loud { static_cast<int>(state.range(0)), 300, static_cast<int>(state.range(1)), 60 };
    MusicSettings soft = loud;
    soft.amplitude = 10;
    std::vector<char> clutter(8 << 20);
    char round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(clutter.begin(), clutter.end(), ++round);
        visualizer.SetSettings(round % 2 == 0 ? loud : soft);
        benchmark::ClobberMemory();
        state.ResumeTiming();
        visualizer.DrawFrame();
    }
}
BENCHMARK(BM_FrameCold)->Args({ 9, 0 })->Args({ 13, 17 })->Args({ 17, 19 })->Iterations(3000);

template <typename Fft> void TimeTransform(benchmark::State& state, Fft& fft)
{
    const auto input = RandomInput();
    auto values = input;
    for (auto _ : state) {
        values = input;
        fft.Transform(values);
        benchmark::DoNotOptimize(values.data());
    }
}

// The same, with the caches cleared before every transform: the worker meets the
// transform cold, once every 15 ms, after whatever else ran on the machine.
template <typename Fft> void TimeColdTransform(benchmark::State& state, Fft& fft)
{
    const auto input = RandomInput();
    auto values = input;
    std::vector<char> clutter(4 << 20);
    char round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(clutter.begin(), clutter.end(), ++round);
        benchmark::ClobberMemory();
        values = input;
        state.ResumeTiming();
        fft.Transform(values);
        benchmark::DoNotOptimize(values.data());
    }
}

void BM_FftFftwCold(benchmark::State& state)
{
    PackedRealFft fft;
    TimeColdTransform(state, fft);
}
BENCHMARK(BM_FftFftwCold)->Iterations(2000);

void BM_FftOwnKernelCold(benchmark::State& state)
{
    RadixTwoRealFft fft;
    TimeColdTransform(state, fft);
}
BENCHMARK(BM_FftOwnKernelCold)->Iterations(2000);

void BM_FftFftw(benchmark::State& state)
{
    PackedRealFft fft;
    TimeTransform(state, fft);
}
BENCHMARK(BM_FftFftw);

void BM_FftOwnKernel(benchmark::State& state)
{
    RadixTwoRealFft fft;
    // Both must give the same transform, or the comparison means nothing.
    auto check = RandomInput();
    auto reference = check;
    fft.Transform(check);
    PackedRealFft().Transform(reference);
    for (size_t i = 0; i < check.size(); ++i)
        if (std::fabs(check[i] - reference[i]) > 1e-5f) {
            state.SkipWithError("the own kernel disagrees with FFTW");
            return;
        }
    TimeTransform(state, fft);
}
BENCHMARK(BM_FftOwnKernel);

// Ten seconds of a tone played into a private sound server's default output, captured
// at 48 kHz, analysed and drawn every 15 ms, the keys sampled every 33 ms: the process's
// CPU time over the wall time (the server and the player are other processes).
// Arguments: foreground and background mode (the defaults, and two pictures that turn
// with the hue).
void BM_PipelineCpuShare(benchmark::State& state)
{
    TestSupport::PrivateSoundServer server;
    if (!server.IsRunning()) {
        state.SkipWithError(("no private sound server: " + server.Problem()).c_str());
        return;
    }
    const std::string tone = server.Folder() + "tone.wav";
    TestSupport::WriteToneWav(tone, 440, 12);
    std::thread player([&] { server.Play("vantor_a", tone); });
    Platform::Audio::PulseLoopbackSource source;
    Visualizer visualizer(source);
    MusicSettings settings;
    settings.foreMode = static_cast<int>(state.range(0));
    settings.backMode = static_cast<int>(state.range(1));
    visualizer.SetSettings(settings);
    std::vector<PicturePoint> points;
    for (const MusicGridKey& key : MusicGridOf(DeviceType::kH70))
        points.push_back(key.point);
    std::vector<uint32_t> colours(points.size());
    Platform::MonotonicClock clock;
    visualizer.Start();
    visualizer.SetActive(true);
    clock.SleepMs(500); // connected and playing
    // This thread stands in for the window's 33 ms output timer; named, its share is
    // told apart from the engine's threads and from what else the process runs.
    char programName[16] = {};
    pthread_getname_np(pthread_self(), programName, sizeof programName);
    pthread_setname_np(pthread_self(), "vantor-output");
    for (auto _ : state) {
        const double cpuStart = ProcessCpuSeconds();
        const uint64_t frameStart = visualizer.FramesDrawn();
        const uint64_t startUs = clock.NowUs();
        const ThreadCpu workerStart = ThreadCpuOf("vantor-music");
        const ThreadCpu captureStart = ThreadCpuOf("vantor-audio");
        const ThreadCpu outputStart = ThreadCpuOf("vantor-output");
        for (uint64_t next = startUs; next < startUs + 10'000'000; next += 33'000) {
            visualizer.SampleFront(points, colours);
            clock.SleepUntilUs(next + 33'000);
        }
        const double wallSeconds = static_cast<double>(clock.NowUs() - startUs) / 1e6;
        const double processPercent = 100 * (ProcessCpuSeconds() - cpuStart) / wallSeconds;
        state.counters["cpu_share_percent"] = processPercent;
        const ThreadCpu worker = ThreadCpuOf("vantor-music") - workerStart;
        const ThreadCpu capture = ThreadCpuOf("vantor-audio") - captureStart;
        const ThreadCpu output = ThreadCpuOf("vantor-output") - outputStart;
        state.counters["output_percent"] = 100 * output.seconds / wallSeconds;
        state.counters["output_runs_per_s"] = static_cast<double>(output.runs) / wallSeconds;
        state.counters["other_percent"]
            = processPercent - 100 * (worker.seconds + capture.seconds + output.seconds) / wallSeconds;
        state.counters["worker_percent"] = 100 * worker.seconds / wallSeconds;
        state.counters["worker_runs_per_s"] = static_cast<double>(worker.runs) / wallSeconds;
        state.counters["capture_percent"] = 100 * capture.seconds / wallSeconds;
        state.counters["capture_runs_per_s"] = static_cast<double>(capture.runs) / wallSeconds;
        state.counters["frames_per_second"] = static_cast<double>(visualizer.FramesDrawn() - frameStart) / wallSeconds;
        state.counters["capturing"] = source.IsCapturing() ? 1 : 0;
    }
    pthread_setname_np(pthread_self(), programName);
    visualizer.Stop();
    player.join();
}
BENCHMARK(BM_PipelineCpuShare)->Args({ 9, 0 })->Args({ 17, 19 })->Iterations(1)->Unit(benchmark::kMillisecond);

// What the pipeline's wake-ups cost before any work: a thread that only sleeps on the
// worker's 15 ms absolute deadlines for ten seconds. The pipeline's share cannot fall
// below this figure times its wake-ups (frames, capture, output) over 66.7 per second.
void BM_WakeUpFloor(benchmark::State& state)
{
    Platform::MonotonicClock clock;
    for (auto _ : state) {
        std::thread sleeper([&] {
            pthread_setname_np(pthread_self(), "vantor-idle");
            const uint64_t startUs = clock.NowUs();
            for (uint64_t next = startUs + 15'000; next < startUs + 10'000'000; next += 15'000)
                clock.SleepUntilUs(next);
            const ThreadCpu used = ThreadCpuOf("vantor-idle");
            state.counters["sleeper_percent"] = 100 * used.seconds / 10;
            state.counters["sleeper_runs_per_s"] = static_cast<double>(used.runs) / 10;
        });
        sleeper.join();
    }
}
BENCHMARK(BM_WakeUpFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
