#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What the program's widget report says about one widget.
struct ShownWidget {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};
using ShownWindow = std::map<std::string, ShownWidget>;

// The Flashdesk program, run as a user runs it, from a folder of its own (where its
// config.ini lands) with the build's libraries.
class FlashdeskUnderTest {
public:
    // environment: extra NAME=VALUE entries.
    FlashdeskUnderTest(const TestSupport::TempDir& folder, const std::vector<std::string>& arguments,
        const std::vector<std::string>& environment = {});
    ~FlashdeskUnderTest();
    FlashdeskUnderTest(const FlashdeskUnderTest&) = delete;
    FlashdeskUnderTest& operator=(const FlashdeskUnderTest&) = delete;

    bool Started() const { return m_process->Running(); }
    // What the windows show now (empty when the program did not answer).
    ShownWindow Shown();
    // Asks until the condition holds; the last answer, which the caller checks.
    ShownWindow WaitUntil(const std::function<bool(const ShownWindow&)>& condition,
        std::chrono::milliseconds limit = std::chrono::seconds(30));
    void Signal(int signal);
    // Waits for the program to end; its exit status (-1 when it did not end in time).
    int WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    std::string m_report;
    std::unique_ptr<TestSupport::ChildProcess> m_process;
};

// The text a widget shows, empty when the window has no such widget.
std::string TextOf(const ShownWindow& shown, const std::string& name);
