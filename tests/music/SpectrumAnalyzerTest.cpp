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
#include <string>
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
    // overwritten at once, and takes whole blocks several at a time; the spectrum must be
    // the same to the bit as when every block comes on its own, whatever part of a block
    // the read starts with.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> value(-0.5f, 0.5f);
    for (size_t lead : { 0u, 1u, 3u }) {
        for (size_t length : { 1440u, 1024u, 1028u, 1031u, 4000u }) {
            std::vector<float> values(lead + length);
            for (float& v : values)
                v = value(random);
            // Near the end, where the history keeps them: an infinity and a value that is
            // no number count as 0 in either way of reading.
            values[values.size() - 301] = std::numeric_limits<float>::infinity();
            values[values.size() - 90] = std::numeric_limits<float>::quiet_NaN();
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

namespace {

// The analysis of one frame with each step written out as plainly as it is stated, in
// double precision where the analyser may round differently: the levels it starts from
// and the history (oldest first, one sample per block of four values) are its state.
struct PlainAnalysis {
    std::array<float, 256> levels {};
    std::vector<double> history = std::vector<double>(256, 0.0);
    double gain = 300;

    void Push(std::span<const float> values)
    {
        for (size_t i = 0; i + 4 <= values.size(); i += 4) {
            history.erase(history.begin());
            history.push_back((values[i] + values[i + 1] + values[i + 2] + values[i + 3]) * 0.25 * 2 * gain);
        }
    }

    void Frame(std::span<const float> values)
    {
        for (float& level : levels)
            level = level * 0.8f < SpectrumAnalyzer::kSilentLevel ? 0.0f : level * 0.8f;
        Push(values);
        std::array<double, 512> x {};
        for (size_t j = 0; j < 512; ++j)
            x[j] = history[j / 2] * (j < 256 ? 0.5 * (1 - std::cos(2 * std::numbers::pi * static_cast<double>(j) / 256)) : 1);
        static const auto turns = [] {
            std::array<std::pair<double, double>, 512> t {};
            for (size_t i = 0; i < t.size(); ++i)
                t[i] = { std::cos(2 * std::numbers::pi * static_cast<double>(i) / 512),
                    std::sin(2 * std::numbers::pi * static_cast<double>(i) / 512) };
            return t;
        }();
        std::array<double, 512> e {};
        for (size_t k = 1; k < 256; ++k) {
            for (size_t j = 0; j < 512; ++j) {
                e[2 * k] += x[j] * turns[j * k % 512].first / 512;
                e[2 * k + 1] += x[j] * turns[j * k % 512].second / 512;
            }
        }
        for (size_t j = 0; j < 512; ++j)
            e[1] += x[j] * (j % 2 == 0 ? 1 : -1) / 512;
        e[0] = e[2];
        for (size_t n = 0; n < 256; ++n)
            e[n] *= 0.04 + 0.5 * static_cast<double>(n) / 256;
        for (size_t k = 0; k < 64; ++k) {
            const double m = std::sqrt(e[2 * k] * e[2 * k] + e[2 * k + 1] * e[2 * k + 1]);
            const double v = std::min(1.0, 0.5 * std::log10(1.1 * m) + 0.9 * m);
            float& level = levels[4 * k];
            if (v > level)
                level = static_cast<float>(v);
            if (level < 0)
                level = 0;
            levels[4 * k + 1] = levels[4 * k + 2] = levels[4 * k + 3] = level;
        }
        const auto mean = [&](size_t from, size_t to) {
            double sum = 0;
            for (size_t j = from; j <= to; ++j)
                sum += levels[j];
            return static_cast<float>(sum / static_cast<double>(to - from + 1));
        };
        for (size_t i = 0; i < 8; ++i) {
            levels[i] = mean(0, 8 + i);
            levels[255 - i] = mean(247 - i, 255);
        }
        for (size_t c = 8; c <= 247; ++c)
            levels[c] = mean(c - 8, c + 8);
    }
};

} // namespace

TEST(SpectrumAnalyzer, FramesFollowTheStepsAsStated)
{
    // Sound at several loudnesses (bars at the top, in the middle, falling; bands at
    // both ends of the log scale), handed over in pieces that split blocks, and a gain
    // change on the way; then frames that start from levels swept in small steps, so
    // that band values land just above and below the levels they are weighed against.
    std::mt19937 random(11);
    std::uniform_int_distribution<size_t> pieceLength(1, 1500);
    SpectrumAnalyzer analyzer;
    PlainAnalysis plain;
    const auto frame = [&](float loudness, const std::string& what) {
        std::uniform_real_distribution<float> value(-loudness, loudness);
        std::vector<float> values(1440);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = value(random) + loudness * std::sin(0.2f * static_cast<float>(i));
        analyzer.Decay();
        for (size_t at = 0; at < values.size();) {
            const size_t length = std::min(pieceLength(random), values.size() - at);
            analyzer.OnSamples(std::span(values).subspan(at, length));
            at += length;
        }
        analyzer.Analyse();
        plain.Frame(values);
        const auto spectrum = analyzer.Spectrum();
        for (size_t i = 0; i < spectrum.size(); ++i)
            ASSERT_NEAR(spectrum[i], plain.levels[i], 2e-5) << what << ", column " << i;
        std::ranges::copy(spectrum, plain.levels.begin()); // rounding stays out of later frames
    };
    const struct {
        float loudness;
        float gain;
    } phases[] = { { 0.3f, 300 }, { 0.1f, 300 }, { 0.03f, 300 }, { 0.01f, 300 }, { 0.002f, 300 }, { 0.0005f, 300 },
        { 0.05f, 800 }, { 0, 300 } };
    for (const auto& [loudness, gain] : phases) {
        analyzer.SetGain(gain);
        plain.gain = gain;
        for (int i = 0; i < 6; ++i)
            ASSERT_NO_FATAL_FAILURE(frame(loudness, "loudness " + std::to_string(loudness) + ", frame " + std::to_string(i)));
    }
    for (int step = 0; step <= 100; ++step) {
        const float level = 0.01f * static_cast<float>(step);
        std::ranges::fill(analyzer.Levels(), level);
        std::ranges::fill(plain.levels, level);
        ASSERT_NO_FATAL_FAILURE(frame(0.01f, "from level " + std::to_string(level)));
    }
}
