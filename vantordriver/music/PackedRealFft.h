#pragma once

#include <cstddef>
#include <span>

struct fftwf_plan_s;

// The visualiser's transform of 512 real values, in place and packed: element 0 holds
// X_0, element 1 X_256 (both real), elements 2k and 2k + 1 the real and imaginary parts
// of X_k = (1/512) Σ x_j e^(+2πi jk/512) for k = 1 … 255. Computed by FFTW in single
// precision with a plan made once, when first wanted: making it costs a few milliseconds
// that a program starting up would rather spend later. Once made, a transform allocates
// nothing.
//
// A caller that needs only some of the output writes the values into Input, runs
// TransformInput and reads the coefficients it wants with Real and Imaginary: the
// values are neither copied in nor unpacked.
class PackedRealFft {
public:
    static constexpr size_t kSize = 512;
    static constexpr size_t kHalf = kSize / 2;

    PackedRealFft();
    ~PackedRealFft();
    PackedRealFft(const PackedRealFft&) = delete;
    PackedRealFft& operator=(const PackedRealFft&) = delete;

    // Makes the plan unless it is made; whoever transforms next may be another thread,
    // as long as it is started after this returns.
    void Prepare();
    void Transform(std::span<float, kSize> values);

    // The values the next TransformInput transforms; it may overwrite them.
    std::span<float, kSize> Input();
    void TransformInput();
    // Of the last TransformInput: the real part of X_k for k = 0 … 256, and the
    // imaginary part for k = 1 … 255, scaled by 1/512.
    float Real(size_t k) const { return m_output[k][0] * kScale; }
    // FFTW's forward transform runs e^(-2πi jk/n); for real input the wanted e^(+…) is
    // its conjugate, so only the imaginary parts change sign.
    float Imaginary(size_t k) const { return -m_output[k][1] * kScale; }

private:
    static constexpr float kScale = 1.0f / kSize;

    float* m_input = nullptr;
    float (*m_output)[2] = nullptr; // X_0 … X_256 as (real, imaginary)
    fftwf_plan_s* m_plan = nullptr;
};
