#pragma once

#include "platform/audio/LoopbackSource.h"
#include "platform/audio/SampleRing.h"
#include "vantordriver/music/FrameComposer.h"
#include "vantordriver/music/FramePicture.h"
#include "vantordriver/music/MusicSettings.h"
#include "vantordriver/music/SpectrumAnalyzer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>

// A point of the picture: column 0 to 255, row 0 to 63.
struct PicturePoint {
    int column = 0;
    int row = 0;
};

// The music visualiser: a worker thread that, while active, reads what the capture got,
// analyses it and makes a new 256 × 64 frame every 15 ms on absolute deadlines (while
// inactive it sleeps until activated, 500 ms naps on a virtual clock, and keeps the
// capture paused). Capture delivers
// several frames of sound at once; each frame analyses the next 15 ms of it, so the
// bars move at every frame. The user-interface thread reads the newest frame with
// SampleFront. Everything a frame needs is allocated with the object.
class Visualizer {
public:
    static constexpr uint32_t kActiveFrameMs = 15;
    static constexpr uint32_t kInactiveNapMs = 500;
    static constexpr float kHueStep = 500.0f / 100.0f; // degrees per frame
    // A capture that delivers nothing for this long is taken as silence.
    static constexpr uint32_t kSilentAfterMs = 100;
    // The captured values one frame analyses: 15 ms of stereo sound.
    static constexpr size_t kValuesPerFrame
        = size_t { Platform::Audio::kCaptureRate } * Platform::Audio::kCaptureChannels * kActiveFrameMs / 1000;

    // The source must outlive the visualiser.
    explicit Visualizer(Platform::Audio::LoopbackSource& source);
    ~Visualizer();
    Visualizer(const Visualizer&) = delete;
    Visualizer& operator=(const Visualizer&) = delete;

    // Starts capture and the worker, running and not active.
    void Start();
    // Ends the worker after the frame in progress (15 ms at most), then the capture.
    void Stop();
    void SetActive(bool active);
    bool IsActive() const { return m_active; }

    void SetSettings(const MusicSettings& settings);
    MusicSettings Settings() const;

    // One frame of the worker: analysis and drawing. Tests and benchmarks call it
    // directly instead of starting the worker.
    void DrawFrame();
    uint64_t FramesDrawn() const { return m_framesDrawn; }

    // The colours of the newest frame at the points. Safe from any thread while the
    // worker draws: the front frame never changes while it is read.
    void SampleFront(std::span<const PicturePoint> points, std::span<uint32_t> colours) const;
    uint32_t FrontPixel(int column, int row) const;
    // The spectrum of the last frame; only for the thread that draws.
    std::span<const float, SpectrumAnalyzer::kLevels> Spectrum() const { return m_analyzer.Spectrum(); }
    float HueAngle() const { return m_hueAngle; }

private:
    // A frame with the pictures it shows. Each frame has its own pair, so that the
    // worker can renew the next frame's pictures while the front one is read.
    struct Frame {
        FrameBars bars;
        FramePicture foreground;
        FramePicture background;
    };

    void RunWorker();
    // The inactive worker's sleep: until activation or Stop on the real clock, until the
    // deadline (or earlier, woken the same way) on a virtual one.
    void Nap(uint64_t deadlineUs);
    void Analyse();
    void Draw();

    Platform::Audio::LoopbackSource& m_source;
    SpectrumAnalyzer m_analyzer;
    std::atomic<int> m_foreMode { MusicSettings {}.foreMode };
    std::atomic<int> m_amplitude { MusicSettings {}.amplitude };
    std::atomic<int> m_backMode { MusicSettings {}.backMode };
    std::atomic<int> m_backBrightness { MusicSettings {}.backBrightness };

    // Captured sound not analysed yet: one capture fragment and a frame, at most.
    Platform::Audio::SampleRing m_pending { kValuesPerFrame * (Platform::Audio::kCaptureFragmentMs / kActiveFrameMs + 1) };
    Frame m_frames[2];
    // Guards which frame is the front one, and reading it.
    mutable std::mutex m_frontMutex;
    int m_front = 0;
    float m_hueAngle = 0;
    uint64_t m_lastSoundUs = 0;
    bool m_heardNothing = true; // the history holds no sound worth showing
    std::atomic<uint64_t> m_framesDrawn { 0 };

    std::atomic<bool> m_running { false };
    std::atomic<bool> m_active { false };
    std::mutex m_napMutex;
    std::condition_variable m_napWake;
    bool m_wakeRequested = false;
    std::thread m_worker;
};
