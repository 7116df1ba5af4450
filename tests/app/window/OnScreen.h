#pragma once

#include "tests/app/window/DriverUnderTest.h"
#include "tests/flashdesk/window/XDesktop.h"

#include <chrono>
#include <cstdint>
#include <vector>

// What a person looks for on the screen before acting on the program's windows. The
// widget report says what the program has asked for; on a loaded machine the X server
// shows it a moment later (a pop-up mapped, the keyboard given to a window), and a
// window the program has closed may still stand there. Each wait lasts until the
// screen agrees, fails the test with what the screen showed when it does not within
// the limit, and is true when it does.
class OnScreen {
public:
    static constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(30);

    explicit OnScreen(XDesktop& desktop) : m_desktop(desktop) {}

    // The program's main window, from its report.
    static ScreenRect MainWindowOf(const ShownDriver& shown) { return { shown.left, shown.top, shown.right, shown.bottom }; }
    static ScreenRect RectOf(const ShownArea& area) { return { area.left, area.top, area.right, area.bottom }; }

    // A click at the point reaches the main window: nothing lies over it there.
    bool MainWindowAt(const ScreenRect& mainWindow, int x, int y);
    // The area (screen coordinates) lies whole in a window of its own over the window
    // `below` (a menu, a pop-up or a dialog over the main window, a menu over a dialog)
    // and a click in its middle reaches that window.
    bool Over(const ScreenRect& below, const ScreenRect& area);
    // Keys go to the window over `below` that holds the area.
    bool KeysGoTo(const ScreenRect& below, const ScreenRect& area);
    // The part of the screen no longer shows the pixels it showed before.
    bool ChangedFrom(const ScreenRect& part, const std::vector<uint32_t>& before);
    // The part of the screen shows the same pixels twice in a row, the last frame
    // drawn; a part that keeps moving (the music page) is taken as it is after a while.
    void Settled(const ScreenRect& part);

private:
    XDesktop& m_desktop;
};
