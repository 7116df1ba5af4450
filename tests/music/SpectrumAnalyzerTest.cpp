#include "platform/audio/SyntheticSource.h"
#include "platform/core/Clock.h"
#include "vantordriver/music/PackedRealFft.h"
#include "vantordriver/music/SpectrumAnalyzer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

TEST(PackedRealFft, MatchesADirectTransformOfRandomInput)
{
    constexpr size_t n = PackedRealFft::kSize;
    std::mt19937 random(19);
    std::uniform_real_distribution<float> value(-1, 1);
    PackedRealFft fft;
    for (int round = 0; round < 3; ++round) {
        std::array<float, n> x {};
        for (float& v : x)
            v = value(random);
        // X_k = (1/512) Σ x_j e^(+2πi jk/512), in double precision.
        std::array<double, n> expected {};
        for (size_t k = 0; k <= n / 2; ++k) {
            double re = 0, im = 0;
            for (size_t j = 0; j < n; ++j) {
                const double angle = 2 * std::numbers::pi * static_cast<double>(j * k % n) / n;
                re += x[j] * std::cos(angle);
                im += x[j] * std::sin(angle);
            }
            if (k == 0)
                expected[0] = re / n;
            else if (k == n / 2)
                expected[1] = re / n;
            else {
                expected[2 * k] = re / n;
                expected[2 * k + 1] = im / n;
            }
        }
        fft.Transform(x);
        for (size_t i = 0; i < n; ++i)
            ASSERT_NEAR(x[i], expected[i], 1e-5) << "element " << i;
    }
}

TEST(PackedRealFft, TransformsMadeOnSeveralThreadsAtOnceAgreeWithOneMadeAlone)
{
    // Each thread plans its own transform at the same moment, as the visualiser's worker
    // may while another one is planned; the planner must not see two at once.
    constexpr size_t n = PackedRealFft::kSize;
    std::array<float, n> input {};
    for (size_t i = 0; i < n; ++i)
        input[i] = std::sin(0.05f * static_cast<float>(i)) + 0.25f * std::cos(0.7f * static_cast<float>(i));
    std::array<float, n> expected = input;
    PackedRealFft().Transform(expected);
    constexpr int kThreads = 4;
    std::vector<std::array<float, n>> results(kThreads, input);
    {
        std::latch start(kThreads);
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                PackedRealFft fft;
                start.arrive_and_wait();
                fft.Prepare();
                fft.Transform(results[static_cast<size_t>(t)]);
            });
    }
    for (const auto& result : results)
        EXPECT_EQ(result, expected);
}

TEST(SpectrumAnalyzer, SilenceLetsTheLevelsFallByAFifthEachFrameDownToZero)
{
    SpectrumAnalyzer analyzer;
    std::ranges::fill(analyzer.Levels(), 0.9f);
    float expected = 0.9f;
    for (int frame = 0; frame < 10; ++frame) {
        analyzer.Decay();
        analyzer.Analyse();
        expected *= 0.8f;
        for (const float level : analyzer.Spectrum())
            ASSERT_NEAR(level, expected, 1e-6) << "frame " << frame;
    }
    for (int frame = 0; frame < 60; ++frame) {
        analyzer.Decay();
        analyzer.Analyse();
    }
    EXPECT_TRUE(std::ranges::all_of(analyzer.Spectrum(), [](float level) { return level == 0; }));
}

// One band is 48 kHz / 512 = 93.75 Hz wide: a block of four values is two stereo
// frames, and each block enters the history twice. The gain of 30 makes the tone as
// loud as one at a tenth of full scale at the default amplitude; louder ones fill many
// bands, as the log scale saturates. The in-place smoothing may move the top by a band.
TEST(SpectrumAnalyzer, AToneLandsInItsBand)
{
    const struct {
        double hertz;
        size_t band;
    } cases[] = { { 20 * 93.75, 20 }, { 45 * 93.75, 45 } };
    for (const auto& [hertz, band] : cases) {
        Platform::VirtualClock clock;
        Platform::ScopedClock scope(clock);
        auto tone = Platform::Audio::SyntheticSource::Tone(hertz);
        tone->Start();
        SpectrumAnalyzer analyzer;
        analyzer.SetGain(30);
        for (int frame = 0; frame < 10; ++frame) {
            clock.Advance(15'000);
            analyzer.Decay();
            tone->ReadPending(analyzer);
            analyzer.Analyse();
        }
        const auto spectrum = analyzer.Spectrum();
        const auto peak = static_cast<size_t>(std::ranges::max_element(spectrum) - spectrum.begin());
        EXPECT_NEAR(static_cast<double>(peak / 4), static_cast<double>(band), 1.0) << hertz << " Hz";
        EXPECT_GT(spectrum[peak], 0.4f) << hertz << " Hz";
        EXPECT_LT(spectrum[4 * (band - 12)], 0.25f * spectrum[peak]) << hertz << " Hz, below";
        EXPECT_LT(spectrum[4 * (band + 12)], 0.25f * spectrum[peak]) << hertz << " Hz, above";
    }
}

TEST(SpectrumAnalyzer, ValuesThatAreNoNumbersCountAsSilence)
{
    SpectrumAnalyzer analyzer;
    const float infinity = std::numeric_limits<float>::infinity();
    const std::vector<float> broken(2048, infinity);
    const std::vector<float> noNumbers(2048, std::numeric_limits<float>::quiet_NaN());
    analyzer.OnSamples(broken);
    analyzer.OnSamples(noNumbers);
    analyzer.Decay();
    analyzer.Analyse();
    EXPECT_TRUE(std::ranges::all_of(analyzer.Spectrum(), [](float level) { return level == 0; }));
}

TEST(SpectrumAnalyzer, ALongReadGivesTheSameSpectrumAsTheSameValuesInSmallPieces)
{
    // A read longer than the history lets the analyser pass over the blocks that would be
    // overwritten at once; the spectrum must be the same to the bit as when every block
    // comes on its own, whatever part of a block the read starts with.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> value(-0.5f, 0.5f);
    for (size_t lead : { 0u, 1u, 3u }) {
        for (size_t length : { 1440u, 1024u, 1028u, 1031u, 4000u }) {
            std::vector<float> values(lead + length);
            for (float& v : values)
                v = value(random);
            SpectrumAnalyzer whole;
            SpectrumAnalyzer pieces;
            for (SpectrumAnalyzer* analyzer : { &whole, &pieces }) {
                analyzer->OnSamples(std::span(values).first(lead));
                analyzer->Decay();
            }
            whole.OnSamples(std::span(values).subspan(lead));
            for (size_t at = lead; at < values.size(); at += 4)
                pieces.OnSamples(std::span(values).subspan(at, std::min<size_t>(4, values.size() - at)));
            whole.Analyse();
            pieces.Analyse();
            const auto a = whole.Spectrum();
            const auto b = pieces.Spectrum();
            EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << "lead " << lead << ", length " << length;
        }
    }
}
