#pragma once

#include <string>
#include <vector>

namespace TestSupport {

struct ProcessResult {
    int exitStatus = -1; // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs a program to its end with the test's environment (so an IsolatedHome applies)
// and collects what it wrote to standard output and standard error.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments);

} // namespace TestSupport
