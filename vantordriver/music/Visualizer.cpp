#include "vantordriver/music/Visualizer.h"

#include "platform/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <pthread.h>

namespace {

constexpr uint64_t kUsPerMs = 1000;
constexpr int kForegroundBrightness = 100;
constexpr float kFullTurn = 360.0f;

// Keeps what the capture hands over for the frames to come, and notes whether any came.
class ArrivalSink final : public Platform::Audio::SampleSink {
public:
    explicit ArrivalSink(Platform::Audio::SampleRing& pending)
        : m_pending(pending)
    {
    }

    void OnSamples(std::span<const float> values) override
    {
        m_count += values.size();
        m_pending.Write(values);
    }

    size_t Count() const { return m_count; }

private:
    Platform::Audio::SampleRing& m_pending;
    size_t m_count = 0;
};

} // namespace

Visualizer::Visualizer(Platform::Audio::LoopbackSource& source)
    : m_source(source)
{
}

Visualizer::~Visualizer() { Stop(); }

void Visualizer::Start()
{
    if (m_running.exchange(true))
        return;
    m_active = false;
    m_source.Start();
    m_source.SetPaused(true);
    m_worker = std::thread([this] { RunWorker(); });
}

void Visualizer::Stop()
{
    if (!m_running.exchange(false))
        return;
    {
        std::lock_guard lock(m_napMutex);
        m_wakeRequested = true;
    }
    m_napWake.notify_one();
    m_worker.join();
    m_source.Stop();
}

void Visualizer::SetActive(bool active)
{
    if (m_active.exchange(active) == active || !active)
        return;
    // A visualiser that was napping starts drawing now rather than after its nap.
    {
        std::lock_guard lock(m_napMutex);
        m_wakeRequested = true;
    }
    m_napWake.notify_one();
}

void Visualizer::SetSettings(const MusicSettings& settings)
{
    m_foreMode = settings.foreMode;
    m_amplitude = settings.amplitude;
    m_backMode = settings.backMode;
    m_backBrightness = settings.backBrightness;
}

MusicSettings Visualizer::Settings() const { return { m_foreMode, m_amplitude, m_backMode, m_backBrightness }; }

void Visualizer::RunWorker()
{
    pthread_setname_np(pthread_self(), "vantor-music");
    // Planned here, not when the visualiser is made, so that the window's first frame
    // does not wait for it, and before the first frame so that the bars do not stall.
    m_analyzer.Prepare();
    Platform::Clock& clock = Platform::CurrentClock();
    constexpr uint64_t framePeriodUs = kActiveFrameMs * kUsPerMs;
    bool capturePaused = true;
    uint64_t nextUs = clock.NowUs();
    while (m_running) {
        if (!m_active) {
            if (!capturePaused)
                m_source.SetPaused(true);
            capturePaused = true;
            Nap(clock.NowUs() + kInactiveNapMs * kUsPerMs);
            nextUs = clock.NowUs();
            continue;
        }
        if (capturePaused)
            m_source.SetPaused(false);
        capturePaused = false;
        DrawFrame();
        // Absolute deadlines keep the rate; a frame that ran late is followed at once by
        // the next, not by a burst of missed ones. Between frames nothing but the clock
        // wakes the worker: Stop and deactivation wait for the next frame at most.
        nextUs += framePeriodUs;
        nextUs = std::max(nextUs, clock.NowUs());
        clock.SleepUntilUs(nextUs);
    }
}

void Visualizer::Nap(uint64_t deadlineUs)
{
    Platform::Clock& clock = Platform::CurrentClock();
    if (clock.IsVirtual()) {
        clock.SleepUntilUs(deadlineUs);
        return;
    }
    // On the real clock the nap lasts until activation or Stop wakes it: nothing else
    // can end it, and a worker that woke twice a second for nothing would be most of
    // what the program costs while it waits in the tray.
    std::unique_lock lock(m_napMutex);
    m_napWake.wait(lock, [this] { return m_wakeRequested; });
    m_wakeRequested = false;
}

void Visualizer::DrawFrame()
{
    Analyse();
    Draw();
    ++m_framesDrawn;
}

void Visualizer::Analyse()
{
    m_analyzer.SetGain(static_cast<float>(m_amplitude.load()));
    m_analyzer.Decay();
    ArrivalSink arrivals(m_pending);
    const bool capturing = m_source.ReadPending(arrivals);
    const uint64_t nowUs = Platform::CurrentClock().NowUs();
    if (!capturing)
        m_pending.Clear();
    if (arrivals.Count() > 0) {
        m_lastSoundUs = nowUs;
        m_heardNothing = false;
    } else if (!m_heardNothing && (!capturing || nowUs - m_lastSoundUs >= kSilentAfterMs * kUsPerMs)) {
        // Capture went off, or the server stopped sending while nothing plays: what
        // the history holds is over, and the bars fall.
        m_analyzer.ForgetHistory();
        m_pending.Clear();
        m_heardNothing = true;
    }
    m_pending.Drain(m_analyzer, kValuesPerFrame);
    m_analyzer.Analyse();
}

void Visualizer::Draw()
{
    if (m_hueAngle >= kFullTurn)
        m_hueAngle = 0;
    else if (m_hueAngle < 0)
        m_hueAngle = kFullTurn;
    const int back = 1 - m_front;
    Frame& frame = m_frames[back];
    frame.background.Renew(m_backMode, m_backBrightness, m_hueAngle);
    frame.foreground.Renew(m_foreMode, kForegroundBrightness, m_hueAngle);
    frame.bars = BarsOf(m_analyzer.Spectrum());
    {
        std::lock_guard lock(m_frontMutex);
        m_front = back;
    }
    m_hueAngle += kHueStep;
}

void Visualizer::SampleFront(std::span<const PicturePoint> points, std::span<uint32_t> colours) const
{
    std::lock_guard lock(m_frontMutex);
    const Frame& frame = m_frames[m_front];
    for (size_t i = 0; i < points.size() && i < colours.size(); ++i) {
        const PicturePoint& point = points[i];
        const bool inside = point.column >= 0 && point.column < MusicPicture::kWidth && point.row >= 0
            && point.row < MusicPicture::kHeight;
        if (!inside)
            colours[i] = 0;
        else if (ShowsForeground(frame.bars, point.column, point.row))
            colours[i] = frame.foreground.Pixel(point.column, point.row);
        else
            colours[i] = frame.background.Pixel(point.column, point.row);
    }
}

uint32_t Visualizer::FrontPixel(int column, int row) const
{
    uint32_t colour = 0;
    const PicturePoint point { column, row };
    SampleFront(std::span(&point, 1), std::span(&colour, 1));
    return colour;
}
