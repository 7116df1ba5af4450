#include "tests/flashdesk/window/FlashdeskUnderTest.h"

#include "platform/core/Files.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr auto kStep = std::chrono::milliseconds(50);

ShownWindow Parse(const std::string& report)
{
    ShownWindow shown;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name;
        ShownWidget widget;
        std::getline(fields, name, '\t');
        std::string number;
        for (int* value : { &widget.x, &widget.y, &widget.width, &widget.height }) {
            std::getline(fields, number, '\t');
            *value = std::atoi(number.c_str());
        }
        std::getline(fields, widget.text);
        // Dialogs come after the main window; a later widget of the same name (an open
        // dialog's) wins.
        shown[name] = widget;
    }
    return shown;
}

} // namespace

FlashdeskUnderTest::FlashdeskUnderTest(
    const TestSupport::TempDir& folder, const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
    : m_report(folder / "widgets.txt")
{
    const std::string program = folder / "Flashdesk";
    std::filesystem::copy_file(FLASHDESK_PROGRAM, program, std::filesystem::copy_options::overwrite_existing);
    std::vector<std::string> variables { "FLASHDESK_WIDGET_REPORT=" + m_report, "LD_LIBRARY_PATH=" FLASHDESK_FOLDER };
    for (char** entry = environ; *entry; ++entry)
        variables.emplace_back(*entry);
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<std::string> command { program };
    command.insert(command.end(), arguments.begin(), arguments.end());

    std::vector<char*> argv;
    for (std::string& argument : command)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::remove(m_report.c_str());
    if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        m_pid = -1;
    // The first report comes when the window has appeared; signals are safe from then.
    for (auto waited = std::chrono::milliseconds(0); m_pid > 0 && waited < std::chrono::seconds(20); waited += kStep) {
        if (std::filesystem::exists(m_report))
            return;
        std::this_thread::sleep_for(kStep);
    }
}

FlashdeskUnderTest::~FlashdeskUnderTest()
{
    if (m_pid > 0 && WaitForExit(std::chrono::milliseconds(0)) == -1) {
        ::kill(m_pid, SIGTERM);
        WaitForExit();
    }
}

ShownWindow FlashdeskUnderTest::Shown()
{
    std::remove(m_report.c_str());
    Signal(SIGUSR2);
    for (auto waited = std::chrono::milliseconds(0); waited < std::chrono::seconds(5); waited += kStep) {
        std::this_thread::sleep_for(kStep);
        if (std::filesystem::exists(m_report)) {
            std::ifstream file(m_report);
            std::stringstream text;
            text << file.rdbuf();
            return Parse(text.str());
        }
    }
    return {};
}

ShownWindow FlashdeskUnderTest::WaitUntil(const std::function<bool(const ShownWindow&)>& condition,
    std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    ShownWindow shown = Shown();
    while (!condition(shown) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(kStep);
        shown = Shown();
    }
    return shown;
}

void FlashdeskUnderTest::Signal(int signal)
{
    if (m_pid > 0)
        ::kill(m_pid, signal);
}

int FlashdeskUnderTest::WaitForExit(std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= end)
            return -1;
        std::this_thread::sleep_for(kStep);
    }
}

std::string TextOf(const ShownWindow& shown, const std::string& name)
{
    const auto found = shown.find(name);
    return found == shown.end() ? std::string() : found->second.text;
}
