#pragma once

#include "platform/audio/LoopbackSource.h"
#include "vantordriver/music/PackedRealFft.h"

#include <array>
#include <span>

// The analysis of one visualiser frame: levels that decay, captured values averaged in
// blocks of four into a history of 256 samples (kept as 512 values, each sample twice),
// a Hann window over the older half, the packed transform, a tilt towards the high
// bands, 64 bands on a mix of log and linear scales, and a moving-average smoothing.
// All arrays live in the object; a frame allocates nothing.
class SpectrumAnalyzer final : public Platform::Audio::SampleSink {
public:
    static constexpr size_t kLevels = 256;
    static constexpr size_t kHistory = 512;
    static constexpr size_t kBands = 64;
    static constexpr size_t kSmoothing = 8; // half-width of the moving average
    static constexpr float kDecay = 80.0f / 100.0f;
    // Levels below this are silence. Decay alone would leave them at the smallest
    // subnormal float for ever, which also makes every later frame many times slower.
    static constexpr float kSilentLevel = 1e-6f;

    SpectrumAnalyzer();

    // Captured values are multiplied by this: the Amplitude setting as stored, 100 per
    // step of its slider.
    void SetGain(float gain) { m_gain = gain; }

    // Makes the transform's plan now rather than in the first frame that needs it.
    void Prepare() { m_fft.Prepare(); }

    // Step one of a frame: every level falls by a fifth, down to 0.
    void Decay();
    // Step two: the values read from the capture, in blocks of four. A block may span
    // two reads; the rest of one read waits for the next.
    void OnSamples(std::span<const float> values) override;
    // Silence in the history, for when nothing is captured any more: the bars fall
    // instead of showing the last sound for ever.
    void ForgetHistory();
    // The remaining steps: window, transform, tilt, bands, smoothing, output.
    void Analyse();

    // The smoothed levels of the last frame, one per picture column (0 to 1), until the
    // next frame's Decay: they are the levels it starts from.
    std::span<const float, kLevels> Spectrum() const { return m_levels; }
    // For tests: the levels as the next frame starts from them.
    std::span<float, kLevels> Levels() { return m_levels; }

private:
    void AddToBlock(float value);
    // The history's sample for a block of four values.
    float BlockSample(float a, float b, float c, float d) const;
    void PushSample(float sample);
    // Four whole blocks of four values each.
    void PushFourBlocks(const float* values);
    void Smooth();

    float m_gain = 300.0f;
    std::array<float, kLevels> m_levels {};
    // The 256 most recent samples; m_historyNext is the oldest, overwritten next.
    std::array<float, kHistory / 2> m_history {};
    size_t m_historyNext = 0;
    std::array<float, 4> m_block {};
    size_t m_blockFill = 0;
    PackedRealFft m_fft;
};
