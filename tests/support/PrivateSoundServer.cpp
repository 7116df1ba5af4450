/*
 * Runs a pulseaudio server of its own in a temporary folder for tests that need sound. The
 * constructor points PULSE_SERVER at the server's socket and starts it; Start spawns the server
 * with two null sinks and polls until pactl answers, and Stop ends it and removes the socket.
 * SetDefaultSink and Play go through pactl and paplay found on PATH, and m_problem holds why a
 * start failed. WriteToneWav writes a stereo float sine file to play.
 */
#include "tests/support/PrivateSoundServer.h"

#include "platform/core/Clock.h"
#include "tests/support/ProcessRunner.h"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <numbers>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace TestSupport {
namespace {

constexpr uint32_t kStartPollMs = 50;
// 100 polls of 50 ms each.
constexpr int kStartPolls = 100; // five seconds

// The full path of a program on PATH, or empty.
std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    // Splits PATH on ':'; for "/usr/bin:/bin" it tries /usr/bin/name, then /bin/name, then stops
    // as start (14) passes the length (13).
    for (size_t start = 0; start <= folders.size();) {
        // find gives npos after the last folder, which min turns into the end of the string.
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

void PutLittleEndian(std::string& out, uint32_t value, int bytes)
{
    // Lowest byte first: 16 in four bytes gives 10 00 00 00.
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

} // namespace

PrivateSoundServer::PrivateSoundServer()
{
    // Set before Start, naming the socket that the server is told to create at "native" in the
    // private folder.
    m_serverVariable = std::make_unique<ScopedEnv>("PULSE_SERVER", "unix:" + m_folder.Path() + "native");
    Start();
}

PrivateSoundServer::~PrivateSoundServer() { Stop(); }

bool PrivateSoundServer::Start()
{
    // A server already running is kept.
    if (IsRunning())
        return true;
    const std::string program = FindProgram("pulseaudio");
    if (program.empty()) {
        m_problem = "pulseaudio is not installed (scripts/setup installs it)";
        return false;
    }
    const std::string folder = m_folder.Path();
    const std::string log = folder + "server.log";
    // -n skips the default configuration, --daemonize=no keeps m_pid the server's own process, and
    // --exit-idle-time=-1 stops it exiting when idle; the socket takes anonymous clients and two
    // null sinks give separate outputs.
    std::vector<std::string> words { program, "-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1",
        "--log-target=stderr", "--log-level=error",
        "-L", "module-native-protocol-unix socket=" + folder + "native auth-anonymous=1",
        "-L", "module-null-sink sink_name=vantor_a rate=48000",
        "-L", "module-null-sink sink_name=vantor_b rate=48000" };
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // The server keeps its cookie and state in the private folder, not in a home.
    std::vector<std::string> variables { "HOME=" + folder, "XDG_RUNTIME_DIR=" + folder,
        "XDG_CONFIG_HOME=" + folder + "config", "PATH=/usr/bin:/bin" };
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdin comes from /dev/null while stdout, and stderr through dup2, go to the log, so its
    // first line can explain an early exit.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int spawned = ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        m_pid = -1;
        m_problem = "pulseaudio could not be started";
        return false;
    }
    for (int poll = 0; poll < kStartPolls; ++poll) {
        // The server is ready once pactl info succeeds.
        if (RunTool("pactl", { "info" }))
            return true;
        int status = 0;
        // A server that has already exited is reaped and its log's first line becomes the problem.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            std::ifstream reason(log);
            std::string line;
            std::getline(reason, line);
            m_problem = "pulseaudio ended at once: " + line;
            return false;
        }
        Platform::MonotonicClock().SleepMs(kStartPollMs);
    }
    // No answer after all polls: the server is ended before the failure is reported.
    Stop();
    m_problem = "pulseaudio did not answer within five seconds";
    return false;
}

void PrivateSoundServer::Stop()
{
    if (!IsRunning())
        return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    // Blocks until the server ends, retrying when a signal interrupts the wait.
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The socket file is removed too, so no stale socket remains for a later Start.
    m_pid = -1;
    ::unlink((m_folder.Path() + "native").c_str());
}

bool PrivateSoundServer::SetDefaultSink(const std::string& sink) { return RunTool("pactl", { "set-default-sink", sink }); }

bool PrivateSoundServer::Play(const std::string& sink, const std::string& wavFile)
{
    return RunTool("paplay", { "--device=" + sink, wavFile });
}

bool PrivateSoundServer::RunTool(const std::string& tool, const std::vector<std::string>& arguments)
{
    const std::string program = FindProgram(tool);
    // A tool missing from PATH counts as failure, as does any nonzero exit.
    return !program.empty() && RunProcess(program, arguments).exitStatus == 0;
}

bool WriteToneWav(const std::string& path, double hertz, double seconds)
{
    constexpr uint32_t rate = 48000;
    constexpr uint32_t channels = 2;
    // 0.5 s at 48000 Hz gives 24000 frames and 24000 × 2 × 4 = 192000 data bytes.
    const auto frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * channels * 4;
    std::string bytes = "RIFF";
    // The RIFF size is the file length minus 8: the 44-byte header less 8, plus the data.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 3, 2); // IEEE float
    PutLittleEndian(bytes, channels, 2);
    PutLittleEndian(bytes, rate, 4);
    // Byte rate 48000 × 2 × 4 = 384000, then a block of 8 bytes per frame and 32 bits per sample.
    PutLittleEndian(bytes, rate * channels * 4, 4);
    PutLittleEndian(bytes, channels * 4, 2);
    PutLittleEndian(bytes, 32, 2);
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    for (uint32_t n = 0; n < frames; ++n) {
        // A float sine of amplitude 1; its bits go out as a little-endian word, the same value for
        // both channels.
        const auto value = static_cast<float>(std::sin(2 * std::numbers::pi * hertz * n / rate));
        uint32_t raw = 0;
        static_assert(sizeof raw == sizeof value);
        std::memcpy(&raw, &value, sizeof raw);
        PutLittleEndian(bytes, raw, 4);
        PutLittleEndian(bytes, raw, 4);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // True when the stream has no error after the write.
    return static_cast<bool>(file);
}

} // namespace TestSupport
