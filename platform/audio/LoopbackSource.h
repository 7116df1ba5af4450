#pragma once

#include "platform/core/Export.h"

#include <cstdint>
#include <span>
#include <string>

namespace Platform::Audio {

// Every source hands out what the computer plays in one format, whatever the device
// mixes: interleaved 32-bit floats, two channels at 48 kHz (the sound server converts).
inline constexpr int kCaptureRate = 48000;
inline constexpr int kCaptureChannels = 2;
// Sound reaches the reader in pieces of about this length. Every piece wakes the
// capturing thread, so a piece holds a few visualiser frames of sound rather than one.
inline constexpr uint32_t kCaptureFragmentMs = 60;

// Takes captured values as they are read, oldest first, possibly in several pieces.
class SampleSink {
public:
    virtual void OnSamples(std::span<const float> interleaved) = 0;

protected:
    ~SampleSink() = default;
};

// Loopback capture of the default output. A source captures on its own (a sound-server
// thread, or a generator); the reader collects what arrived since its last read. All
// calls are safe from any thread.
class VANTOR_EXPORT LoopbackSource {
public:
    virtual ~LoopbackSource() = default;

    // Begins capturing; a source that depends on a sound server keeps trying to reach
    // it in the background, so Start never fails.
    virtual void Start() = 0;
    // Ends capturing and releases the server connection; Start may follow again.
    virtual void Stop() = 0;
    // While paused nothing is captured and the server keeps no stream running for us.
    virtual void SetPaused(bool paused) = 0;
    // Hands everything captured since the last call to sink. False, with nothing
    // handed, while capture is off (no server, no output, stopped or paused).
    virtual bool ReadPending(SampleSink& sink) = 0;
    virtual bool IsCapturing() const = 0;
    // What is recorded ("vantor_a.monitor", "tone 440 Hz"), or why nothing is.
    virtual std::string Description() const = 0;
};

} // namespace Platform::Audio
