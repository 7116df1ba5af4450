// The GTK back end on a (virtual) X server: when the program activates one window and
// at once another (a menu opening its sub-menu), the X server's focus events for the
// first arrive afterwards; the second window must stay active all the same.
#include "platform/ui/WindowSystem.h"
#include "tests/ui/RecorderWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <string>

namespace Ui = Platform::Ui;
using UiTest::Recorder;

namespace {

constexpr Ui::UINT kStepMs = 100;
constexpr int kActivateStep = 3;
// Time enough for the server's focus events to come back.
constexpr int kLastStep = 13;

struct Run {
    Ui::HWND first = nullptr;
    Ui::HWND second = nullptr;
    int step = 0;
};
Run g_run;

void Step(Ui::HWND, Ui::UINT, Ui::UINT_PTR, Ui::DWORD)
{
    ++g_run.step;
    if (g_run.step == kActivateStep) {
        Recorder::Instance().Clear();
        Ui::SetActiveWindow(g_run.first);
        Ui::SetActiveWindow(g_run.second);
    } else if (g_run.step >= kLastStep) {
        Ui::PostQuitMessage(0);
    }
}

} // namespace

TEST(GtkFocus, LateFocusEventsOfAnEarlierWindowDoNotTakeTheActivationBack)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    std::string error;
    ASSERT_TRUE(Ui::OpenWindowSystem(Ui::BackendKind::Gtk, &error)) << error;
    g_run.first = Recorder::Instance().Create({ 100, 100, 300, 200 });
    g_run.second = Recorder::Instance().Create({ 320, 100, 520, 200 });
    ASSERT_NE(g_run.first, nullptr);
    ASSERT_NE(g_run.second, nullptr);
    Ui::SetTimer(nullptr, 0, kStepMs, Step);
    Ui::MSG msg;
    while (Ui::GetMessage(&msg, nullptr, 0, 0))
        Ui::DispatchMessage(&msg);

    EXPECT_EQ(Ui::GetActiveWindow(), g_run.second);
    const auto inactive = [](const UiTest::Received& m) { return (m.wParam & 0xFFFF) == Ui::WA_INACTIVE; };
    // From its activation on, the second window is never deactivated; once the first
    // has handed the activation on, it never gets it back.
    const std::vector<UiTest::Received> second = Recorder::Instance().Of(g_run.second, Ui::WM_ACTIVATE);
    const auto activated = std::find_if_not(second.begin(), second.end(), inactive);
    ASSERT_NE(activated, second.end()) << "the second window was activated";
    EXPECT_TRUE(std::none_of(activated, second.end(), inactive)) << "the second window lost the activation";
    const std::vector<UiTest::Received> first = Recorder::Instance().Of(g_run.first, Ui::WM_ACTIVATE);
    const auto handedOn = std::find_if(first.begin(), first.end(), inactive);
    ASSERT_NE(handedOn, first.end()) << "the first window was deactivated";
    EXPECT_TRUE(std::all_of(handedOn, first.end(), inactive)) << "the first window took the activation back";
    Ui::DestroyWindow(g_run.first);
    Ui::DestroyWindow(g_run.second);
    Ui::CloseWindowSystem();
}
