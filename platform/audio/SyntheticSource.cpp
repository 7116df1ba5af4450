#include "platform/audio/SyntheticSource.h"

#include "platform/core/Clock.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

namespace Platform::Audio {
namespace {

// A read hands out at most this much: a reader that was away longer gets the most
// recent sound, as a capture whose buffer overflowed would.
constexpr uint64_t kMaxFramesPerRead = kCaptureRate;
constexpr size_t kBufferFrames = kCaptureRate / 10;
constexpr uint64_t kUsPerSecond = 1'000'000;

uint64_t FramesAt(uint64_t elapsedUs) { return elapsedUs * kCaptureRate / kUsPerSecond; }

} // namespace

std::unique_ptr<SyntheticSource> SyntheticSource::Tone(double hertz)
{
    char name[48];
    std::snprintf(name, sizeof name, "tone %g Hz", hertz);
    return std::unique_ptr<SyntheticSource>(new SyntheticSource(Kind::Tone, hertz, {}, name));
}

std::unique_ptr<SyntheticSource> SyntheticSource::Noise()
{
    return std::unique_ptr<SyntheticSource>(new SyntheticSource(Kind::Noise, 0, {}, "noise"));
}

std::unique_ptr<SyntheticSource> SyntheticSource::Silence()
{
    return std::unique_ptr<SyntheticSource>(new SyntheticSource(Kind::Silence, 0, {}, "silence"));
}

std::unique_ptr<SyntheticSource> SyntheticSource::Sound(std::vector<float> interleaved, std::string name)
{
    return std::unique_ptr<SyntheticSource>(new SyntheticSource(Kind::Sound, 0, std::move(interleaved), std::move(name)));
}

SyntheticSource::SyntheticSource(Kind kind, double hertz, std::vector<float> sound, std::string name)
    : m_kind(kind)
    , m_hertz(hertz)
    , m_sound(std::move(sound))
    , m_name(std::move(name))
    , m_buffer(kBufferFrames * kCaptureChannels)
{
}

void SyntheticSource::Start()
{
    std::lock_guard lock(m_mutex);
    if (m_started)
        return;
    m_started = true;
    m_anchorUs = CurrentClock().NowUs();
    m_pausedAtUs = m_anchorUs;
    m_framesHanded = 0;
}

void SyntheticSource::Stop()
{
    std::lock_guard lock(m_mutex);
    m_started = false;
}

void SyntheticSource::SetPaused(bool paused)
{
    std::lock_guard lock(m_mutex);
    if (paused == m_paused)
        return;
    m_paused = paused;
    // The sound goes on where it stopped, as a paused player's would.
    if (paused)
        m_pausedAtUs = CurrentClock().NowUs();
    else
        m_anchorUs += CurrentClock().NowUs() - m_pausedAtUs;
}

bool SyntheticSource::ReadPending(SampleSink& sink)
{
    std::lock_guard lock(m_mutex);
    if (!m_started || m_paused)
        return false;
    const uint64_t due = FramesAt(CurrentClock().NowUs() - m_anchorUs);
    if (due - m_framesHanded > kMaxFramesPerRead)
        m_framesHanded = due - kMaxFramesPerRead;
    while (m_framesHanded < due) {
        const size_t frames = static_cast<size_t>(std::min<uint64_t>(due - m_framesHanded, kBufferFrames));
        if (m_kind == Kind::Tone)
            FillTone(m_framesHanded, frames);
        else
            for (size_t i = 0; i < frames; ++i)
                for (int c = 0; c < kCaptureChannels; ++c)
                    m_buffer[i * kCaptureChannels + static_cast<size_t>(c)] = Value(m_framesHanded + i, c);
        sink.OnSamples(std::span<const float>(m_buffer).first(frames * kCaptureChannels));
        m_framesHanded += frames;
    }
    return true;
}

bool SyntheticSource::IsCapturing() const
{
    std::lock_guard lock(m_mutex);
    return m_started && !m_paused;
}

std::string SyntheticSource::Description() const { return m_name; }

double SyntheticSource::PhaseAt(uint64_t frame) const
{
    const double cycles = std::fmod(m_hertz * static_cast<double>(frame), double { kCaptureRate });
    return 2 * std::numbers::pi * cycles / kCaptureRate;
}

// The source stands in for the sound server, so its own cost should not weigh on what
// the visualiser is measured at: the sine is made by turning phasors instead of a sine
// per value. Two phasors a frame apart, held in one register, each turn by two frames'
// rotation per step. The phases are taken afresh from the frame number for each piece
// handed out, so the tone never drifts.
void SyntheticSource::FillTone(uint64_t first, size_t frames)
{
    using Pair = double __attribute__((vector_size(2 * sizeof(double))));
    using FloatPair = float __attribute__((vector_size(2 * sizeof(float))));
    using Frames = float __attribute__((vector_size(4 * sizeof(float))));
    const double step = PhaseAt(1), phase = PhaseAt(first);
    const double stepSin = std::sin(step), stepCos = std::cos(step);
    const double firstSin = std::sin(phase), firstCos = std::cos(phase);
    const double turnSin = 2 * stepSin * stepCos, turnCos = stepCos * stepCos - stepSin * stepSin;
    Pair sine = { firstSin, firstSin * stepCos + firstCos * stepSin };
    Pair cosine = { firstCos, firstCos * stepCos - firstSin * stepSin };
    static_assert(kCaptureChannels == 2);
    float* out = m_buffer.data();
    for (size_t i = 0; i + 1 < frames; i += 2, out += 4) {
        const FloatPair values = __builtin_convertvector(sine, FloatPair);
        // Both channels alike: left and right of one frame, then of the next.
        const Frames twoFrames = __builtin_shufflevector(values, values, 0, 0, 1, 1);
        std::memcpy(out, &twoFrames, sizeof twoFrames);
        const Pair turned = sine * turnCos + cosine * turnSin;
        cosine = cosine * turnCos - sine * turnSin;
        sine = turned;
    }
    if (frames % 2 != 0)
        out[0] = out[1] = static_cast<float>(sine[0]);
}

float SyntheticSource::Value(uint64_t frame, int channel)
{
    switch (m_kind) {
    case Kind::Noise: {
        if (channel > 0)
            return static_cast<float>(static_cast<int32_t>(m_noiseState)) / 2147483648.0f;
        m_noiseState ^= m_noiseState << 13;
        m_noiseState ^= m_noiseState >> 17;
        m_noiseState ^= m_noiseState << 5;
        return static_cast<float>(static_cast<int32_t>(m_noiseState)) / 2147483648.0f;
    }
    case Kind::Sound: {
        const uint64_t index = frame * kCaptureChannels + static_cast<uint64_t>(channel);
        return index < m_sound.size() ? m_sound[static_cast<size_t>(index)] : 0.0f;
    }
    case Kind::Tone: // filled a whole read at a time by FillTone
    case Kind::Silence:
        break;
    }
    return 0.0f;
}

} // namespace Platform::Audio
