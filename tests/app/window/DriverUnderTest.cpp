#include "tests/app/window/DriverUnderTest.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr auto kStep = std::chrono::milliseconds(50);

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

ShownDriver Parse(const std::string& report)
{
    ShownDriver shown;
    shown.answered = true;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() >= 8 && f[0] == "window") {
            shown.visible = f[1] == "1";
            shown.iconic = f[2] == "1";
            shown.left = std::stoi(f[3]), shown.top = std::stoi(f[4]);
            shown.right = std::stoi(f[5]), shown.bottom = std::stoi(f[6]);
            shown.page = std::stoi(f[7]);
        } else if (f.size() >= 9 && f[0] == "control") {
            ShownControl& control = shown.controls[static_cast<unsigned>(std::stoul(f[1]))];
            control.visible = f[3] == "1";
            control.checked = std::stoi(f[4]);
            control.left = std::stoi(f[5]), control.top = std::stoi(f[6]);
            control.right = std::stoi(f[7]), control.bottom = std::stoi(f[8]);
            control.title = f.size() > 9 ? f[9] : std::string();
        } else if (f.size() >= 3 && f[0] == "listrow") {
            shown.listRows[static_cast<unsigned>(std::stoul(f[1]))].push_back(f[2]);
        } else if (f.size() >= 2 && f[0] == "dialogrow") {
            shown.editorRows.push_back(f.size() > 2 ? f[2] : std::string());
        } else if (f.size() >= 6 && (f[0] == "key" || f[0] == "menuitem" || f[0] == "dialogitem")) {
            auto& areas = f[0] == "key" ? shown.keys : f[0] == "menuitem" ? shown.menuItems : shown.editorItems;
            ShownArea& area = areas[static_cast<unsigned>(std::stoul(f[1]))];
            area.left = std::stoi(f[2]), area.top = std::stoi(f[3]);
            area.right = std::stoi(f[4]), area.bottom = std::stoi(f[5]);
            area.text = f.size() > 6 ? f[6] : std::string();
        } else if (f.size() >= 2 && f[0] == "toast") {
            shown.toasts.push_back(f[1]);
        }
    }
    return shown;
}

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment)
{
    std::vector<std::string> command { VANTOR_DRIVER_PROGRAM };
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> variables(extraEnvironment);
    for (char** entry = environ; *entry; ++entry)
        variables.emplace_back(*entry);
    std::vector<char*> argv;
    for (std::string& argument : command)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, VANTOR_DRIVER_PROGRAM, nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

int WaitFor(pid_t& pid, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= end)
            return -1;
        std::this_thread::sleep_for(kStep);
    }
}

} // namespace

DriverUnderTest::DriverUnderTest(
    const std::string& reportFolder, const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
    : m_report(reportFolder + "/widgets.txt")
{
    std::vector<std::string> variables { "VANTOR_WIDGET_REPORT=" + m_report };
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::remove(m_report.c_str());
    m_pid = Spawn(arguments, variables);
    // The first report comes unasked once the window runs; signals are safe from then.
    for (auto waited = std::chrono::milliseconds(0); m_pid > 0 && waited < std::chrono::seconds(30); waited += kStep) {
        if (std::filesystem::exists(m_report))
            return;
        std::this_thread::sleep_for(kStep);
    }
}

DriverUnderTest::~DriverUnderTest()
{
    if (m_pid > 0 && WaitFor(m_pid, std::chrono::milliseconds(0)) == -1) {
        ::kill(m_pid, SIGTERM);
        WaitFor(m_pid, std::chrono::seconds(10));
    }
}

ShownDriver DriverUnderTest::Shown()
{
    if (m_pid <= 0)
        return {};
    std::remove(m_report.c_str());
    ::kill(m_pid, SIGUSR2);
    for (auto waited = std::chrono::milliseconds(0); waited < std::chrono::seconds(3); waited += kStep) {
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

ShownDriver DriverUnderTest::WaitUntil(const std::function<bool(const ShownDriver&)>& condition,
    std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    ShownDriver shown = Shown();
    while (!condition(shown) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(kStep);
        shown = Shown();
    }
    return shown;
}

std::pair<int, int> DriverUnderTest::CentreOf(const ShownDriver& shown, unsigned id)
{
    const auto found = shown.controls.find(id);
    if (found == shown.controls.end())
        return { -1, -1 };
    const ShownControl& control = found->second;
    return { shown.left + (control.left + control.right) / 2, shown.top + (control.top + control.bottom) / 2 };
}

int DriverUnderTest::WaitForExit(std::chrono::milliseconds limit) { return WaitFor(m_pid, limit); }

int RunDriverToEnd(const std::vector<std::string>& arguments, std::chrono::milliseconds limit)
{
    pid_t pid = Spawn(arguments, {});
    return pid > 0 ? WaitFor(pid, limit) : -1;
}
