// music: the Music page from the command line. The keyboard follows what the computer
// plays (or a trial sound) until the time is up or Ctrl+C, then gets its light mode back.
#include "tools/vantorctl/CliSession.h"
#include "tools/vantorctl/Commands.h"

#include "platform/audio/LoopbackSources.h"
#include "platform/core/Clock.h"
#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/music/MusicKeyGrid.h"
#include "vantordriver/music/MusicPage.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Conversion factors for the microsecond clock: a period in milliseconds times kUsPerMs gives a
// deadline step, and seconds times kUsPerSecond gives the length of the run.
constexpr uint64_t kUsPerSecond = 1'000'000;
constexpr uint64_t kUsPerMs = 1000;
// Time for the sound server to answer before a missing capture is worth a word.
constexpr uint64_t kCaptureGraceUs = kUsPerSecond;
// Upper bound for --seconds, one week or 604800 s, so seconds * kUsPerSecond stays near 6.05e11 µs
// and adding it to the start time cannot overflow uint64_t.
constexpr double kMaxSeconds = 7 * 24 * 3600.0;

// Written only by the signal handler and read between frames; volatile sig_atomic_t is the type a
// handler may write and the loop may read.
volatile std::sig_atomic_t g_stopRequested = 0;

// The handler only stores the flag, and the frame loop sees it at its next check.
void RequestStop(int) { g_stopRequested = 1; }

