/*
 * Computes the 512-point real transform. The input is packed as 256 complex values, run through
 * in-place radix-2 butterflies and split into the real spectrum, which overwrites the input scaled
 * by 1/512. The constructor must build the twiddle, split and bit-reversal tables before any
 * Transform call.
 */
#include "bench/music/RadixTwoRealFft.h"

#include <cmath>
#include <numbers>

RadixTwoRealFft::RadixTwoRealFft()
{
    // Only 128 twiddles are needed: j < span and stride = 256/(2·span), so j·stride stays below
    // 128; with span 128, j = 127 reads index 127.
    for (size_t k = 0; k < kHalf / 2; ++k) {
        const double angle = -2 * std::numbers::pi * static_cast<double>(k) / kHalf;
        m_twiddleRe[k] = static_cast<float>(std::cos(angle));
        m_twiddleIm[k] = static_cast<float>(std::sin(angle));
    }
    // This holds 257 split factors, k = 0..256, though Transform reads only k = 1..255.
    for (size_t k = 0; k <= kHalf; ++k) {
        const double angle = -2 * std::numbers::pi * static_cast<double>(k) / kSize;
        m_splitRe[k] = static_cast<float>(std::cos(angle));
        m_splitIm[k] = static_cast<float>(std::sin(angle));
    }
    for (size_t i = 0; i < kHalf; ++i) {
        size_t reversed = 0;
        // This mirrors the 8 index bits of a 256-point index, so i = 1 maps to 128 and i = 3 to
        // 192.
        for (size_t bit = 1, mirror = kHalf / 2; bit < kHalf; bit <<= 1, mirror >>= 1)
            reversed |= (i & bit) ? mirror : 0;
        m_bitReversed[i] = static_cast<uint16_t>(reversed);
    }
}

void RadixTwoRealFft::Transform(std::span<float, kSize> values)
{
    // Even values as the real parts, odd values as the imaginary parts, in bit-reversed
    // order for the in-place butterflies.
    for (size_t i = 0; i < kHalf; ++i) {
        m_re[m_bitReversed[i]] = values[2 * i];
        m_im[m_bitReversed[i]] = values[2 * i + 1];
    }
    for (size_t span = 1; span < kHalf; span <<= 1) {
        // The step through the twiddle table halves as the spans grow: span 1 uses stride 128, and
        // span 128 uses stride 1.
        const size_t stride = kHalf / (2 * span);
        for (size_t start = 0; start < kHalf; start += 2 * span)
            for (size_t j = 0; j < span; ++j) {
                const float wr = m_twiddleRe[j * stride];
                const float wi = m_twiddleIm[j * stride];
                const size_t a = start + j;
                const size_t b = a + span;
                const float tr = m_re[b] * wr - m_im[b] * wi;
                const float ti = m_re[b] * wi + m_im[b] * wr;
                m_re[b] = m_re[a] - tr;
                m_im[b] = m_im[a] - ti;
                m_re[a] += tr;
                m_im[a] += ti;
            }
    }
    // X_k = (Z_k + conj Z_(256-k)) / 2 - i e^(-2πik/512) (Z_k - conj Z_(256-k)) / 2; the
    // wanted transform runs e^(+…), the conjugate, and is scaled by 1/512.
    constexpr float scale = 1.0f / kSize;
    // DC and Nyquist both come from Z_0. Re + Im sums all 512 inputs, and Re − Im is their
    // alternating sum, so both are purely real and share the first pair.
    values[0] = (m_re[0] + m_im[0]) * scale;
    values[1] = (m_re[0] - m_im[0]) * scale;
    for (size_t k = 1; k < kHalf; ++k) {
        // m runs 255..1, so Z_(256−k) never wraps to index 256.
        const size_t m = kHalf - k;
        const float evenRe = 0.5f * (m_re[k] + m_re[m]);
        const float evenIm = 0.5f * (m_im[k] - m_im[m]);
        const float oddRe = 0.5f * (m_im[k] + m_im[m]);
        const float oddIm = -0.5f * (m_re[k] - m_re[m]);
        const float re = evenRe + m_splitRe[k] * oddRe - m_splitIm[k] * oddIm;
        const float im = evenIm + m_splitRe[k] * oddIm + m_splitIm[k] * oddRe;
        values[2 * k] = re * scale;
        values[2 * k + 1] = -im * scale;
    }
}
