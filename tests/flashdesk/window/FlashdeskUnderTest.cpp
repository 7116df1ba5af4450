/*
 * Runs the real Flashdesk program as a child process, from a copy in the test folder, and reads
 * what its windows show. The widget report file is passed in through the environment; the
 * constructor treats the report's first appearance as the window being up. Shown then sends
 * SIGUSR2, waits for a fresh report and parses its tab-separated lines into a map from widget name
 * to position, size and text. WaitUntil repeats Shown until a condition holds or the time runs
 * out.
 */
#include "tests/flashdesk/window/FlashdeskUnderTest.h"

#include "platform/core/Files.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Polling interval for both the start-up wait and WaitUntil.
constexpr auto kStep = std::chrono::milliseconds(50);

// Each report line is name, x, y, width, height and text, separated by tabs. atoi turns a missing
// or non-numeric field into 0.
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
        // The rest of the line, tabs included, becomes the text.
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
    // overwrite_existing lets a second instance in the same folder, such as a restart, replace the
    // earlier copy.
    std::filesystem::copy_file(FLASHDESK_PROGRAM, program, std::filesystem::copy_options::overwrite_existing);
    // Removing an old report makes the wait below see only this process's report.
    std::remove(m_report.c_str());
    // The extra entries are merged with the caller's NAME=VALUE entries.
    m_process = std::make_unique<TestSupport::ChildProcess>(program, arguments,
        TestSupport::ChildProcess::EnvironmentWith(
            { "FLASHDESK_WIDGET_REPORT=" + m_report, "LD_LIBRARY_PATH=" FLASHDESK_FOLDER }, environment));
    // The first report comes when the window has appeared; signals are safe from then.
    for (auto waited = std::chrono::milliseconds(0); m_process->Running() && waited < std::chrono::seconds(20);
         waited += kStep) {
        // The wait ends after 20 seconds or when the process exits; the constructor does not fail
        // either way, and Started tells the caller which happened.
        if (std::filesystem::exists(m_report))
            return;
        std::this_thread::sleep_for(kStep);
    }
}

FlashdeskUnderTest::~FlashdeskUnderTest() = default;

ShownWindow FlashdeskUnderTest::Shown()
{
    // With no report within 5 seconds, an empty map is returned, and conditions such as contains()
    // then fail.
    const auto report = m_process->AskForReport(SIGUSR2, m_report, std::chrono::seconds(5));
    return report ? Parse(*report) : ShownWindow {};
}

ShownWindow FlashdeskUnderTest::WaitUntil(const std::function<bool(const ShownWindow&)>& condition,
    std::chrono::milliseconds limit)
{
    // Returns the last map it read, even if the condition never held.
    return TestSupport::PollUntil<ShownWindow>([this] { return Shown(); }, condition, limit, kStep);
}

void FlashdeskUnderTest::Signal(int signal) { m_process->Signal(signal); }

int FlashdeskUnderTest::WaitForExit(std::chrono::milliseconds limit) { return m_process->WaitForExit(limit); }

std::string TextOf(const ShownWindow& shown, const std::string& name)
{
    const auto found = shown.find(name);
    // A missing widget gives an empty string, so Number in the window tests reads it as 0.
    return found == shown.end() ? std::string() : found->second.text;
}
