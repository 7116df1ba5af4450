// The GTK back end on a (virtual) X server: a layered window over an opaque one shows
// its per-pixel alpha when a compositing manager runs, and the opaque fallback when
// none does. VANTOR_TEST_COMPOSITOR=1 says one was started for the test.
#include "platform/core/Files.h"
#include "platform/ui/WindowSystem.h"
#include "tests/ui/PixelExpect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Ui = Platform::Ui;

namespace {

// Step runs every 100 ms, so the five settle steps take at least half a second, and the give-up
// limit below is 80 × 100 ms = 8 seconds.
constexpr Ui::UINT kStepMs = 100;
// The screen is read after this many steps with the wanted compositing state, so that
// the windows have shown their frames.
constexpr int kSettleSteps = 5;
// From this step on Step posts quit code 1. The exit-code assertion then fails with a message
// instead of the test waiting forever.
constexpr int kGiveUpStep = 80;

// Step fills this from timer ticks, and the test body reads it after the message loop has ended.
struct Run {
    bool wantCompositor = false;
    int step = 0;
    // This counts steps that were in the wanted state. It is never reset, so those steps need not
    // come one after another.
    int settled = 0;
    bool composited = false;
    // Step takes this capture once the screen has settled; the test body writes it to a PNG and
    // then destroys it.
    cairo_surface_t* screen = nullptr;
};
Run g_run;

// Calls draw on the window's cairo context between BeginPaint and EndPaint; nothing is drawn when
// BeginPaint returns null.
void PaintWith(Ui::HWND hwnd, void (*draw)(cairo_t*))
{
    Ui::PAINTSTRUCT paint;
    if (cairo_t* cr = Ui::BeginPaint(hwnd, &paint)) {
        // SOURCE replaces each pixel, alpha included, instead of blending over what the buffer
        // held. Without it, painting rgba 0,0,0,0 would leave the old pixels and the layered
        // window would not turn transparent.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        draw(cr);
        Ui::EndPaint(hwnd, &paint);
    }
}

// Paints the lower window opaque red, which the checks below expect as 0xFFFF0000.
Ui::LRESULT SolidProc(Ui::HWND hwnd, Ui::UINT message, Ui::WPARAM wParam, Ui::LPARAM lParam)
{
    if (message != Ui::WM_PAINT)
        return Ui::DefWindowProc(hwnd, message, wParam, lParam);
    PaintWith(hwnd, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_paint(cr);
    });
    return 0;
}

// Transparent, with a white band at half alpha across client y = 50 to 100.
Ui::LRESULT BandProc(Ui::HWND hwnd, Ui::UINT message, Ui::WPARAM wParam, Ui::LPARAM lParam)
{
    if (message != Ui::WM_PAINT)
        return Ui::DefWindowProc(hwnd, message, wParam, lParam);
    PaintWith(hwnd, [](cairo_t* cr) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        // The band spans the layered window's whole 150-pixel width; placed at screen 150,150, it
        // covers screen y 200 to 250.
        cairo_rectangle(cr, 0, 50, 150, 50);
        cairo_fill(cr);
    });
    return 0;
}

// Timer callback that samples the compositing state on each tick. Once settled, it captures the
// screen before posting quit, so both windows are still showing in the capture.
void Step(Ui::HWND, Ui::UINT, Ui::UINT_PTR, Ui::DWORD)
{
    ++g_run.step;
    g_run.composited = Ui::IsScreenComposited();
    if (g_run.composited == g_run.wantCompositor)
        ++g_run.settled;
    if (g_run.settled >= kSettleSteps) {
        // The 400 × 400 area holds both windows: the red one spans 100 to 300 on each axis and the
        // layered one 150 to 300.
        g_run.screen = Ui::CaptureScreen({ 0, 0, 400, 400 });
        Ui::PostQuitMessage(0);
    } else if (g_run.step >= kGiveUpStep) {
        Ui::PostQuitMessage(1);
    }
}

void ExpectNear(uint32_t actual, uint32_t expected, const char* what)
{
    UiTest::ExpectPixelNear(actual, expected, 3, what);
}

} // namespace

