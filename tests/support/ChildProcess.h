#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// A program a test starts and talks to while it runs; ended (SIGTERM) when the object
// goes if it still runs.
class ChildProcess {
public:
    // environment: the whole environment of the program, NAME=VALUE entries.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
        const std::vector<std::string>& environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The test's own environment with entries before it and after it (the first entry
    // of a name is the one a program sees).
    static std::vector<std::string> EnvironmentWith(
        const std::vector<std::string>& before, const std::vector<std::string>& after = {});

    bool Running() const { return m_pid > 0; }
    void Signal(int signal) const;
    // Its exit status (128 + the signal when one ended it); -1 when it did not end in time.
    int WaitForExit(std::chrono::milliseconds limit);
    // Asks the program with the signal to write a report to path and reads it; nothing
    // when no report came within the limit.
    std::optional<std::string> AskForReport(int signal, const std::string& path, std::chrono::milliseconds limit) const;

private:
    pid_t m_pid = -1;
};

// Asks until the answer satisfies the condition or the limit passes; the last answer.
template <typename Answer>
Answer PollUntil(const std::function<Answer()>& ask, const std::function<bool(const Answer&)>& condition,
    std::chrono::milliseconds limit, std::chrono::milliseconds step = std::chrono::milliseconds(50))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    Answer answer = ask();
    while (!condition(answer) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(step);
        answer = ask();
    }
    return answer;
}

} // namespace TestSupport
