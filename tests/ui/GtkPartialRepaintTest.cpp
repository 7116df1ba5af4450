// The GTK back end on a (virtual) X server: a window that repaints only a small
// rectangle after an invalidation of just that rectangle shows the new pixels on the
// screen, and only there.
#include "platform/core/Files.h"
#include "platform/ui/RectMath.h"
#include "platform/ui/WindowSystem.h"
#include "tests/ui/PixelExpect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Ui = Platform::Ui;

namespace {

constexpr Ui::UINT kStepMs = 100;
constexpr int kMarkStep = 3;
constexpr int kShootStep = 6;
constexpr int kGiveUpStep = 30;
constexpr Ui::RECT kWindow { 100, 100, 300, 260 };
constexpr Ui::RECT kMark { 20, 30, 60, 50 };

struct Run {
    Ui::HWND hwnd = nullptr;
    int step = 0;
    bool marked = false;
    Ui::RECT lastPaint {};
    cairo_surface_t* before = nullptr;
    cairo_surface_t* after = nullptr;
};
Run g_run;

// Grey everywhere; once marked, the mark is green. Each paint fills only its rcPaint,
// so a partial update leaves the rest of the image as it was.
Ui::LRESULT MarkProc(Ui::HWND hwnd, Ui::UINT message, Ui::WPARAM wParam, Ui::LPARAM lParam)
{
    if (message != Ui::WM_PAINT)
        return Ui::DefWindowProc(hwnd, message, wParam, lParam);
    Ui::PAINTSTRUCT paint;
    if (cairo_t* cr = Ui::BeginPaint(hwnd, &paint)) {
        g_run.lastPaint = paint.rcPaint;
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_paint(cr);
        if (g_run.marked) {
            cairo_set_source_rgb(cr, 0, 1, 0);
            cairo_rectangle(cr, kMark.left, kMark.top, kMark.right - kMark.left, kMark.bottom - kMark.top);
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
        g_run.before = Ui::CaptureScreen(kWindow);
        g_run.marked = true;
        Ui::InvalidateRect(g_run.hwnd, &kMark, Ui::FALSE);
    } else if (g_run.step == kShootStep) {
        g_run.after = Ui::CaptureScreen(kWindow);
        Ui::PostQuitMessage(0);
    } else if (g_run.step >= kGiveUpStep) {
        Ui::PostQuitMessage(1);
    }
}

std::string Save(cairo_surface_t* image, const std::string& name)
{
    const char* configured = std::getenv("VANTOR_TEST_ARTIFACTS");
    const std::string folder = configured && *configured ? configured : "test-artifacts";
    if (!Platform::MakeDirectoryPath(folder))
        return {};
    const std::string path = Platform::JoinPath(folder, name);
    return cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS ? path : std::string();
}

} // namespace

TEST(GtkPartialRepaint, AnInvalidatedRectangleReachesTheScreenAndNothingElseChanges)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    std::string error;
    ASSERT_TRUE(Ui::OpenWindowSystem(Ui::BackendKind::Gtk, &error)) << error;
    ASSERT_TRUE(Ui::RegisterClass({ "Mark", MarkProc, 0, Ui::CursorShape::Arrow }));
    g_run.hwnd = Ui::CreateWindowEx(0, "Mark", "partial repaint", Ui::WS_POPUP | Ui::WS_VISIBLE, kWindow.left,
        kWindow.top, kWindow.right - kWindow.left, kWindow.bottom - kWindow.top, nullptr, 0, nullptr, nullptr);
    ASSERT_NE(g_run.hwnd, nullptr);
    Ui::SetTimer(nullptr, 0, kStepMs, Step);
    Ui::MSG msg;
    while (Ui::GetMessage(&msg, nullptr, 0, 0))
        Ui::DispatchMessage(&msg);
    ASSERT_EQ(msg.wParam, 0u);
    ASSERT_NE(g_run.before, nullptr);
    ASSERT_NE(g_run.after, nullptr);
    const std::string path = Save(g_run.after, "ui_gtk_partial_repaint.png");
    EXPECT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());

    EXPECT_EQ(g_run.lastPaint, kMark) << "the last paint was the mark alone";
    UiTest::ExpectPixelNear(UiTest::ScreenPixel(g_run.before, 40, 40), 0xFF808080, 1, "the mark's place before");
    UiTest::ExpectPixelNear(UiTest::ScreenPixel(g_run.after, 40, 40), 0xFF00FF00, 1, "the mark on the screen");
    UiTest::ExpectPixelNear(UiTest::ScreenPixel(g_run.after, kMark.left, kMark.top), 0xFF00FF00, 1, "the mark's first pixel");
    UiTest::ExpectPixelNear(UiTest::ScreenPixel(g_run.after, kMark.right - 1, kMark.bottom - 1), 0xFF00FF00, 1,
        "the mark's last pixel");
    UiTest::ExpectPixelNear(UiTest::ScreenPixel(g_run.after, kMark.right, kMark.bottom), 0xFF808080, 1, "beside the mark");
    UiTest::ExpectPixelNear(UiTest::ScreenPixel(g_run.after, 150, 120), 0xFF808080, 1, "the rest of the window");
    cairo_surface_destroy(g_run.before);
    cairo_surface_destroy(g_run.after);
    Ui::CloseWindowSystem();
}
