// The GTK back end on a (virtual) X server: a window that asks for its next paint from
// every paint, each paint taking longer than the screen's refresh, so that its next
// frame is always due at once, still lets input through between its frames.
#include "platform/ui/InputSimulator.h"
#include "platform/ui/RectMath.h"
#include "platform/ui/WindowSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace Ui = Platform::Ui;

namespace {

constexpr Ui::RECT kWindow { 100, 100, 300, 260 };
constexpr Ui::POINT kInWindow { 150, 150 };
constexpr auto kPaintTakes = std::chrono::milliseconds(25);
constexpr int kClickAfterPaints = 10;
constexpr int kGiveUpPaints = 200;

struct Run {
    int paints = 0;
    bool clicked = false;
};
Run g_run;

Ui::LRESULT BusyProc(Ui::HWND hwnd, Ui::UINT message, Ui::WPARAM wParam, Ui::LPARAM lParam)
{
    if (message == Ui::WM_LBUTTONDOWN) {
        g_run.clicked = true;
        Ui::PostQuitMessage(0);
        return 0;
    }
    if (message != Ui::WM_PAINT)
        return Ui::DefWindowProc(hwnd, message, wParam, lParam);
    Ui::PAINTSTRUCT paint;
    if (cairo_t* cr = Ui::BeginPaint(hwnd, &paint)) {
        cairo_set_source_rgb(cr, (++g_run.paints % 2) ? 0.8 : 0.2, 0.4, 0.6);
        cairo_paint(cr);
        Ui::EndPaint(hwnd, &paint);
    }
    std::this_thread::sleep_for(kPaintTakes);
    if (g_run.paints == kClickAfterPaints)
        Ui::Input().Click(kInWindow);
    if (g_run.paints >= kGiveUpPaints)
        Ui::PostQuitMessage(1);
    else
        Ui::InvalidateRect(hwnd, nullptr, Ui::FALSE);
    return 0;
}

} // namespace

TEST(GtkPacing, AWindowPaintingWithoutPauseStillTakesInputBetweenItsFrames)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    std::string error;
    ASSERT_TRUE(Ui::OpenWindowSystem(Ui::BackendKind::Gtk, &error)) << error;
    ASSERT_TRUE(Ui::RegisterClass({ "Busy", BusyProc, 0, Ui::CursorShape::Arrow }));
    const Ui::HWND hwnd = Ui::CreateWindowEx(0, "Busy", "busy", Ui::WS_POPUP | Ui::WS_VISIBLE, kWindow.left,
        kWindow.top, Ui::Width(kWindow), Ui::Height(kWindow), nullptr, 0, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    Ui::MSG msg;
    while (Ui::GetMessage(&msg, nullptr, 0, 0))
        Ui::DispatchMessage(&msg);
    EXPECT_TRUE(g_run.clicked) << "no click came through in " << g_run.paints << " paints";
    EXPECT_GT(g_run.paints, kClickAfterPaints) << "the window kept painting";
    Ui::DestroyWindow(hwnd);
    Ui::CloseWindowSystem();
}
