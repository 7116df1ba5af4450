// The GTK back end on a (virtual) X server: changes at two places far apart repaint and
// reach the screen at those places only, and a part of the window that was covered
// while it changed shows the change once uncovered.
#include "platform/core/Files.h"
#include "platform/ui/RectMath.h"
#include "platform/ui/WindowSystem.h"
#include "tests/ui/PixelExpect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Ui = Platform::Ui;

namespace {

// Step runs every 100 ms and acts only on steps three apart, so each phase has 300 ms to paint and
// reach the screen before the next one starts.
constexpr Ui::UINT kStepMs = 100;
constexpr int kMarkStep = 3;
constexpr int kCoverStep = 6;
constexpr int kChangeCoveredStep = 9;
constexpr int kUncoverStep = 12;
constexpr int kShootStep = 15;
// Step posts quit code 1 from this step on; that happens only if the quit posted at kShootStep did
// not end the loop.
constexpr int kGiveUpStep = 40;
// This is the window's screen rectangle, 200 × 160. The captures are taken over it, so the checks
// read their pixels at client coordinates.
constexpr Ui::RECT kWindow { 100, 100, 300, 260 };
// The two marks are client rectangles far apart. Their bounding union also covers client 100,80,
// and the checks use that pixel to tell two separate repaints from one union repaint.
constexpr Ui::RECT kMark { 20, 30, 60, 50 };
constexpr Ui::RECT kFarMark { 140, 110, 180, 140 };
// Over the far mark, as a screen rectangle.
constexpr Ui::RECT kCover { 220, 190, 300, 260 };
// The first paint fills with this lighter grey and every later paint with the darker one. So a
// pixel still at 0x808080 was never repainted after the first paint.
constexpr uint32_t kFirstGrey = 0xFF808080;
constexpr uint32_t kLaterGrey = 0xFF404040;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

// MarkProc, Step and the test body share this state; the three captures are held here and
// destroyed at the end of the test.
struct Run {
    Ui::HWND hwnd = nullptr;
    Ui::HWND cover = nullptr;
    int step = 0;
    int paints = 0;
    bool marked = false;
    bool farMarkBlue = false;
    // Holds the paint parts of the first marked paint only, so the later repaint of the far mark
    // cannot overwrite them.
    std::vector<Ui::RECT> markParts;
    cairo_surface_t* before = nullptr;
    cairo_surface_t* withMarks = nullptr;
    cairo_surface_t* after = nullptr;
};
Run g_run;

// Sets the cairo source from the RGB bytes of argb and ignores the alpha byte; 0xFF404040 gives
// 64/255 ≈ 0.25 per channel. The caller then paints or fills.
void Fill(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgb(cr, (argb >> 16 & 0xFF) / 255.0, (argb >> 8 & 0xFF) / 255.0, (argb & 0xFF) / 255.0);
}

// Grey everywhere, lighter on the first paint than later, so that a later paint shows
// where it reached; once marked, the marks are green (the far one blue when told).
Ui::LRESULT MarkProc(Ui::HWND hwnd, Ui::UINT message, Ui::WPARAM wParam, Ui::LPARAM lParam)
{
    if (message != Ui::WM_PAINT)
        return Ui::DefWindowProc(hwnd, message, wParam, lParam);
    Ui::PAINTSTRUCT paint;
    if (cairo_t* cr = Ui::BeginPaint(hwnd, &paint)) {
        // The whole clip area turns grey before the marks are drawn, so any area a paint reaches
        // beyond the marks turns the darker grey.
        Fill(cr, ++g_run.paints == 1 ? kFirstGrey : kLaterGrey);
        cairo_paint(cr);
        if (g_run.marked) {
            Fill(cr, kGreen);
            cairo_rectangle(cr, kMark.left, kMark.top, Ui::Width(kMark), Ui::Height(kMark));
            cairo_fill(cr);
            Fill(cr, g_run.farMarkBlue ? kBlue : kGreen);
            cairo_rectangle(cr, kFarMark.left, kFarMark.top, Ui::Width(kFarMark), Ui::Height(kFarMark));
            cairo_fill(cr);
            if (g_run.markParts.empty())
                g_run.markParts = paint.rcParts;
        }
        Ui::EndPaint(hwnd, &paint);
    }
    return 0;
}

Ui::LRESULT CoverProc(Ui::HWND hwnd, Ui::UINT message, Ui::WPARAM wParam, Ui::LPARAM lParam)
{
    if (message != Ui::WM_PAINT)
        return Ui::DefWindowProc(hwnd, message, wParam, lParam);
    Ui::PAINTSTRUCT paint;
    if (cairo_t* cr = Ui::BeginPaint(hwnd, &paint)) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_paint(cr);
        Ui::EndPaint(hwnd, &paint);
    }
    return 0;
}

