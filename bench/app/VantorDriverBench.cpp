// The configurator as a user meets it, on an X server (real clock):
// - start to first frame: from the process's start to the first frame of its window on
//   screen, beside a bare GTK 3 window of the same size measured in the same run
//   (first_frame_ratio; goal at most 1.3), with the CPU time each one's main thread
//   had used by then (*_main_thread_cpu_ms);
// - after the first frame, while the demo H70 gets its profile: how long the window
//   takes to show the keyboard found (repaint_after_first_frame_ms) and to answer a
//   request queued on its UI thread (answer_after_first_frame_ms);
// - memory: the resident set after 10 s idle with the demo H70 (rss_mb; goal < 96);
// - idle cost: CPU time while started in the tray over 60 s, as a share of one core
//   (cpu_share_percent; goal at most 0.1), with each thread's wake-ups per second
//   (wakeups_per_s: all threads; wakeups_per_s.<thread>: those that woke at all);
// - music cost: CPU time over 30 s on the Music page, the keyboard picture redrawn and
//   the H70 sent each frame, as a share of one core (music_cpu_share_percent; goal at
//   most 1), with a steady tone and with noise (with the default settings the tone
//   repaints about eight keys a frame, noise about four: its bars stay near the top).
//   Per thread: the user-interface thread (ui_thread_percent: timers, painting, the
//   frames to the keyboard, and the demo's emulated H70, which answers inside those
//   calls), the visualiser's worker (music_worker_percent, which also generates the
//   stand-in sound) and every other thread (other_threads_percent); and each thread's
//   wake-ups per second as in the tray (the output timer asks for about 30 a second
//   of the user-interface thread);
// - the floor under the music cost on the machine at hand: the same measure of a bare
//   GTK 3 program that keeps the page's rhythm (a worker waking every 15 ms, a window
//   timer every 33 ms) and does nothing else (/0) or also recolours 16 keys a frame
//   the way GTK paints (/16).
// Without a display the program runs itself again under xvfb-run. VANTOR_DRIVER_PROGRAM
// names another build's VantorDriver to measure (before and after a change, alternated
// under the same load).
#include "bench/support/UnderXvfb.h"
#include "tests/support/TempDir.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <pthread.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1060;
constexpr int kHeight = 720;
constexpr const char* kBareWindowOption = "--bare-window";
constexpr const char* kBareMusicOption = "--bare-music";
constexpr auto kFrameLimit = std::chrono::seconds(20);

std::string g_self;

class Program {
public:
    explicit Program(std::vector<std::string> command)
    {
        std::vector<char*> argv;
        for (std::string& word : command)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        m_started = Clock::now();
        if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
    }
    ~Program()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t Pid() const { return m_pid; }
    Clock::time_point Started() const { return m_started; }

private:
    pid_t m_pid = -1;
    Clock::time_point m_started;
};

