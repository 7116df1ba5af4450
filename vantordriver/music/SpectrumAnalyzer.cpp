#include "vantordriver/music/SpectrumAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr size_t kWindowed = SpectrumAnalyzer::kHistory / 2;
constexpr size_t kLevelsPerBand = SpectrumAnalyzer::kLevels / SpectrumAnalyzer::kBands;
// The tilt weighs the first 256 elements of the transform, but the bands read only
// their first two per band.
constexpr size_t kTilted = 2 * SpectrumAnalyzer::kBands;
constexpr float kLog10Of2 = 0.30102999566398120f;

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

// A band's value, 0.5 × log10(1.1 m) + 0.9 m at most 1, as far as it can raise the
// level, which stays at least 0: a value below 0 or below the level comes out as 0.
// Where the answer is plain without it, the logarithm is left out: it is most of what a
// band costs, and with music most bands are quiet. The shortcuts give the same floats as
// the whole formula, as the logarithm is monotonic and exact at 1. It is taken to base 2
// and scaled, as log2f costs a third of log10f and rounds within a float step.
float BandValue(float magnitude, float level)
{
    const float scaled = 1.1f * magnitude;
    const float linear = 0.9f * magnitude;
    // log10 below -1: the value is below 0.9 × 0.1 / 1.1 - 0.5, under 0.
    if (scaled < 0.1f)
        return 0;
    // log10 at most 0: the value is at most the linear part.
    if (scaled <= 1.0f && linear <= level)
        return 0;
    // log10 at least 0: the value is at least the linear part.
    if (scaled >= 1.0f && linear >= 1.0f)
        return 1;
    return std::min(1.0f, 0.5f * (std::log2(scaled) * kLog10Of2) + linear);
}

