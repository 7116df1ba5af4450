#include "vantordriver/music/PackedRealFft.h"

#include <fftw3.h>

#include <algorithm>
#include <mutex>

namespace {

constexpr size_t kHalf = PackedRealFft::kSize / 2;
constexpr float kScale = 1.0f / PackedRealFft::kSize;

// FFTW's planner is not thread-safe; only executing a plan is.
std::mutex& PlannerMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

PackedRealFft::PackedRealFft() = default;

void PackedRealFft::Prepare()
{
    if (m_input)
        return;
    std::lock_guard lock(PlannerMutex());
    m_input = fftwf_alloc_real(kSize);
    m_output = fftwf_alloc_complex(kHalf + 1);
    // Estimated, not measured: measuring times candidate plans for about 90 ms of CPU.
    // For one 512-value transform every 15 ms the estimated plan costs no measurable
    // share more.
    m_plan = fftwf_plan_dft_r2c_1d(static_cast<int>(kSize), m_input, m_output, FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
}

PackedRealFft::~PackedRealFft()
{
    if (!m_input)
        return;
    std::lock_guard lock(PlannerMutex());
    if (m_plan)
        fftwf_destroy_plan(m_plan);
    fftwf_free(m_output);
    fftwf_free(m_input);
}

void PackedRealFft::Transform(std::span<float, kSize> values)
{
    Prepare();
    std::copy(values.begin(), values.end(), m_input);
    fftwf_execute(m_plan);
    // FFTW's forward transform runs e^(-2πi jk/n); for real input the wanted e^(+…)
    // is its conjugate, so only the imaginary parts change sign.
    values[0] = m_output[0][0] * kScale;
    values[1] = m_output[kHalf][0] * kScale;
    for (size_t k = 1; k < kHalf; ++k) {
        values[2 * k] = m_output[k][0] * kScale;
        values[2 * k + 1] = -m_output[k][1] * kScale;
    }
}
