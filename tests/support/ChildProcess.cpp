/*
 * Starts a program with posix_spawn and an explicit environment, keeps its process id, and lets a
 * test signal it, wait for it within a limit, or ask it for a report file. WaitForExit reaps the
 * child and resets the id, so Running, Signal and later waits then treat it as gone; the
 * destructor ends a program still running.
 */
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace TestSupport {

ChildProcess::ChildProcess(
    const std::string& program, const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    std::vector<std::string> command { program };
    command.insert(command.end(), arguments.begin(), arguments.end());
    // argv and envp point into these copies, which must live until posix_spawn returns.
    std::vector<std::string> variables(environment);
    std::vector<char*> argv;
    for (std::string& argument : command)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    // Only the given environment reaches the program; nothing is inherited. On failure the id is
    // -1, so Running is false.
    if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        m_pid = -1;
}

ChildProcess::~ChildProcess()
{
    // A zero limit only checks whether the program already ended, reaping it if so; otherwise it
    // gets SIGTERM and up to ten seconds to end.
    if (m_pid > 0 && WaitForExit(std::chrono::milliseconds(0)) == -1) {
        ::kill(m_pid, SIGTERM);
        WaitForExit(std::chrono::seconds(10));
    }
}

std::vector<std::string> ChildProcess::EnvironmentWith(
    const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    // before goes ahead of the inherited entries so that a name in it takes precedence.
    std::vector<std::string> variables(before);
    for (char** entry = environ; *entry; ++entry)
        variables.emplace_back(*entry);
    variables.insert(variables.end(), after.begin(), after.end());
    return variables;
}

void ChildProcess::Signal(int signal) const
{
    if (m_pid > 0)
        ::kill(m_pid, signal);
}

std::optional<std::string> ChildProcess::AskForReport(
    int signal, const std::string& path, std::chrono::milliseconds limit) const
{
    constexpr auto kStep = std::chrono::milliseconds(50);
    std::error_code ignored;
    // An old report is removed first so that it is not taken for the new one.
    std::filesystem::remove(path, ignored);
    Signal(signal);
    // Checks every 50 ms after the signal; a limit of 1000 ms gives 20 checks.
    for (auto waited = std::chrono::milliseconds(0); waited < limit; waited += kStep) {
        std::this_thread::sleep_for(kStep);
        if (std::filesystem::exists(path)) {
            std::ifstream file(path);
            std::stringstream text;
            text << file.rdbuf();
            return text.str();
        }
    }
    return std::nullopt;
}

int ChildProcess::WaitForExit(std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        if (m_pid <= 0)
            return -1;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            // A signal adds 128: ended by SIGTERM (15) gives 143.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= end)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace TestSupport
