// The GTK back end on a (virtual) X server: a window that slides in shows its own image
// as the slide ends, before anything repaints it, and a later change of a small part of
// it leaves the rest as it was. The slide's frames are images of their own, drawn from
// the window's presented image, which the screen may take from memory it shares with
// the program: they must not land in that memory.
#include "platform/ui/RectMath.h"
#include "platform/ui/WindowSystem.h"
#include "tests/ui/PixelExpect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <span>

namespace Ui = Platform::Ui;

namespace {

constexpr Ui::UINT kStepMs = 100;
constexpr int kMarkStep = 3;
constexpr int kShootStep = 6;
constexpr int kGiveUpStep = 40;
constexpr Ui::DWORD kSlideMs = 160;
constexpr Ui::RECT kWindow { 100, 100, 300, 260 };
constexpr Ui::RECT kMark { 20, 30, 60, 50 };
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;

struct Run {
    Ui::HWND hwnd = nullptr;
    int step = 0;
    bool marked = false;
    cairo_surface_t* slid = nullptr;
    cairo_surface_t* shot = nullptr;
};
Run g_run;

// Red above the middle, blue below, so that an image shown shifted is told apart; once
// marked, a green mark.
Ui::LRESULT StripedProc(Ui::HWND hwnd, Ui::UINT message, Ui::WPARAM wParam, Ui::LPARAM lParam)
{
    if (message != Ui::WM_PAINT)
        return Ui::DefWindowProc(hwnd, message, wParam, lParam);
    Ui::PAINTSTRUCT paint;
    if (cairo_t* cr = Ui::BeginPaint(hwnd, &paint)) {
        const int width = Ui::Width(kWindow), height = Ui::Height(kWindow);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 0, 0, width, height / 2);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_rectangle(cr, 0, height / 2, width, height - height / 2);
        cairo_fill(cr);
        if (g_run.marked) {
            cairo_set_source_rgb(cr, 0, 1, 0);
            cairo_rectangle(cr, kMark.left, kMark.top, Ui::Width(kMark), Ui::Height(kMark));
            cairo_fill(cr);
        }
        Ui::EndPaint(hwnd, &paint);
    }
    return 0;
}

void Step(Ui::HWND, Ui::UINT, Ui::UINT_PTR, Ui::DWORD)
{
    ++g_run.step;
    if (g_run.step == kMarkStep) {
        g_run.marked = true;
        Ui::InvalidateRect(g_run.hwnd, &kMark, Ui::FALSE);
    } else if (g_run.step == kShootStep) {
        g_run.shot = Ui::CaptureScreen(kWindow);
        Ui::PostQuitMessage(0);
    } else if (g_run.step >= kGiveUpStep) {
        Ui::PostQuitMessage(1);
    }
}

} // namespace

TEST(GtkAnimate, AWindowThatSlidInShowsItsImageAndKeepsItAroundALaterChange)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    std::string error;
    ASSERT_TRUE(Ui::OpenWindowSystem(Ui::BackendKind::Gtk, &error)) << error;
    ASSERT_TRUE(Ui::RegisterClass({ "Striped", StripedProc, 0, Ui::CursorShape::Arrow }));
    g_run.hwnd = Ui::CreateWindowEx(0, "Striped", "slide", Ui::WS_POPUP, kWindow.left, kWindow.top, Ui::Width(kWindow),
        Ui::Height(kWindow), nullptr, 0, nullptr, nullptr);
    ASSERT_NE(g_run.hwnd, nullptr);
    ASSERT_TRUE(Ui::AnimateWindow(g_run.hwnd, kSlideMs, Ui::AW_SLIDE | Ui::AW_VER_POSITIVE));
    g_run.slid = Ui::CaptureScreen(kWindow);
    Ui::SetTimer(nullptr, 0, kStepMs, Step);
    Ui::MSG msg;
    while (Ui::GetMessage(&msg, nullptr, 0, 0))
        Ui::DispatchMessage(&msg);
    ASSERT_EQ(msg.wParam, 0u);
    ASSERT_NE(g_run.slid, nullptr);
    ASSERT_NE(g_run.shot, nullptr);

    const int width = Ui::Width(kWindow), height = Ui::Height(kWindow);
    struct Expected {
        int x, y;
        uint32_t colour;
        const char* what;
    };
    const Expected stripes[] = {
        { 5, 2, kRed, "the top edge" },
        { width - 5, height / 2 - 2, kRed, "just above the middle" },
        { 5, height / 2 + 1, kBlue, "just below the middle" },
        { width - 5, height - 2, kBlue, "the bottom edge" },
    };
    const Expected mark[] = {
        { kMark.left, kMark.top, kGreen, "the mark's first pixel" },
        { kMark.right - 1, kMark.bottom - 1, kGreen, "the mark's last pixel" },
        { kMark.right, kMark.bottom, kRed, "beside the mark" },
    };
    const auto expect = [](cairo_surface_t* shot, std::span<const Expected> points, const char* when) {
        SCOPED_TRACE(when);
        for (const Expected& point : points)
            UiTest::ExpectPixelNear(UiTest::ScreenPixel(shot, point.x, point.y), point.colour, 1, point.what);
    };
    expect(g_run.slid, stripes, "as the slide ends");
    expect(g_run.shot, stripes, "after the mark");
    expect(g_run.shot, mark, "after the mark");
    cairo_surface_destroy(g_run.slid);
    cairo_surface_destroy(g_run.shot);
    Ui::CloseWindowSystem();
}
