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
class PackedRealFft {
public:
    static constexpr size_t kSize = 512;

    PackedRealFft();
    ~PackedRealFft();
    PackedRealFft(const PackedRealFft&) = delete;
    PackedRealFft& operator=(const PackedRealFft&) = delete;

    // Makes the plan unless it is made; whoever transforms next may be another thread,
    // as long as it is started after this returns.
    void Prepare();
    void Transform(std::span<float, kSize> values);

private:
    float* m_input = nullptr;
    float (*m_output)[2] = nullptr; // X_0 … X_256 as (real, imaginary)
    fftwf_plan_s* m_plan = nullptr;
};
