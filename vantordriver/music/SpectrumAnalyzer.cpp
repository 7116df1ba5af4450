#include "vantordriver/music/SpectrumAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr size_t kWindowed = SpectrumAnalyzer::kHistory / 2;
constexpr size_t kTilted = SpectrumAnalyzer::kLevels;
constexpr size_t kLevelsPerBand = SpectrumAnalyzer::kLevels / SpectrumAnalyzer::kBands;

// Hann window over the first 256 of the 512 values.
const std::array<float, kWindowed>& HannWindow()
{
    static const auto window = [] {
        std::array<float, kWindowed> w {};
        for (size_t n = 0; n < kWindowed; ++n)
            w[n] = static_cast<float>(0.5 * (1 - std::cos(2 * std::numbers::pi * static_cast<double>(n) / kWindowed)));
        return w;
    }();
    return window;
}

// Higher frequencies carry less energy in music; the tilt lifts them.
const std::array<float, kTilted>& Tilt()
{
    static const auto tilt = [] {
        std::array<float, kTilted> t {};
        for (size_t n = 0; n < kTilted; ++n)
            t[n] = 0.04f + 0.5f * static_cast<float>(n) / 256.0f;
        return t;
    }();
    return tilt;
}

} // namespace

SpectrumAnalyzer::SpectrumAnalyzer()
{
    HannWindow();
    Tilt();
}

void SpectrumAnalyzer::Decay()
{
    for (float& level : m_levels)
        level = level * kDecay < kSilentLevel ? 0.0f : level * kDecay;
}

void SpectrumAnalyzer::OnSamples(std::span<const float> values)
{
    // The values come from outside; one infinity would fill every band until it left
    // the history.
    const auto finite = [](float value) { return std::isfinite(value) ? value : 0.0f; };
    size_t i = 0;
    for (; i < values.size() && m_blockFill != 0; ++i)
        AddToBlock(finite(values[i]));
    // A frame's read holds more whole blocks than the history keeps: the first ones would
    // be overwritten by the last before anyone looks at them, so they are not read at all.
    // The history is read oldest first from its next slot, so the last samples make the
    // same history wherever they start.
    const size_t wholeBlocks = (values.size() - i) / m_block.size();
    if (wholeBlocks > m_history.size())
        i += (wholeBlocks - m_history.size()) * m_block.size();
    // Whole blocks straight from the values, without the copy into the block.
    for (; i + m_block.size() <= values.size(); i += m_block.size())
        PushSample(BlockSample(finite(values[i]), finite(values[i + 1]), finite(values[i + 2]), finite(values[i + 3])));
    for (; i < values.size(); ++i)
        AddToBlock(finite(values[i]));
}

void SpectrumAnalyzer::AddToBlock(float value)
{
    m_block[m_blockFill++] = value;
    if (m_blockFill == m_block.size()) {
        PushSample(BlockSample(m_block[0], m_block[1], m_block[2], m_block[3]));
        m_blockFill = 0;
    }
}

float SpectrumAnalyzer::BlockSample(float a, float b, float c, float d) const
{
    return (a + b + c + d) * 0.25f * 2.0f * m_gain;
}

void SpectrumAnalyzer::PushSample(float sample)
{
    m_history[m_historyNext] = sample;
    m_historyNext = (m_historyNext + 1) % m_history.size();
}

void SpectrumAnalyzer::ForgetHistory()
{
    m_history.fill(0);
    m_blockFill = 0;
}

void SpectrumAnalyzer::Analyse()
{
    // The history, oldest first, each sample as an equal pair.
    for (size_t j = 0; j < m_history.size(); ++j) {
        const float sample = m_history[(m_historyNext + j) % m_history.size()];
        m_work[2 * j] = sample;
        m_work[2 * j + 1] = sample;
    }
    const auto& window = HannWindow();
    for (size_t n = 0; n < kWindowed; ++n)
        m_work[n] *= window[n];

    m_fft.Transform(m_work);
    // X_0 (the offset of the signal) takes no part: band 0 is made of the real part of
    // X_1 and X_256.
    m_work[0] = m_work[2];

    const auto& tilt = Tilt();
    for (size_t n = 0; n < kTilted; ++n)
        m_work[n] *= tilt[n];

    for (size_t k = 0; k < kBands; ++k) {
        const float re = m_work[2 * k];
        const float im = m_work[2 * k + 1];
        const float magnitude = std::sqrt(re * re + im * im);
        const float value = std::min(1.0f, 0.5f * std::log10(1.1f * magnitude) + 0.9f * magnitude);
        float& level = m_levels[kLevelsPerBand * k];
        if (value > level)
            level = value;
        if (level < 0)
            level = 0;
        std::fill_n(&level + 1, kLevelsPerBand - 1, level);
    }

    Smooth();
    m_spectrum = m_levels;
}

// In place, so each mean already sees the smoothed values to its left.
void SpectrumAnalyzer::Smooth()
{
    constexpr size_t w = kSmoothing;
    constexpr size_t last = kLevels - 1;
    for (size_t i = 0; i < w; ++i) {
        const size_t count = w + i + 1;
        float left = 0;
        float right = 0;
        for (size_t j = 0; j < count; ++j) {
            left += m_levels[j];
            right += m_levels[last - j];
        }
        m_levels[i] = left / static_cast<float>(count);
        m_levels[last - i] = right / static_cast<float>(count);
    }
    // The smoothed values to the left stay in registers: read back from the array just
    // after being written, they would wait for the store at every step. Same sums in the
    // same order, so the same values to the last bit.
    std::array<float, w> left {}; // left[j - 1] is the smoothed level j columns back
    std::copy_n(m_levels.rbegin() + static_cast<ptrdiff_t>(last - w + 1), w, left.begin());
    for (size_t c = w; c <= last - w; ++c) {
        float sum = m_levels[c];
#pragma GCC unroll 8
        for (size_t j = 1; j <= w; ++j)
            sum += left[j - 1] + m_levels[c + j];
        const float smoothed = sum / static_cast<float>(2 * w + 1);
#pragma GCC unroll 8
        for (size_t j = w - 1; j > 0; --j)
            left[j] = left[j - 1];
        left[0] = smoothed;
        m_levels[c] = smoothed;
    }
}
