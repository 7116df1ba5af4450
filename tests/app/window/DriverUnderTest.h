#pragma once

#include "tests/support/ChildProcess.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What the window's widget report says.
struct ShownControl {
    bool visible = false;
    int checked = -1; // -1: the control has no check state
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string title;
};
// A key of the keyboard picture (client coordinates, the colour it shows and its
// assignment) or a control of an open menu or dialog (screen coordinates, its title).
struct ShownArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string text;
    uint32_t colour = 0;
    bool editing = false; // a text entry is open in it (a dialog's edit, a step row)
};
// A row of the user-light list, in window coordinates.
struct ShownLightRow {
    int lightId = 0;
    bool marked = false;
    bool selected = false;
    bool editing = false; // renamed in place now
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string name;
};
// A control of an open pop-up or menu, in screen coordinates.
struct ShownPopupControl {
    int left = 0, top = 0, right = 0, bottom = 0;
};
struct ShownDriver {
    bool answered = false;
    bool visible = false;
    bool iconic = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    int page = 0;
    std::map<unsigned, ShownControl> controls;
    std::vector<std::string> toasts;
    std::map<unsigned, ShownArea> keys;
    std::vector<ShownLightRow> lightRows;
    std::map<unsigned, ShownPopupControl> popup;
    std::map<unsigned, ShownArea> menuItems;
    // The controls of the modal dialog over the window (the macro editor, the keyboard
    // access dialog) in screen coordinates, and the editor's step rows.
    std::map<unsigned, ShownArea> editorItems;
    std::vector<std::string> editorRows;
    // Where each of those rows is on the screen (outside the list when scrolled away).
    std::vector<ShownArea> editorRowAreas;
    // The rows of the window's lists by list id.
    std::map<unsigned, std::vector<std::string>> listRows;

    bool Checked(unsigned id) const { return controls.contains(id) && controls.at(id).checked == 1; }
};

// The VantorDriver program run as a user runs it, from the build's program folder, on
// the virtual X server.
class DriverUnderTest {
public:
    // launcher: words that start the program, before its own (setpriv and its options).
    DriverUnderTest(const std::string& reportFolder, const std::vector<std::string>& arguments,
        const std::vector<std::string>& environment = {}, const std::vector<std::string>& launcher = {});
    ~DriverUnderTest();
    DriverUnderTest(const DriverUnderTest&) = delete;
    DriverUnderTest& operator=(const DriverUnderTest&) = delete;

    ShownDriver Shown();
    ShownDriver WaitUntil(const std::function<bool(const ShownDriver&)>& condition,
        std::chrono::milliseconds limit = std::chrono::seconds(30));
    // The screen point in the middle of a control (the window's origin plus its rectangle).
    static std::pair<int, int> CentreOf(const ShownDriver& shown, unsigned id);
    int WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    std::string m_report;
    std::unique_ptr<TestSupport::ChildProcess> m_process;
};

// Starts the program and waits for it to end; its exit status (-1 when it did not).
int RunDriverToEnd(const std::vector<std::string>& arguments, std::chrono::milliseconds limit);
