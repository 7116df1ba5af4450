// The GTK back end on a real (virtual) X server: a frameless layered dialog appears at
// its position, takes a click and a key through the X server and closes with a result.
#include "platform/core/Files.h"
#include "platform/ui/InputSimulator.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowSystem.h"
#include "zkui/core/MDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

// One step every 100 ms, so kGiveUpStep allows about five seconds.
constexpr UINT kStepTimer = 1;
constexpr UINT kStepMs = 100;
// Five seconds of steps before the test gives up on an event that never came.
constexpr int kGiveUpStep = 50;
constexpr uint32_t kFill = 0xFF2080C0; // opaque ARGB

class SmokeDialog : public MDialog {
public:
    // The SOURCE operator replaces the window's pixels rather than blending with them, so the fill
    // lands exactly; the band drawn next then keeps its half alpha in the window.
    LRESULT OnPaint() override
    {
        Ui::PAINTSTRUCT paint;
        cairo_t* cr = Ui::BeginPaint(GetSafeHwnd(), &paint);
        if (!cr)
            return 0;
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0x20 / 255.0, 0x80 / 255.0, 0xC0 / 255.0);
        cairo_paint(cr);
        // A translucent band that only a layered window can show as such.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        // The band covers client y 150 to 200 across the full 320 width, below the point
        // CheckScreen samples.
        cairo_rectangle(cr, 0, 150, 320, 50);
        cairo_fill(cr);
        Ui::EndPaint(GetSafeHwnd(), &paint);
        return 0;
    }

    LRESULT OnLButtonDown(UINT, CPoint point) override
    {
        clicked = point;
        return 0;
    }

    LRESULT OnKeyDown(UINT vk, UINT, UINT) override
    {
        key = vk;
        if (vk == Ui::VK_RETURN)
            DoOK();
        return 0;
    }

    // Step 3 samples the screen; step 4 clicks screen (240,180), which is client (40,80) for the
    // window at (200,100). The key is sent at step 6 only if the click arrived; OnKeyDown closes
    // with IDOK on VK_RETURN, which the test expects this key to be.
    void OnTimer(UINT) override
    {
        ++step;
        if (step == 3)
            CheckScreen();
        else if (step == 4)
            Ui::Input().Click({ 240, 180 });
        else if (step == 6 && clicked.x >= 0)
            Ui::Input().PressKey(0xff0d);
        else if (step >= kGiveUpStep)
            DoCancel();
    }

    void CheckScreen()
    {
        CRect rect;
        GetWindowRect(&rect);
        at = rect;
        cairo_surface_t* screen = Ui::CaptureScreen({ 0, 0, 640, 480 });
        cairo_surface_flush(screen);
        // Row 160, column 300 of the screen is client (100,60), above the band, so it shows the
        // plain fill; alpha is forced opaque before comparing with kFill.
        const auto* row = cairo_image_surface_get_data(screen) + 160 * cairo_image_surface_get_stride(screen);
        screenPixel = reinterpret_cast<const uint32_t*>(row)[300] | 0xFF000000;
        // The screenshot folder comes from the environment variable, or test-artifacts when it is
        // unset or empty; a failed write leaves screenshot empty.
        const char* configured = std::getenv("VANTOR_TEST_ARTIFACTS");
        const std::string folder = configured && *configured ? configured : "test-artifacts";
        if (Platform::MakeDirectoryPath(folder)) {
            screenshot = Platform::JoinPath(folder, "zkui_gtk_smoke.png");
            if (cairo_surface_write_to_png(screen, screenshot.c_str()) != CAIRO_STATUS_SUCCESS)
                screenshot.clear();
        }
        cairo_surface_destroy(screen);
    }

    int step = 0;
    // (-1,-1) means no click yet; step 6 checks it before sending the key.
    CPoint clicked { -1, -1 };
    UINT key = 0;
    CRect at;
    uint32_t screenPixel = 0;
    std::string screenshot;
};

} // namespace

TEST(GtkSmoke, FramelessLayeredDialogTakesAClickAndAKeyAndClosesWithAResult)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    std::string error;
    ASSERT_TRUE(Ui::OpenWindowSystem(Ui::BackendKind::Gtk, &error)) << error;
    {
        SmokeDialog dialog;
        // WS_EX_LAYERED is what lets the translucent band show as translucent.
        ASSERT_NE(dialog.Create(nullptr, "Vantor smoke test", Ui::WS_POPUP | Ui::WS_VISIBLE, Ui::WS_EX_LAYERED,
                      CRect(200, 100, 520, 300)),
            nullptr);
        dialog.SetTimer(kStepTimer, kStepMs);
        EXPECT_EQ(dialog.ShowModal(Ui::SW_SHOW), Ui::IDOK) << "gave up at step " << dialog.step;
        EXPECT_EQ(dialog.at, CRect(200, 100, 520, 300)) << "the dialog sits where it was put";
        EXPECT_EQ(dialog.screenPixel, kFill) << "the X server shows the dialog's paint at its position";
        EXPECT_EQ(dialog.clicked, CPoint(40, 80));
        EXPECT_EQ(dialog.key, Ui::VK_RETURN);
        EXPECT_FALSE(dialog.screenshot.empty()) << "screenshot saved";
        if (!dialog.screenshot.empty())
            std::printf("screenshot: %s\n", dialog.screenshot.c_str());
    }
    Ui::CloseWindowSystem();
}
