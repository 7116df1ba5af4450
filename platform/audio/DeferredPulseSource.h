#pragma once

#include "platform/audio/LoopbackSource.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Platform::Audio {

// The sound server's source as every program opens it. The back end, with libpulse and
// the dozen libraries that come with it, is loaded when capture first starts rather
// than with the program: the configurator starts capture only once its window shows.
// Until then, and when the back end cannot be loaded, nothing is captured.
class DeferredPulseSource final : public LoopbackSource {
public:
    // The back end's library, beside this one, and the function that makes its source.
    static constexpr const char* kModule = "libvantor_pulse.so";
    static constexpr const char* kFactory = "VantorMakePulseLoopbackSource";

    void Start() override;
    void Stop() override;
    void SetPaused(bool paused) override;
    bool ReadPending(SampleSink& sink) override;
    bool IsCapturing() const override;
    std::string Description() const override;

private:
    std::mutex m_startLock;
    std::unique_ptr<LoopbackSource> m_owned;
    // Set once, by the first Start; readers on other threads go through it.
    std::atomic<LoopbackSource*> m_source = nullptr;
    bool m_paused = false;
    std::string m_loadError;
};

} // namespace Platform::Audio