// Timer callback that runs the phases in order. It captures the screen and marks, then captures
// again and adds the cover, then turns the far mark blue while it is covered, then removes the
// cover, and finally captures and quits.
void Step(Ui::HWND, Ui::UINT, Ui::UINT_PTR, Ui::DWORD)
{
    ++g_run.step;
    if (g_run.step == kMarkStep) {
        g_run.before = Ui::CaptureScreen(kWindow);
        g_run.marked = true;
        // These are two separate invalidations of rectangles far apart; the test expects the paint
        // to receive them as two parts, not as one.
        Ui::InvalidateRect(g_run.hwnd, &kMark, Ui::FALSE);
        Ui::InvalidateRect(g_run.hwnd, &kFarMark, Ui::FALSE);
    } else if (g_run.step == kCoverStep) {
        g_run.withMarks = Ui::CaptureScreen(kWindow);
        // kCover in client coordinates is 120,90 to 200,160. It holds the far mark, 140,110 to
        // 180,140, whole and leaves the near mark uncovered.
        g_run.cover = Ui::CreateWindowEx(0, "Cover", "cover", Ui::WS_POPUP | Ui::WS_VISIBLE, kCover.left, kCover.top,
            Ui::Width(kCover), Ui::Height(kCover), nullptr, 0, nullptr, nullptr);
    } else if (g_run.step == kChangeCoveredStep) {
        // The far mark is changed and invalidated while the cover lies over it, so the new colour
        // has to last until the cover goes.
        g_run.farMarkBlue = true;
        Ui::InvalidateRect(g_run.hwnd, &kFarMark, Ui::FALSE);
    } else if (g_run.step == kUncoverStep) {
        Ui::DestroyWindow(g_run.cover);
    } else if (g_run.step == kShootStep) {
        g_run.after = Ui::CaptureScreen(kWindow);
        Ui::PostQuitMessage(0);
    } else if (g_run.step >= kGiveUpStep) {
        Ui::PostQuitMessage(1);
    }
}

// Writes image as a PNG under VANTOR_TEST_ARTIFACTS, or under test-artifacts when that is unset or
// empty. It returns the path, or an empty string when the folder or the file cannot be made.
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

TEST(GtkPartialRepaint, ChangesFarApartReachTheScreenAloneAndSurviveBeingCovered)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    std::string error;
    ASSERT_TRUE(Ui::OpenWindowSystem(Ui::BackendKind::Gtk, &error)) << error;
    ASSERT_TRUE(Ui::RegisterClass({ "Mark", MarkProc, 0, Ui::CursorShape::Arrow }));
    ASSERT_TRUE(Ui::RegisterClass({ "Cover", CoverProc, 0, Ui::CursorShape::Arrow }));
    g_run.hwnd = Ui::CreateWindowEx(0, "Mark", "partial repaint", Ui::WS_POPUP | Ui::WS_VISIBLE, kWindow.left,
        kWindow.top, Ui::Width(kWindow), Ui::Height(kWindow), nullptr, 0, nullptr, nullptr);
    ASSERT_NE(g_run.hwnd, nullptr);
    Ui::SetTimer(nullptr, 0, kStepMs, Step);
    Ui::MSG msg;
    while (Ui::GetMessage(&msg, nullptr, 0, 0))
        Ui::DispatchMessage(&msg);
    // wParam 0 means the quit came from the shoot step, so all three captures were taken.
    ASSERT_EQ(msg.wParam, 0u);
    ASSERT_NE(g_run.before, nullptr);
    ASSERT_NE(g_run.withMarks, nullptr);
    ASSERT_NE(g_run.after, nullptr);
    EXPECT_FALSE(Save(g_run.withMarks, "ui_gtk_partial_repaint.png").empty());
    const std::string path = Save(g_run.after, "ui_gtk_partial_repaint_uncovered.png");
    EXPECT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());

    // The paint should get two parts in the order they were invalidated, not their bounding union.
    EXPECT_EQ(g_run.markParts, (std::vector<Ui::RECT> { kMark, kFarMark })) << "the marks were painted on their own";
    const auto pixel = [](cairo_surface_t* shot, int x, int y) { return UiTest::ScreenPixel(shot, x, y); };
    UiTest::ExpectPixelNear(pixel(g_run.before, 40, 40), kFirstGrey, 1, "the mark's place before");
    for (const Ui::RECT& mark : { kMark, kFarMark }) {
        UiTest::ExpectPixelNear(pixel(g_run.withMarks, mark.left, mark.top), kGreen, 1, "a mark's first pixel");
        UiTest::ExpectPixelNear(pixel(g_run.withMarks, mark.right - 1, mark.bottom - 1), kGreen, 1, "a mark's last pixel");
        // Right and bottom are exclusive, so this is the first pixel diagonally past the mark's
        // corner. If it is still the first grey, the paint stopped at the mark.
        UiTest::ExpectPixelNear(pixel(g_run.withMarks, mark.right, mark.bottom), kFirstGrey, 1, "beside a mark");
    }
    // Client 100,80 lies between the marks but inside their union, so a union repaint would have
    // turned it the darker grey.
    UiTest::ExpectPixelNear(pixel(g_run.withMarks, 100, 80), kFirstGrey, 1, "between the marks, untouched");

    UiTest::ExpectPixelNear(pixel(g_run.after, kFarMark.left + 1, kFarMark.top + 1), kBlue, 1,
        "the change made under the cover, shown once uncovered");
    UiTest::ExpectPixelNear(pixel(g_run.after, kMark.left, kMark.top), kGreen, 1, "the other mark stays");
    // Client 190,150 lay under the cover but outside the far mark. It shows the first grey, so it
    // came back without MarkProc painting it again, since any later paint fills with the darker
    // grey.
    UiTest::ExpectPixelNear(pixel(g_run.after, 190, 150), kFirstGrey, 1, "where the cover lay, the window again");
    UiTest::ExpectPixelNear(pixel(g_run.after, 100, 80), kFirstGrey, 1, "between the marks, still untouched");
    cairo_surface_destroy(g_run.before);
    cairo_surface_destroy(g_run.withMarks);
    cairo_surface_destroy(g_run.after);
    Ui::CloseWindowSystem();
}