// The colour the screen shows in its middle, where both windows are centred.
unsigned long CentrePixel(Display* display)
{
    const int screen = DefaultScreen(display);
    XImage* image = XGetImage(display, RootWindow(display, screen), DisplayWidth(display, screen) / 2,
        DisplayHeight(display, screen) / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

// CPU time the process's main thread has used, in milliseconds, from the scheduler's
// nanosecond account.
double MainThreadCpuMs(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    unsigned long long ns = 0;
    schedstat >> ns;
    return static_cast<double>(ns) / 1e6;
}

struct FirstFrame {
    // From the start of the command to the first change of the screen's middle, -1 when
    // none came.
    double ms = -1;
    // What the main thread had used by then: less swayed by a loaded machine.
    double mainThreadCpuMs = 0;
};

FirstFrame MeasureFirstFrame(Display* display, const std::vector<std::string>& command)
{
    const unsigned long before = CentrePixel(display);
    Program program(command);
    while (Clock::now() - program.Started() < kFrameLimit) {
        if (CentrePixel(display) != before)
            return { std::chrono::duration<double, std::milli>(Clock::now() - program.Started()).count(),
                MainThreadCpuMs(program.Pid()) };
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return {};
}

// Waits until the screen's middle shows the empty root again.
void WaitForEmptyScreen(Display* display, unsigned long empty)
{
    for (auto end = Clock::now() + std::chrono::seconds(5); Clock::now() < end && CentrePixel(display) != empty;)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::vector<std::string> DriverCommand(std::vector<std::string> options)
{
    const char* other = std::getenv("VANTOR_DRIVER_PROGRAM");
    options.insert(options.begin(), other && *other ? other : VANTOR_DRIVER_PROGRAM);
    return options;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    TestSupport::IsolatedHome home;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    const unsigned long empty = CentrePixel(display);
    // The first start creates the demo's profile store; the runs measure later starts.
    MeasureFirstFrame(display, DriverCommand({ "--demo" }));
    WaitForEmptyScreen(display, empty);
    std::vector<double> driver, bare, driverCpu, bareCpu;
    for (auto _ : state) {
        const FirstFrame bareRun = MeasureFirstFrame(display, { g_self, kBareWindowOption });
        WaitForEmptyScreen(display, empty);
        const FirstFrame driverRun = MeasureFirstFrame(display, DriverCommand({ "--demo" }));
        WaitForEmptyScreen(display, empty);
        if (bareRun.ms < 0 || driverRun.ms < 0) {
            state.SkipWithError("a window did not appear");
            break;
        }
        bare.push_back(bareRun.ms);
        driver.push_back(driverRun.ms);
        bareCpu.push_back(bareRun.mainThreadCpuMs);
        driverCpu.push_back(driverRun.mainThreadCpuMs);
    }
    XCloseDisplay(display);
    if (driver.empty())
        return;
    state.counters["driver_first_frame_ms"] = Median(driver);
    state.counters["bare_gtk_first_frame_ms"] = Median(bare);
    state.counters["first_frame_ratio"] = Median(driver) / Median(bare);
    state.counters["driver_main_thread_cpu_ms"] = Median(driverCpu);
    state.counters["bare_gtk_main_thread_cpu_ms"] = Median(bareCpu);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

// What a user meets who reaches for the window as soon as it appears, while the demo
// H70 gets its profile: milliseconds from the first frame until the window shows the
// keyboard found (its model plate changes: the first repaint after the first frame),
// and until the UI thread answers a request (a widget report asked for by signal,
// queued as a click would be).
struct AfterFirstFrame {
    double repaintMs = -1;
    double answerMs = -1;
};

// The model plate under the keyboard picture, in the window's coordinates.
constexpr int kPlateLeft = kWidth / 2 - 110;
constexpr int kPlateTop = 400;
constexpr int kPlateWidth = 220;
constexpr int kPlateHeight = 52;

// The pixels of the model plate on the screen (the window is centred).
std::vector<char> PlatePixels(Display* display)
{
    const int screen = DefaultScreen(display);
    const int left = (DisplayWidth(display, screen) - kWidth) / 2 + kPlateLeft;
    const int top = (DisplayHeight(display, screen) - kHeight) / 2 + kPlateTop;
    XImage* image = XGetImage(display, RootWindow(display, screen), left, top, kPlateWidth, kPlateHeight, AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<char> pixels(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return pixels;
}

AfterFirstFrame MeasureAfterFirstFrame(Display* display, const std::string& report)
{
    AfterFirstFrame measured;
    const unsigned long before = CentrePixel(display);
    std::filesystem::remove(report);
    Program driver(DriverCommand({ "--demo=301" }));
    while (CentrePixel(display) == before) {
        if (Clock::now() - driver.Started() > kFrameLimit)
            return measured;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const Clock::time_point frame = Clock::now();
    const std::vector<char> firstPlate = PlatePixels(display);
    // The report written unasked at the start came before the frame; the next one
    // answers the signal.
    std::filesystem::remove(report);
    ::kill(driver.Pid(), SIGUSR2);
    const auto since = [frame] { return std::chrono::duration<double, std::milli>(Clock::now() - frame).count(); };
    while ((measured.repaintMs < 0 || measured.answerMs < 0) && Clock::now() - frame < kFrameLimit) {
        if (measured.repaintMs < 0 && PlatePixels(display) != firstPlate)
            measured.repaintMs = since();
        if (measured.answerMs < 0 && std::filesystem::exists(report))
            measured.answerMs = since();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return measured;
}

void BM_AfterFirstFrame(benchmark::State& state)
{
    TestSupport::IsolatedHome home;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    const std::string report = home.Dir() / "report.txt";
    setenv("VANTOR_WIDGET_REPORT", report.c_str(), 1);
    const unsigned long empty = CentrePixel(display);
    // The first start creates the demo's profile store; the runs measure later starts.
    MeasureAfterFirstFrame(display, report);
    WaitForEmptyScreen(display, empty);
    std::vector<double> answers;
    std::vector<double> repaints;
    for (auto _ : state) {
        const AfterFirstFrame measured = MeasureAfterFirstFrame(display, report);
        WaitForEmptyScreen(display, empty);
        if (measured.answerMs < 0 || measured.repaintMs < 0) {
            state.SkipWithError("the window did not appear, answer or repaint");
            break;
        }
        answers.push_back(measured.answerMs);
        repaints.push_back(measured.repaintMs);
    }
    unsetenv("VANTOR_WIDGET_REPORT");
    XCloseDisplay(display);
    if (answers.empty())
        return;
    state.counters["answer_after_first_frame_ms"] = Median(answers);
    state.counters["repaint_after_first_frame_ms"] = Median(repaints);
    state.counters["repaint_after_first_frame_max_ms"] = *std::max_element(repaints.begin(), repaints.end());
}
BENCHMARK(BM_AfterFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// User and system time of the process, in seconds.
double CpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // The fields after the command's closing parenthesis; utime and stime are the
    // 12th and 13th of them.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int at = 1; at <= 13 && fields >> field; ++at) {
        if (at == 12)
            utime = std::stoull(field);
        if (at == 13)
            stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Voluntary context switches of each thread of the process by its name: a thread
// that sleeps switches out once per wake-up. Preemptions (the involuntary ones) are
// left out: they count how busy the machine is, not how often the program wakes.
std::map<std::string, long> SwitchesByThread(pid_t pid)
{
    std::map<std::string, long> switches;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                switches[name] += std::atol(line.c_str() + line.find(':') + 1);
    }
    return switches;
}

// Each thread's wake-ups per second between two counts of SwitchesByThread, by name
// (threads that never woke are left out), and all of them under "wakeups_per_s".
void CountWakeUps(benchmark::State& state, const std::map<std::string, long>& before,
    const std::map<std::string, long>& after, double seconds)
{
    long total = 0;
    for (const auto& [thread, switches] : after) {
        const auto was = before.find(thread);
        const long woke = switches - (was == before.end() ? 0 : was->second);
        total += woke;
        if (woke > 0)
            state.counters["wakeups_per_s." + thread] = static_cast<double>(woke) / seconds;
    }
    state.counters["wakeups_per_s"] = static_cast<double>(total) / seconds;
}

void BM_ResidentAfterIdle(benchmark::State& state)
{
    TestSupport::IsolatedHome home;
    for (auto _ : state) {
        Program driver(DriverCommand({ "--demo=301" }));
        std::this_thread::sleep_for(std::chrono::seconds(10));
        state.counters["rss_mb"] = static_cast<double>(ResidentKb(driver.Pid())) / 1024;
    }
}
BENCHMARK(BM_ResidentAfterIdle)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_CpuWhileInTheTray(benchmark::State& state)
{
    TestSupport::IsolatedHome home;
    constexpr auto kSpan = std::chrono::seconds(60);
    for (auto _ : state) {
        Program driver(DriverCommand({ "--demo=301", "--minimized" }));
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const double before = CpuSeconds(driver.Pid());
        const auto switchesBefore = SwitchesByThread(driver.Pid());
        std::this_thread::sleep_for(kSpan);
        const double used = CpuSeconds(driver.Pid()) - before;
        const double seconds = std::chrono::duration<double>(kSpan).count();
        state.counters["cpu_share_percent"] = used / seconds * 100;
        CountWakeUps(state, switchesBefore, SwitchesByThread(driver.Pid()), seconds);
    }
}
BENCHMARK(BM_CpuWhileInTheTray)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The Music tab of the window the program centres on the screen.
void ClickMusicTab(Display* display)
{
    constexpr int kTabX = 90;
    constexpr int kTabY = 241;
    const int screen = DefaultScreen(display);
    const int left = (DisplayWidth(display, screen) - kWidth) / 2;
    const int top = (DisplayHeight(display, screen) - kHeight) / 2;
    XTestFakeMotionEvent(display, -1, left + kTabX, top + kTabY, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

// CPU seconds of each thread of the process so far, by thread id, from the scheduler's
// nanosecond account rather than the 10 ms ticks of /proc/PID/stat.
std::map<std::string, std::pair<std::string, double>> ThreadCpuSeconds(pid_t pid)
{
    std::map<std::string, std::pair<std::string, double>> threads;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream comm(task.path() / "comm");
        std::ifstream schedstat(task.path() / "schedstat");
        std::string name;
        unsigned long long ns = 0;
        if (std::getline(comm, name) && schedstat >> ns)
            threads[task.path().filename().string()] = { name, static_cast<double>(ns) / 1e9 };
    }
    return threads;
}

// Samples the CPU use of a program showing music: after it settled, 30 s of its threads'
// CPU time and wake-ups. The user-interface thread is the main one; the worker is the
// thread of that name.
void MeasureMusicCpu(benchmark::State& state, const Program& program, const std::string& workerName)
{
    constexpr auto kSpan = std::chrono::seconds(30);
    const double span = std::chrono::duration<double>(kSpan).count();
    const auto threadsBefore = ThreadCpuSeconds(program.Pid());
    const auto switchesBefore = SwitchesByThread(program.Pid());
    const double before = CpuSeconds(program.Pid());
    std::this_thread::sleep_for(kSpan);
    const double used = CpuSeconds(program.Pid()) - before;
    const auto threadsAfter = ThreadCpuSeconds(program.Pid());
    CountWakeUps(state, switchesBefore, SwitchesByThread(program.Pid()), span);
    double ui = 0, worker = 0, others = 0;
    for (const auto& [tid, thread] : threadsAfter) {
        const auto earlier = threadsBefore.find(tid);
        const double seconds = thread.second - (earlier == threadsBefore.end() ? 0 : earlier->second.second);
        (tid == std::to_string(program.Pid()) ? ui : thread.first == workerName ? worker : others) += seconds;
    }
    state.counters["music_cpu_share_percent"] = used / span * 100;
    state.counters["ui_thread_percent"] = ui / span * 100;
    state.counters["music_worker_percent"] = worker / span * 100;
    state.counters["other_threads_percent"] = others / span * 100;
}

void BM_CpuOnTheMusicPage(benchmark::State& state, const char* sound)
{
    TestSupport::IsolatedHome home;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        Program driver(DriverCommand({ "--demo=301", "--sound", sound }));
        std::this_thread::sleep_for(std::chrono::seconds(4));
        ClickMusicTab(display);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        MeasureMusicCpu(state, driver, "vantor-music");
    }
    XCloseDisplay(display);
}
BENCHMARK_CAPTURE(BM_CpuOnTheMusicPage, tone, "tone:440")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_CpuOnTheMusicPage, noise, "noise")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The same measure of a bare GTK 3 program doing no more than the page's rhythm asks of
// any program: a worker that wakes every 15 ms and does nothing, and a window whose
// timer every 33 ms recolours the argument's number of its keys, painted the way GTK
// paints, with no sound, no analysis and no keyboard (0: the timer alone). What it costs
// on the machine at hand is a floor under music_cpu_share_percent.
void BM_CpuOfABareMusicWindow(benchmark::State& state)
{
    for (auto _ : state) {
        Program bare({ g_self, kBareMusicOption, std::to_string(state.range(0)) });
        std::this_thread::sleep_for(std::chrono::seconds(3));
        MeasureMusicCpu(state, bare, "bare-worker");
    }
}
BENCHMARK(BM_CpuOfABareMusicWindow)->Arg(0)->Arg(16)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

gboolean PaintBare(GtkWidget*, cairo_t* cairo, gpointer)
{
    cairo_set_source_rgb(cairo, 0x1B / 255.0, 0x1D / 255.0, 0x24 / 255.0);
    cairo_paint(cairo);
    return FALSE;
}

// A window of the configurator's size, centred and undecorated as it is, that paints
// itself with paint; closing it ends the main loop.
GtkWidget* MakeBareWindow(GCallback paint, gpointer data)
{
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), kWidth, kHeight);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_widget_set_app_paintable(window, TRUE);
    g_signal_connect(window, "draw", paint, data);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    return window;
}

// The reference: a GTK 3 window of the configurator's size, painted in one colour.
int RunBareWindow(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    gtk_widget_show(MakeBareWindow(G_CALLBACK(PaintBare), nullptr));
    gtk_main();
    return 0;
}

// The bare music window's keys: a grid of key-sized squares like the keyboard picture's,
// of which every frame recolours a number (16 of these are about the pixels a steady
// tone changes on the page a frame).
constexpr int kBareColumns = 15;
constexpr int kBareRows = 5;
constexpr int kBareKeyLeft = 230;
constexpr int kBareKeyTop = 90;
constexpr int kBareKeyPitch = 46;
constexpr int kBareKeySize = 42;
constexpr guint kBareFrameMs = 33;
constexpr auto kBareWorkerPeriod = std::chrono::milliseconds(15);

struct BareMusic {
    GtkWidget* window = nullptr;
    std::array<guint32, kBareColumns * kBareRows> colours {};
    guint32 frame = 0;
    int keysPerFrame = 0;
};

GdkRectangle BareKey(int key)
{
    return { kBareKeyLeft + key % kBareColumns * kBareKeyPitch, kBareKeyTop + key / kBareColumns * kBareKeyPitch,
        kBareKeySize, kBareKeySize };
}

gboolean PaintBareMusic(GtkWidget*, cairo_t* cairo, gpointer data)
{
    const BareMusic& music = *static_cast<const BareMusic*>(data);
    cairo_set_source_rgb(cairo, 0x1B / 255.0, 0x1D / 255.0, 0x24 / 255.0);
    cairo_paint(cairo);
    for (int key = 0; key < kBareColumns * kBareRows; ++key) {
        const GdkRectangle square = BareKey(key);
        const guint32 colour = music.colours[static_cast<size_t>(key)];
        cairo_set_source_rgb(cairo, (colour >> 16 & 0xFF) / 255.0, (colour >> 8 & 0xFF) / 255.0, (colour & 0xFF) / 255.0);
        cairo_rectangle(cairo, square.x, square.y, square.width, square.height);
        cairo_fill(cairo);
    }
    return FALSE;
}

gboolean RecolourBareKeys(gpointer data)
{
    BareMusic& music = *static_cast<BareMusic*>(data);
    ++music.frame;
    for (int i = 0; i < music.keysPerFrame; ++i) {
        const int key = static_cast<int>((music.frame * 7 + static_cast<guint32>(i) * 5) % music.colours.size());
        music.colours[static_cast<size_t>(key)] = music.frame * 0x050301u + static_cast<guint32>(i) * 0x102030u;
        const GdkRectangle square = BareKey(key);
        gtk_widget_queue_draw_area(music.window, square.x, square.y, square.width, square.height);
    }
    return G_SOURCE_CONTINUE;
}

int RunBareMusic(int argc, char** argv)
{
    BareMusic music;
    music.keysPerFrame = argc > 2 ? std::clamp(std::atoi(argv[2]), 0, kBareColumns * kBareRows) : 0;
    gtk_init(&argc, &argv);
    std::thread worker([] {
        pthread_setname_np(pthread_self(), "bare-worker");
        for (auto next = Clock::now();; next += kBareWorkerPeriod)
            std::this_thread::sleep_until(next);
    });
    worker.detach();
    music.window = MakeBareWindow(G_CALLBACK(PaintBareMusic), &music);
    g_timeout_add(kBareFrameMs, RecolourBareKeys, &music);
    gtk_widget_show(music.window);
    gtk_main();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == kBareWindowOption)
        return RunBareWindow(argc, argv);
    if (argc > 1 && std::string(argv[1]) == kBareMusicOption)
        return RunBareMusic(argc, argv);
    if (!RunUnderXvfbWithoutDisplay(argc, argv))
        return 1;
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return 1;
    g_self = self;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