// The sum of four values, those that are no numbers taken as 0.
[[gnu::noinline, gnu::cold]] float FiniteSum(float a, float b, float c, float d)
{
    const auto finite = [](float value) { return std::isfinite(value) ? value : 0.0f; };
    return finite(a) + finite(b) + finite(c) + finite(d);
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

float SpectrumAnalyzer::BlockSample(float a, float b, float c, float d) const
{
    // The values come from outside; one infinity would fill every band until it left
    // the history, so values that are no numbers count as 0. A sum of four is a number
    // only when all four are, so the values are looked at one by one only then.
    float sum = a + b + c + d;
    if (!std::isfinite(sum)) [[unlikely]]
        sum = FiniteSum(a, b, c, d);
    return sum * 0.25f * 2.0f * m_gain;
}

void SpectrumAnalyzer::OnSamples(std::span<const float> values)
{
    size_t i = 0;
    for (; i < values.size() && m_blockFill != 0; ++i)
        AddToBlock(values[i]);
    // A frame's read holds more whole blocks than the history keeps: the first ones would
    // be overwritten by the last before anyone looks at them, so they are not read at all.
    // The history is read oldest first from its next slot, so the last samples make the
    // same history wherever they start.
    const size_t wholeBlocks = (values.size() - i) / m_block.size();
    if (wholeBlocks > m_history.size())
        i += (wholeBlocks - m_history.size()) * m_block.size();
    // Whole blocks straight from the values, without the copy into the block; four at a
    // time where they land on four history slots in a row.
    constexpr size_t kFourBlocks = 4 * 4;
    static_assert(std::tuple_size_v<decltype(m_history)> % 4 == 0);
    while (i + m_block.size() <= values.size()) {
        if (m_historyNext % 4 == 0 && i + kFourBlocks <= values.size()) {
            PushFourBlocks(values.data() + i);
            i += kFourBlocks;
        } else {
            PushSample(BlockSample(values[i], values[i + 1], values[i + 2], values[i + 3]));
            i += m_block.size();
        }
    }
    for (; i < values.size(); ++i)
        AddToBlock(values[i]);
}

void SpectrumAnalyzer::AddToBlock(float value)
{
    m_block[m_blockFill++] = value;
    if (m_blockFill == m_block.size()) {
        PushSample(BlockSample(m_block[0], m_block[1], m_block[2], m_block[3]));
        m_blockFill = 0;
    }
}

// The same as four BlockSample and PushSample in a row, the four sums side by side.
void SpectrumAnalyzer::PushFourBlocks(const float* values)
{
    using Four = float __attribute__((vector_size(4 * sizeof(float))));
    Four block0, block1, block2, block3;
    std::memcpy(&block0, values, sizeof block0);
    std::memcpy(&block1, values + 4, sizeof block1);
    std::memcpy(&block2, values + 8, sizeof block2);
    std::memcpy(&block3, values + 12, sizeof block3);
    // Turned so that lane b holds block b's first, second, third and fourth value.
    const Four low01 = __builtin_shufflevector(block0, block1, 0, 4, 1, 5);
    const Four high01 = __builtin_shufflevector(block0, block1, 2, 6, 3, 7);
    const Four low23 = __builtin_shufflevector(block2, block3, 0, 4, 1, 5);
    const Four high23 = __builtin_shufflevector(block2, block3, 2, 6, 3, 7);
    const Four first = __builtin_shufflevector(low01, low23, 0, 1, 4, 5);
    const Four second = __builtin_shufflevector(low01, low23, 2, 3, 6, 7);
    const Four third = __builtin_shufflevector(high01, high23, 0, 1, 4, 5);
    const Four fourth = __builtin_shufflevector(high01, high23, 2, 3, 6, 7);
    const Four sums = first + second + third + fourth;
    // x - x is 0 for a number and no number for an infinity or no number, and a sum with
    // no number in it is no number.
    const Four zeros = sums - sums;
    const float zero = (zeros[0] + zeros[1]) + (zeros[2] + zeros[3]);
    if (zero != 0) [[unlikely]] {
        for (size_t b = 0; b < 4; ++b)
            PushSample(BlockSample(values[4 * b], values[4 * b + 1], values[4 * b + 2], values[4 * b + 3]));
        return;
    }
    const Four samples = sums * 0.25f * 2.0f * m_gain;
    std::memcpy(&m_history[m_historyNext], &samples, sizeof samples);
    m_historyNext = (m_historyNext + 4) % m_history.size();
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
    // The history, oldest first, each sample as an equal pair, straight into the
    // transform's input; the older half weighted by the window.
    const std::span<float, kHistory> input = m_fft.Input();
    float* pair = input.data();
    const auto putPairs = [&pair](std::span<const float> samples) {
        for (const float sample : samples) {
            pair[0] = sample;
            pair[1] = sample;
            pair += 2;
        }
    };
    putPairs(std::span(m_history).subspan(m_historyNext));
    putPairs(std::span(m_history).first(m_historyNext));
    const auto& window = HannWindow();
    for (size_t n = 0; n < kWindowed; ++n)
        input[n] *= window[n];

    m_fft.TransformInput();

    // Band 0 is made of the real part of X_1 and X_256: X_0 (the offset of the signal)
    // takes no part. Band k from 1 on is X_k.
    const auto& tilt = Tilt();
    for (size_t k = 0; k < kBands; ++k) {
        const float re = (k == 0 ? m_fft.Real(1) : m_fft.Real(k)) * tilt[2 * k];
        const float im = (k == 0 ? m_fft.Real(PackedRealFft::kHalf) : m_fft.Imaginary(k)) * tilt[2 * k + 1];
        float& level = m_levels[kLevelsPerBand * k];
        level = std::max({ level, BandValue(std::sqrt(re * re + im * im), level), 0.0f });
        std::fill_n(&level + 1, kLevelsPerBand - 1, level);
    }

    Smooth();
}

// In place, so each mean already sees the smoothed values to its left. Each mean comes
// from a running sum of the values under it as the array holds them: a step takes out
// the value that leaves and the level it replaced, and adds the smoothed level and the
// value that enters. The sums run in double, exact to far below a float's rounding over
// the whole row, and each mean is rounded to float once.
void SpectrumAnalyzer::Smooth()
{
    constexpr size_t w = kSmoothing;
    constexpr size_t last = kLevels - 1;
    // The ends: the first and last w levels are means of w + i + 1 values, i = 0 … w - 1.
    double left = 0;
    double right = 0;
    for (size_t j = 0; j <= w; ++j) {
        left += m_levels[j];
        right += m_levels[last - j];
    }
    for (size_t i = 0; i < w; ++i) {
        const double count = static_cast<double>(w + i + 1);
        const float leftMean = static_cast<float>(left / count);
        const float rightMean = static_cast<float>(right / count);
        left += (double { m_levels[w + i + 1] } - m_levels[i]) + leftMean;
        right += (double { m_levels[last - w - i - 1] } - m_levels[last - i]) + rightMean;
        m_levels[i] = leftMean;
        m_levels[last - i] = rightMean;
    }
    // The middle: means of 2w + 1 values. The sum of the first window is the left end's
    // last one, which already takes in the w smoothed levels and the w + 1 to come.
    constexpr double kPerValue = 1.0 / (2 * w + 1);
    double sum = left;
    for (size_t c = w; c <= last - w; ++c) {
        const float smoothed = static_cast<float>(sum * kPerValue);
        if (c < last - w)
            sum += (double { m_levels[c + w + 1] } - m_levels[c - w] - m_levels[c]) + smoothed;
        m_levels[c] = smoothed;
    }
}
