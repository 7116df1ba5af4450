#include "vantordriver/music/PackedRealFft.h"

#include <fftw3.h>

#include <algorithm>
#include <mutex>

namespace {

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

std::span<float, PackedRealFft::kSize> PackedRealFft::Input()
{
    Prepare();
    return std::span<float, kSize>(m_input, kSize);
}

void PackedRealFft::TransformInput()
{
    Prepare();
    fftwf_execute(m_plan);
}

void PackedRealFft::Transform(std::span<float, kSize> values)
{
    std::ranges::copy(values, Input().begin());
    TransformInput();
    values[0] = Real(0);
    values[1] = Real(kHalf);
    for (size_t k = 1; k < kHalf; ++k) {
        values[2 * k] = Real(k);
        values[2 * k + 1] = Imaginary(k);
    }
}