TEST(GtkLayered, ALayeredWindowShowsItsAlphaOrTheOpaqueFallback)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    const char* compositor = std::getenv("VANTOR_TEST_COMPOSITOR");
    // Only the exact string 1 counts; when the variable is unset or holds any other value, the
    // test expects no compositor.
    g_run.wantCompositor = compositor && std::string(compositor) == "1";
    std::string error;
    ASSERT_TRUE(Ui::OpenWindowSystem(Ui::BackendKind::Gtk, &error)) << error;
    ASSERT_TRUE(Ui::RegisterClass({ "Solid", SolidProc, 0, Ui::CursorShape::Arrow }));
    ASSERT_TRUE(Ui::RegisterClass({ "Band", BandProc, 0, Ui::CursorShape::Arrow }));
    ASSERT_NE(Ui::CreateWindowEx(0, "Solid", "below", Ui::WS_POPUP | Ui::WS_VISIBLE, 100, 100, 200, 200, nullptr,
                  0, nullptr, nullptr),
        nullptr);
    ASSERT_NE(Ui::CreateWindowEx(Ui::WS_EX_LAYERED, "Band", "layered", Ui::WS_POPUP | Ui::WS_VISIBLE, 150, 150,
                  150, 150, nullptr, 0, nullptr, nullptr),
        nullptr);
    // This is a thread timer with no window, so DispatchMessage calls Step on each tick while the
    // loop below runs.
    Ui::SetTimer(nullptr, 0, kStepMs, Step);
    Ui::MSG msg;
    while (Ui::GetMessage(&msg, nullptr, 0, 0))
        Ui::DispatchMessage(&msg);
    // GetMessage returns false on WM_QUIT and leaves the PostQuitMessage code in wParam: 0 after
    // settling, 1 after giving up.
    ASSERT_EQ(msg.wParam, 0u) << "the screen never became " << (g_run.wantCompositor ? "composited" : "uncomposited");
    ASSERT_NE(g_run.screen, nullptr);

    const char* configured = std::getenv("VANTOR_TEST_ARTIFACTS");
    // The screenshot goes to VANTOR_TEST_ARTIFACTS when it is set and not empty, and otherwise to
    // test-artifacts relative to the working directory.
    const std::string folder = configured && *configured ? configured : "test-artifacts";
    ASSERT_TRUE(Platform::MakeDirectoryPath(folder));
    // A run with a compositor and a run without one write different files, so both can share one
    // folder.
    const std::string name = g_run.wantCompositor ? "ui_gtk_layered_composited.png" : "ui_gtk_layered_opaque.png";
    const std::string path = Platform::JoinPath(folder, name);
    EXPECT_EQ(cairo_surface_write_to_png(g_run.screen, path.c_str()), CAIRO_STATUS_SUCCESS);
    std::printf("screenshot: %s\n", path.c_str());

    // Screen 120,120 lies inside the red window but left of and above the layered one, which
    // starts at 150, so it is red in either case.
    ExpectNear(UiTest::ScreenPixel(g_run.screen, 120, 120), 0xFFFF0000, "the opaque window alone");
    if (g_run.wantCompositor) {
        // Screen 160,160 is client 10,10 of the layered window, above the band, where the window
        // painted alpha 0.
        ExpectNear(UiTest::ScreenPixel(g_run.screen, 160, 160), 0xFFFF0000, "the opaque window through the transparent part");
        // Screen 160,220 is client 10,70, inside the band. Half white over red gives 255, about
        // 128 and about 128, which is 0xFFFF8080 within the tolerance of 3.
        ExpectNear(UiTest::ScreenPixel(g_run.screen, 160, 220), 0xFFFF8080, "the band blends with the window below");
    } else {
        // Without a compositor the per-pixel alpha is laid over a 0x323232 backdrop instead of
        // over the window below.
        ExpectNear(UiTest::ScreenPixel(g_run.screen, 160, 160), 0xFF323232, "the backdrop where the window is transparent");
        // Half white over that backdrop gives 0.5 × 255 + 0.5 × 50 ≈ 153 per channel, which is
        // 0x99.
        ExpectNear(UiTest::ScreenPixel(g_run.screen, 160, 220), 0xFF999999, "the band laid over the backdrop");
    }
    cairo_surface_destroy(g_run.screen);
    Ui::CloseWindowSystem();
}