// Ctrl+C and a polite kill end the run between two frames, for the lifetime of the
// object.
class StopSignals {
public:
    StopSignals()
    {
        // Cleared on each install so that a stop from an earlier run does not end this run at
        // once.
        g_stopRequested = 0;
        struct sigaction action {};
        action.sa_handler = RequestStop;
        sigemptyset(&action.sa_mask);
        // The previous handlers go into the members so that the destructor can put them back.
        sigaction(SIGINT, &action, &m_previousInterrupt);
        sigaction(SIGTERM, &action, &m_previousTerminate);
    }
    ~StopSignals()
    {
        // Restores the saved handlers, so Ctrl+C acts as it did before once the run ends.
        sigaction(SIGINT, &m_previousInterrupt, nullptr);
        sigaction(SIGTERM, &m_previousTerminate, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    static bool Requested() { return g_stopRequested != 0; }

private:
    struct sigaction m_previousInterrupt {};
    struct sigaction m_previousTerminate {};
};

// An unset mode keeps the stored one, unset seconds runs until a stop, and an empty source goes to
// OpenLoopbackSource unchanged.
struct MusicArguments {
    std::optional<int> mode;
    std::optional<double> seconds;
    std::string source;
};

// Builds the allowed --mode values for the error text; for example, modes 1, 2 and 5 give "1, 2,
// 5".
std::string ForegroundModeList()
{
    std::string list;
    for (const MusicPicture::ModeChoice& choice : MusicPicture::kForegroundModes)
        list += (list.empty() ? "" : ", ") + std::to_string(choice.mode);
    return list;
}

// Accepts only text that from_chars reads to the very end: "12" gives 12, while "12x", " 12" and
// "" give nothing.
template <typename Number> std::optional<Number> ParseNumber(const std::string& text)
{
    Number value {};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Options come in pairs, a flag and then its value, and a repeated flag overwrites the earlier
// one. An unknown word, or a flag at the end with no value, fails with the reason in error.
std::optional<MusicArguments> ParseArguments(const std::vector<std::string>& arguments, std::string& error)
{
    MusicArguments parsed;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option != "--mode" && option != "--seconds" && option != "--source") {
            error = "music takes --mode N, --seconds S and --source SOURCE, not '" + option + "'";
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (option == "--mode") {
            parsed.mode = ParseNumber<int>(value);
            if (!parsed.mode || !MusicPicture::IsForegroundMode(*parsed.mode)) {
                error = "--mode takes one of " + ForegroundModeList();
                return std::nullopt;
            }
        } else if (option == "--seconds") {
            parsed.seconds = ParseNumber<double>(value);
            // !(x > 0) also rejects NaN, so "0", "-1" and "nan" all fail, as does any value above
            // one week.
            if (!parsed.seconds || !(*parsed.seconds > 0) || *parsed.seconds > kMaxSeconds) {
                error = "--seconds takes a number of seconds above 0";
                return std::nullopt;
            }
        } else {
            if (value.empty()) {
                error = "--source takes tone:HZ, noise, silence or a WAV file";
                return std::nullopt;
            }
            parsed.source = value;
        }
    }
    return parsed;
}

// Falls back to a general phrase when the device type is not in the table.
std::string ModelTitle(int deviceType)
{
    const DeviceTypeInfo* info = FindDeviceType(deviceType);
    return info ? std::string(info->title) : "this keyboard";
}

struct RunCounts {
    int64_t frames = 0;
    int64_t failed = 0;
};

// The output timer of the page, every 33 ms on absolute deadlines, until the time is
// up or a stop is asked for.
RunCounts RunFrames(MusicPage& page, const Platform::Audio::LoopbackSource& source, std::optional<double> seconds)
{
    Platform::Clock& clock = Platform::CurrentClock();
    const uint64_t startUs = clock.NowUs();
    // Without --seconds the end is UINT64_MAX, so only a stop signal ends the loop; --seconds 2.5
    // puts the end 2,500,000 µs after the start.
    const uint64_t endUs = seconds ? startUs + static_cast<uint64_t>(*seconds * kUsPerSecond) : UINT64_MAX;
    RunCounts counts;
    bool captureChecked = false;
    for (uint64_t nextUs = startUs; !StopSignals::Requested() && clock.NowUs() < endUs;) {
        const DeviceOpStatus status = page.OnOutputTimer();
        ++counts.frames;
        if (status != DeviceOpStatus::Done)
            ++counts.failed;
        // The capture check runs once, on the first frame at least one second in, which gives the
        // sound server time to start before any warning.
        if (!captureChecked && clock.NowUs() - startUs >= kCaptureGraceUs) {
            captureChecked = true;
            if (!source.IsCapturing())
                std::fprintf(stderr, "vantorctl: no sound is captured (%s); the keys show the background only\n",
                    source.Description().c_str());
        }
        // Each deadline moves one output period on from the previous deadline, not from now, so
        // the time spent sending does not add drift. After a late frame the deadline snaps to now,
        // which gives no burst of catch-up frames.
        nextUs = std::max(nextUs + MusicPage::kOutputPeriodMs * kUsPerMs, clock.NowUs());
        // The sleep is capped at the end time so that the run stops on time instead of sleeping
        // through the last period.
        clock.SleepUntilUs(std::min(nextUs, endUs));
    }
    return counts;
}

} // namespace

// Arguments and the sound source are checked before the keyboard is touched. Then come the
// keyboard, store and layout, and last whether the model has a music key grid.
int RunMusic(CliSession& session, const std::vector<std::string>& arguments)
{
    std::string error;
    const std::optional<MusicArguments> parsed = ParseArguments(arguments, error);
    if (!parsed)
        return CliSession::Fail(CliSession::kUsage, error);
    std::unique_ptr<Platform::Audio::LoopbackSource> source = Platform::Audio::OpenLoopbackSource(parsed->source, error);
    if (!source)
        return CliSession::Fail(CliSession::kUsage, error);
    VantorController& controller = session.Controller();
    if (!session.RequireKeyboard() || !session.RequireStore() || !session.RequireLayout())
        return CliSession::kFailed;
    if (MusicGridOf(controller.DeviceType()).empty())
        return CliSession::Fail(CliSession::kFailed,
            "the " + ModelTitle(controller.DeviceType()) + " takes no music lights (the QT60E and HOLM H70 do)");

    // The visualizer reads from the source. The page loads its settings from the store before any
    // --mode override is written back through ChangeSetting.
    Visualizer visualizer(*source);
    MusicPage page(controller, visualizer);
    page.LoadSettings();
    if (parsed->mode && !page.ChangeSetting(MusicControl::ForegroundMode, *parsed->mode))
        return CliSession::Fail(CliSession::kFailed, "the store did not take the visualisation mode");

    RunCounts counts;
    std::string heard;
    {
        // The handlers exist only for this block and are restored before the light mode is sent
        // again.
        const StopSignals stopSignals;
        if (isatty(STDERR_FILENO))
            std::fprintf(stderr, "music lights on the %s from %s; Ctrl+C ends\n",
                ModelTitle(controller.DeviceType()).c_str(),
                parsed->source.empty() ? "what the computer plays" : parsed->source.c_str());
        visualizer.Start();
        page.Show(true);
        counts = RunFrames(page, *source, parsed->seconds);
        // The description is taken before Stop, while the source is still open and running.
        heard = source->Description();
        page.Show(false);
        visualizer.Stop();
    }
    // The keyboard leaves the music frames for its own effect again.
    const DeviceOpStatus restored = controller.LightModes().SendCurrentMode();

    // The counts are reported even when the restore failed, and only then is the exit code chosen.
    session.Out().Field("frames", Int(counts.frames));
    session.Out().Field("frames_failed", Int(counts.failed));
    session.Out().Field("mode", Int(visualizer.Settings().foreMode));
    session.Out().Field("source", Text(heard));
    if (restored != DeviceOpStatus::Done && restored != DeviceOpStatus::NotApplicable)
        return CliSession::Fail(CliSession::kFailed, "the keyboard did not take its light mode back");
    // A run with zero frames does not fail here; only a run in which every frame failed does.
    if (counts.frames > 0 && counts.failed == counts.frames)
        return CliSession::Fail(CliSession::kFailed, "no music frame reached the keyboard");
    return CliSession::kOk;
}
