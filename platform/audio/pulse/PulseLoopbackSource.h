#pragma once

#include "platform/audio/LoopbackSource.h"

#include <cstdint>
#include <memory>

namespace Platform::Audio {

// Loopback capture through a PulseAudio server (PipeWire's pulse server too): records
// the monitor source of the default sink, whose names it resolves from the server's
// information, since the "@DEFAULT_MONITOR@" shortcut is not honoured everywhere and
// could silently record a microphone. It follows changes of the default sink, stops
// cleanly when the server goes away and picks it up again when it returns. Everything
// that touches the server runs on the connection's own thread; the reader only meets
// it in a ring of samples, so a restart on a new sink never races a read.
class VANTOR_EXPORT PulseLoopbackSource final : public LoopbackSource {
public:
    // How often an unreachable server is tried again while capture is not paused; a
    // paused source tries once more when it resumes.
    static constexpr uint32_t kRetryMs = 1000;

    PulseLoopbackSource();
    ~PulseLoopbackSource() override;
    PulseLoopbackSource(const PulseLoopbackSource&) = delete;
    PulseLoopbackSource& operator=(const PulseLoopbackSource&) = delete;

    void Start() override;
    void Stop() override;
    void SetPaused(bool paused) override;
    bool ReadPending(SampleSink& sink) override;
    bool IsCapturing() const override;
    std::string Description() const override;

    // The name of the source being recorded ("<sink>.monitor" on most servers), or
    // empty while nothing is.
    std::string RecordedSource() const;

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

} // namespace Platform::Audio
