/*
 * Adds up the CPU time and run count of every thread of this process whose comm name equals the
 * one given, read from each thread's schedstat.
 */
#include "bench/music/ThreadCpuMeter.h"

#include <filesystem>
#include <fstream>

ThreadCpu ThreadCpuOf(const std::string& threadName)
{
    ThreadCpu total;
    std::error_code error;
    // If the task folder cannot be opened, error is set, the loop runs zero times and a zero total
    // is returned.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name != threadName)
            continue;
        uint64_t runNs = 0;
        uint64_t waitNs = 0;
        uint64_t runs = 0;
        // A thread whose schedstat cannot be read or parsed adds nothing to the total.
        if (std::ifstream(task.path() / "schedstat") >> runNs >> waitNs >> runs) {
            total.seconds += static_cast<double>(runNs) / 1e9;
            total.runs += runs;
        }
    }
    return total;
}
