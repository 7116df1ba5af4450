// The GTK back end on a (virtual) X server: two quick clicks make a double click even
// when the program is busy between them for longer than the double-click time.
#include "platform/ui/InputSimulator.h"
#include "platform/ui/WindowSystem.h"
#include "tests/ui/RecorderWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace Ui = Platform::Ui;
using UiTest::Recorder;

namespace {

// A tick every 100 ms: both clicks go out at the third tick, and the loop ends at the fifteenth,
// about 1.2 s later, time enough for both presses to be handled despite the 800 ms sleep.
constexpr Ui::UINT kStepMs = 100;
constexpr int kClickStep = 3;
constexpr int kLastStep = 15;
// Inside the window created at {100, 100, 300, 200}.
constexpr Ui::POINT kInWindow { 150, 150 };
// Longer than the double-click time.
constexpr auto kBusy = std::chrono::milliseconds(800);

int g_step = 0;

void Step(Ui::HWND, Ui::UINT, Ui::UINT_PTR, Ui::DWORD)
{
    ++g_step;
    if (g_step == kClickStep) {
        // Both clicks are sent back to back in one callback, so they are quick even though
        // handling the first press then blocks.
        Ui::Input().Click(kInWindow);
        Ui::Input().Click(kInWindow);
    } else if (g_step >= kLastStep) {
        Ui::PostQuitMessage(0);
    }
}

} // namespace

TEST(GtkDoubleClick, TwoQuickClicksMakeADoubleClickThoughTheProgramWasBusyBetweenThem)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    std::string error;
    ASSERT_TRUE(Ui::OpenWindowSystem(Ui::BackendKind::Gtk, &error)) << error;
    const Ui::HWND window = Recorder::Instance().Create({ 100, 100, 300, 200 });
    ASSERT_NE(window, nullptr);
    // Each left press blocks the message loop for kBusy, so the second press waits in the queue
    // past the double-click time.
    Recorder::Instance().handler = [](Ui::HWND, Ui::UINT message, Ui::WPARAM, Ui::LPARAM, Ui::LRESULT*) {
        if (message == Ui::WM_LBUTTONDOWN)
            std::this_thread::sleep_for(kBusy);
        return false;
    };
    Ui::SetTimer(nullptr, 0, kStepMs, Step);
    Ui::MSG msg;
    while (Ui::GetMessage(&msg, nullptr, 0, 0))
        Ui::DispatchMessage(&msg);

    // Exactly one plain press means the second press came as a double click rather than as another
    // press.
    EXPECT_EQ(Recorder::Instance().Of(window, Ui::WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(Recorder::Instance().Of(window, Ui::WM_LBUTTONDBLCLK).size(), 1u) << "the second press is a double click";
    // The recorder is a single shared instance, so its handler is cleared for whatever uses it
    // next.
    Recorder::Instance().handler = nullptr;
    Ui::DestroyWindow(window);
    Ui::CloseWindowSystem();
}
