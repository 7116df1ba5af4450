#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Our own transform of 512 real values in the visualiser's packed form (the layout of
// PackedRealFft): the real input as 256 complex values through an iterative radix-2
// transform, then split into the real transform. Kept as the reference FFTW is measured
// against; FFTW measured faster at this size, so the visualiser uses FFTW.
class RadixTwoRealFft {
public:
    static constexpr size_t kSize = 512;

    RadixTwoRealFft();
    void Transform(std::span<float, kSize> values);

private:
    static constexpr size_t kHalf = kSize / 2;

    std::array<float, kHalf> m_re {};
    std::array<float, kHalf> m_im {};
    std::array<float, kHalf / 2> m_twiddleRe {}; // e^(-2πi k/256)
    std::array<float, kHalf / 2> m_twiddleIm {};
    std::array<float, kHalf + 1> m_splitRe {}; // e^(-2πi k/512)
    std::array<float, kHalf + 1> m_splitIm {};
    std::array<uint16_t, kHalf> m_bitReversed {};
};
