/*
 * Runs the driver program as a child process and reads what its window shows. The constructor sets
 * a report path in the child's environment and waits for the first report file. Shown then signals
 * the child with SIGUSR2 and parses the tab-separated reply into a ShownDriver. WaitUntil polls
 * Shown until a condition holds, and CentreOf turns a control's window-relative rectangle into a
 * screen point.
 */
#include "tests/app/window/DriverUnderTest.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// One polling step, shared by the constructor's wait for the first report and by WaitUntil.
constexpr auto kStep = std::chrono::milliseconds(50);

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    // Consecutive tabs give empty fields, but a trailing tab adds none, so "toast\tHi" gives
    // {"toast", "Hi"}.
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

ShownDriver Parse(const std::string& report)
{
    ShownDriver shown;
    // Set even when the report is empty, so a parsed reply differs from the default-constructed
    // value that Shown returns on failure.
    shown.answered = true;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> f = Fields(line);
        // Lines are recognised by their first field; a line with an unknown tag or too few fields
        // is skipped.
        if (f.size() >= 8 && f[0] == "window") {
            shown.visible = f[1] == "1";
            shown.iconic = f[2] == "1";
            shown.left = std::stoi(f[3]), shown.top = std::stoi(f[4]);
            shown.right = std::stoi(f[5]), shown.bottom = std::stoi(f[6]);
            shown.page = std::stoi(f[7]);
        } else if (f.size() >= 9 && f[0] == "control") {
            // operator[] creates the entry, so a repeated id overwrites the earlier line's values;
            // f[2] is not read.
            ShownControl& control = shown.controls[static_cast<unsigned>(std::stoul(f[1]))];
            control.visible = f[3] == "1";
            control.checked = std::stoi(f[4]);
            control.left = std::stoi(f[5]), control.top = std::stoi(f[6]);
            control.right = std::stoi(f[7]), control.bottom = std::stoi(f[8]);
            control.title = f.size() > 9 ? f[9] : std::string();
        } else if (f.size() >= 7 && f[0] == "key") {
            ShownArea& key = shown.keys[static_cast<unsigned>(std::stoul(f[1]))];
            key.left = std::stoi(f[2]), key.top = std::stoi(f[3]);
            key.right = std::stoi(f[4]), key.bottom = std::stoi(f[5]);
            key.colour = static_cast<uint32_t>(std::stoul(f[6]));
            key.text = f.size() > 7 ? f[7] : std::string();
        } else if (f.size() >= 9 && f[0] == "row") {
            ShownLightRow row;
            // Rows keep report order and are appended without checking ids, so f[1] is not used.
            row.lightId = std::stoi(f[2]);
            row.marked = f[3] == "1";
            row.selected = f[4] == "1";
            row.left = std::stoi(f[5]), row.top = std::stoi(f[6]);
            row.right = std::stoi(f[7]), row.bottom = std::stoi(f[8]);
            row.name = f.size() > 9 ? f[9] : std::string();
            row.editing = f.size() > 10 && f[10] == "1";
            shown.lightRows.push_back(row);
        } else if (f.size() >= 6 && f[0] == "popup") {
            ShownPopupControl& control = shown.popup[static_cast<unsigned>(std::stoul(f[1]))];
            control.left = std::stoi(f[2]), control.top = std::stoi(f[3]);
            control.right = std::stoi(f[4]), control.bottom = std::stoi(f[5]);
        } else if (f.size() >= 3 && f[0] == "listrow") {
            shown.listRows[static_cast<unsigned>(std::stoul(f[1]))].push_back(f[2]);
        } else if (f.size() >= 2 && f[0] == "dialogrow") {
            // editorRows and editorRowAreas grow together and stay index-aligned; an area keeps
            // zero coordinates when the line has fewer than seven fields.
            shown.editorRows.push_back(f.size() > 2 ? f[2] : std::string());
            ShownArea& row = shown.editorRowAreas.emplace_back();
            if (f.size() >= 7)
                row.left = std::stoi(f[3]), row.top = std::stoi(f[4]), row.right = std::stoi(f[5]),
                row.bottom = std::stoi(f[6]);
            row.text = shown.editorRows.back();
            row.editing = f.size() > 7 && f[7] == "1";
        } else if (f.size() >= 6 && (f[0] == "menuitem" || f[0] == "dialogitem")) {
            // One branch fills either menuItems or editorItems, chosen by the tag.
            ShownArea& area = (f[0] == "menuitem" ? shown.menuItems : shown.editorItems)[static_cast<unsigned>(std::stoul(f[1]))];
            area.left = std::stoi(f[2]), area.top = std::stoi(f[3]);
            area.right = std::stoi(f[4]), area.bottom = std::stoi(f[5]);
            area.text = f.size() > 6 ? f[6] : std::string();
            area.editing = f.size() > 7 && f[7] == "1";
        } else if (f.size() >= 2 && f[0] == "toast") {
            shown.toasts.push_back(f[1]);
        }
    }
    return shown;
}

} // namespace

