#pragma once

#include <cstdint>
#include <string>

// CPU time and times scheduled in, summed over this process's threads of one name, from
// /proc/self/task/*/schedstat: where a pipeline's share of a core goes, and how much of
// it is waking up rather than working.
struct ThreadCpu {
    double seconds = 0;
    uint64_t runs = 0; // times the threads got a CPU, mostly wake-ups

    ThreadCpu operator-(const ThreadCpu& earlier) const { return { seconds - earlier.seconds, runs - earlier.runs }; }
};

ThreadCpu ThreadCpuOf(const std::string& threadName);
