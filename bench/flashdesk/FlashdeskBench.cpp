// Flashdesk's costs: reading a full 60 KB HEX image (MB/s of HEX text), the HEX to BIN
// conversion as a whole process against objcopy on the same file, and sixteen boot
// loaders flashed in parallel against one (emulated boot loaders, real clock: each
// run holds 2.4 s of the boot loader's mandated waits).
#include "emulator/BootLoader.h"
#include "flashdesk/FlashStation.h"
#include "flashdesk/HexImage.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/hid/BackendSelection.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Builds a HEX text of the full image in memory, writes it once per benchmark into a temporary
// folder, and times three things on it: the in-process loader, the converter run as a child
// process beside objcopy, and the flash station over emulated boot loaders. RunMs times a whole
// child from spawn to exit and turns any failure to start, any signal or any nonzero exit into -1,
// which the benchmarks treat as an error. FlashAllMs creates its emulated boot loaders before the
// station scans, keeps them alive through the runs, and times only from starting the idle slots to
// the end of the runs.
extern char** environ;

namespace {

// A full image as a HEX file with 16-byte data records, as compilers write them.
std::string FullImageHex()
{
    std::string text;
    char line[64];
    for (unsigned address = 0; address < Flashdesk::kMaxImageSize; address += 16) {
        // The checksum sums every byte of the record: length 16 (0x10), the address's high and low
        // bytes, type 0, then the data; for example, address 0x0120 starts the sum at 16 + 1 + 32
        // = 49.
        unsigned sum = 16 + (address >> 8) + (address & 0xFF);
        int at = std::snprintf(line, sizeof line, ":10%04X00", address);
        for (unsigned i = 0; i < 16; ++i) {
            // The data bytes depend only on address and index, so every run writes the same file.
            const unsigned byte = (address * 31 + i * 7) & 0xFF;
            sum += byte;
            at += std::snprintf(line + at, sizeof line - at, "%02X", byte);
        }
        // This is the two's complement of the sum's low byte, so all bytes of the record add to
        // zero mod 256; a low byte of 0 becomes 0x100, which the final mask turns back to 0x00.
        std::snprintf(line + at, sizeof line - at, "%02X\n", (0x100 - (sum & 0xFF)) & 0xFF);
        text += line;
    }
    return text + ":00000001FF\n";
}

class HexFile {
public:
    // Members initialise before the body, in declaration order: dir, then path and output inside
    // it, so the write finds its path ready.
    HexFile() { Platform::WriteFileAtomically(path, FullImageHex()); }
    TestSupport::TempDir dir;
    const std::string path = dir / "full.hex";
    const std::string output = dir / "full.bin";
};

double RunMs(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The children's standard output goes to /dev/null, so --help and --version do not mix their
    // text into the benchmark's report.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const uint64_t start = Platform::MonotonicClock().NowUs();
    pid_t child = 0;
    int status = 0;
    // posix_spawnp searches PATH, which lets objcopy be named without a folder.
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0 || waitpid(child, &status, 0) != child
        || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return static_cast<double>(Platform::MonotonicClock().NowUs() - start) / 1000;
}

void BM_HexParse(benchmark::State& state)
{
    HexFile file;
    const size_t bytes = Platform::ReadWholeFile(file.path)->size();
    for (auto _ : state) {
        const Flashdesk::HexImage image = Flashdesk::LoadHexFile(file.path);
        // Any image size other than kMaxImageSize counts as a failed load.
        if (image.image.size() != Flashdesk::kMaxImageSize)
            state.SkipWithError("the image did not load whole");
        benchmark::DoNotOptimize(image.image.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
    state.counters["hex_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HexParse)->Unit(benchmark::kMicrosecond);

// Both converters in each iteration, so that the machine's load weighs on them alike;
// the start of each program alone is timed as well (--help, --version).
void BM_HexToBinProcess(benchmark::State& state)
{
    HexFile file;
    double flashdesk = 0, objcopy = 0, flashdeskStart = 0, objcopyStart = 0;
    for (auto _ : state) {
        const double ours = RunMs({ FLASHDESK_PROGRAM, "--hex2bin", file.path, file.output });
        const double theirs = RunMs({ "objcopy", "-I", "ihex", "-O", "binary", file.path, file.output });
        const double ourStart = RunMs({ FLASHDESK_PROGRAM, "--help" });
        const double theirStart = RunMs({ "objcopy", "--version" });
        if (ours < 0 || theirs < 0 || ourStart < 0 || theirStart < 0) {
            state.SkipWithError("a converter failed");
            return;
        }
        flashdesk += ours;
        objcopy += theirs;
        flashdeskStart += ourStart;
        objcopyStart += theirStart;
    }
    // These are averages per iteration; the ratio divides the two sums, which equals the ratio of
    // the averages.
    const double n = static_cast<double>(state.iterations());
    state.counters["flashdesk_ms"] = flashdesk / n;
    state.counters["objcopy_ms"] = objcopy / n;
    state.counters["flashdesk_start_ms"] = flashdeskStart / n;
    state.counters["objcopy_start_ms"] = objcopyStart / n;
    state.counters["ratio_to_objcopy"] = flashdesk / objcopy;
}
BENCHMARK(BM_HexToBinProcess)->Unit(benchmark::kMillisecond)->Iterations(200);

double FlashAllMs(size_t bootLoaders, const std::vector<uint8_t>& image)
{
    std::vector<std::unique_ptr<Emulator::BootLoader>> loaders;
    for (size_t i = 0; i < bootLoaders; ++i)
        loaders.push_back(std::make_unique<Emulator::BootLoader>());
    Flashdesk::StationObserver quiet;
    Flashdesk::FlashStation station(image, { 0x258A, 0x010C, true, 0 }, quiet);
    station.Scan();
    station.AssignSlots();
    // The clock starts after scanning and slot assignment, so only the flashing itself is timed.
    const uint64_t start = Platform::MonotonicClock().NowUs();
    station.StartAllIdle();
    station.WaitForRuns();
    const double ms = static_cast<double>(Platform::MonotonicClock().NowUs() - start) / 1000;
    // A run counts only if every boot loader succeeded; for example, 15 successes out of 16 gives
    // -1.
    return station.Counters().successes == static_cast<int>(bootLoaders) ? ms : -1;
}

void BM_ParallelFlash(benchmark::State& state)
{
    Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual);
    const std::vector<uint8_t> image(Flashdesk::kMaxImageSize, 0x5C);
    double one = 0, sixteen = 0;
    for (auto _ : state) {
        // One and sixteen alternate in each iteration, so that the machine's load weighs on both
        // alike.
        const double single = FlashAllMs(1, image);
        const double parallel = FlashAllMs(16, image);
        if (single < 0 || parallel < 0) {
            state.SkipWithError("a flash failed");
            return;
        }
        one += single;
        sixteen += parallel;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["one_ms"] = one / n;
    state.counters["sixteen_ms"] = sixteen / n;
    // If the sixteen run fully in parallel, they take about as long as one, and the ratio comes
    // out near 1.
    state.counters["ratio_16_to_1"] = sixteen / one;
}
BENCHMARK(BM_ParallelFlash)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
