#pragma once

#include "platform/audio/LoopbackSource.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform::Audio {

// A stand-in for the sound server that "plays" a signal in real time on the process
// clock: whatever time passed since the last read is handed out as 48 kHz stereo, so
// tests on a virtual clock and benchmarks see exactly the sound a capture would give.
class VANTOR_EXPORT SyntheticSource final : public LoopbackSource {
public:
    // A full-scale sine on both channels.
    static std::unique_ptr<SyntheticSource> Tone(double hertz);
    // Full-scale white noise, the same sequence every run.
    static std::unique_ptr<SyntheticSource> Noise();
    static std::unique_ptr<SyntheticSource> Silence();
    // Interleaved stereo at 48 kHz, played once and followed by silence.
    static std::unique_ptr<SyntheticSource> Sound(std::vector<float> interleaved, std::string name);

    void Start() override;
    void Stop() override;
    void SetPaused(bool paused) override;
    bool ReadPending(SampleSink& sink) override;
    bool IsCapturing() const override;
    std::string Description() const override;

private:
    enum class Kind { Tone, Noise, Silence, Sound };
    SyntheticSource(Kind kind, double hertz, std::vector<float> sound, std::string name);
    float Value(uint64_t frame, int channel);
    // Radians of the tone at a frame.
    double PhaseAt(uint64_t frame) const;
    // The tone for frames from first on into the buffer, both channels alike.
    void FillTone(uint64_t first, size_t frames);

    const Kind m_kind;
    const double m_hertz;
    const std::vector<float> m_sound;
    const std::string m_name;
    mutable std::mutex m_mutex;
    std::vector<float> m_buffer; // one read's worth at most, allocated once
    bool m_started = false;
    bool m_paused = false;
    uint64_t m_anchorUs = 0; // when frame 0 played
    uint64_t m_pausedAtUs = 0;
    uint64_t m_framesHanded = 0;
    uint32_t m_noiseState = 0x9E3779B9u;
};

} // namespace Platform::Audio