DriverUnderTest::DriverUnderTest(const std::string& reportFolder, const std::vector<std::string>& arguments,
    const std::vector<std::string>& environment, const std::vector<std::string>& launcher)
    : m_report(reportFolder + "/widgets.txt")
{
    std::vector<std::string> variables { "VANTOR_WIDGET_REPORT=" + m_report };
    variables.insert(variables.end(), environment.begin(), environment.end());
    // Deleting any stale report makes the existence check below wait for a file written by this
    // run.
    std::remove(m_report.c_str());
    std::vector<std::string> command(launcher);
    command.push_back(VANTOR_DRIVER_PROGRAM);
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The launcher words come first, so the first of them becomes the executable and the program
    // path becomes one of its arguments.
    m_process = std::make_unique<TestSupport::ChildProcess>(command.front(),
        std::vector<std::string>(command.begin() + 1, command.end()), TestSupport::ChildProcess::EnvironmentWith(variables));
    // The first report comes unasked once the window runs; signals are safe from then.
    for (auto waited = std::chrono::milliseconds(0); m_process->Running() && waited < std::chrono::seconds(30);
         waited += kStep) {
        // The wait also ends if the child exits or after 30 seconds; the constructor returns
        // either way, and Shown then gives an unanswered result.
        if (std::filesystem::exists(m_report))
            return;
        std::this_thread::sleep_for(kStep);
    }
}

DriverUnderTest::~DriverUnderTest() = default;

ShownDriver DriverUnderTest::Shown()
{
    // A child that has exited yields a ShownDriver whose answered is false.
    if (!m_process->Running())
        return {};
    const auto report = m_process->AskForReport(SIGUSR2, m_report, std::chrono::seconds(3));
    return report ? Parse(*report) : ShownDriver {};
}

ShownDriver DriverUnderTest::WaitUntil(const std::function<bool(const ShownDriver&)>& condition,
    std::chrono::milliseconds limit)
{
    return TestSupport::PollUntil<ShownDriver>([this] { return Shown(); }, condition, limit, kStep);
}

std::pair<int, int> DriverUnderTest::CentreOf(const ShownDriver& shown, unsigned id)
{
    const auto found = shown.controls.find(id);
    if (found == shown.controls.end())
        return { -1, -1 };
    const ShownControl& control = found->second;
    // Integer halves truncate: with window left 100 and a control from 10 to 31, x is 100 + 41 / 2
    // = 120.
    return { shown.left + (control.left + control.right) / 2, shown.top + (control.top + control.bottom) / 2 };
}

int DriverUnderTest::WaitForExit(std::chrono::milliseconds limit) { return m_process->WaitForExit(limit); }

int RunDriverToEnd(const std::vector<std::string>& arguments, std::chrono::milliseconds limit)
{
    // Adds no extra variables and sets no report path, so nothing here waits for a window.
    TestSupport::ChildProcess driver(VANTOR_DRIVER_PROGRAM, arguments, TestSupport::ChildProcess::EnvironmentWith({}));
    return driver.WaitForExit(limit);
}
