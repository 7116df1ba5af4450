#include "platform/ui/headless/HeadlessScreen.h"
#include "tests/ui/RecorderWindow.h"

using namespace UiTest;

namespace {

class Presentation : public HeadlessTest {};

struct PaintRecord {
    int width = 0;
    int height = 0;
    double deviceScale = 0;
};

// Paints a red bar from the left edge to x = 5.5 logical pixels on a black window and
// records what the surface BeginPaint handed out looked like.
PaintRecord* PaintHalfPixelBar(HWND hwnd)
{
    static PaintRecord record;
    Recorder::Instance().handler = [hwnd](HWND target, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message != WM_PAINT || target != hwnd)
            return false;
        PAINTSTRUCT paint;
        cairo_t* cr = BeginPaint(hwnd, &paint);
        record.width = cairo_image_surface_get_width(paint.surface);
        record.height = cairo_image_surface_get_height(paint.surface);
        double unused = 0;
        cairo_surface_get_device_scale(paint.surface, &record.deviceScale, &unused);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 0, 0, 5.5, 20);
        cairo_fill(cr);
        EndPaint(hwnd, &paint);
        return true;
    };
    return &record;
}

} // namespace

TEST_F(Presentation, APaintSurfaceCarriesTheWindowScale)
{
    struct Case {
        int scale;
        int surfaceWidth;
        // The logical pixel at x = 5 is half covered by the bar at scale 1 and its
        // first device pixel fully covered at scale 2.
        uint32_t pixelAtFive;
    };
    for (const Case& c : { Case { 1, 40, 0xFF800000 }, Case { 2, 80, 0xFFFF0000 } }) {
        Headless()->SetWindowScale(c.scale);
        const HWND hwnd = Recorder::Instance().Create({ 100, 100, 140, 120 });
        EXPECT_EQ(GetWindowScale(hwnd), c.scale);
        const PaintRecord* painted = PaintHalfPixelBar(hwnd);
        PumpReady();
        EXPECT_EQ(painted->width, c.surfaceWidth) << "scale " << c.scale;
        EXPECT_EQ(painted->height, 20 * c.scale);
        EXPECT_EQ(painted->deviceScale, c.scale);
        EXPECT_NEAR(Headless()->PresentedPixel(hwnd, { 5, 10 }) >> 16 & 0xFF, c.pixelAtFive >> 16 & 0xFF, 1);
        EXPECT_EQ(Headless()->PresentedPixel(hwnd, { 2, 10 }), 0xFFFF0000u);
        EXPECT_EQ(Headless()->PresentedPixel(hwnd, { 30, 10 }), 0xFF000000u);

        // The screen shows the window at its logical size either way.
        cairo_surface_t* screen = CaptureScreen({ 100, 100, 140, 120 });
        EXPECT_EQ(cairo_image_surface_get_width(screen), 40);
        cairo_surface_flush(screen);
        const auto* row = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(screen) + 10 * cairo_image_surface_get_stride(screen));
        EXPECT_EQ(row[2], 0xFFFF0000u);
        EXPECT_EQ(row[30], 0xFF000000u);
        cairo_surface_destroy(screen);
        DestroyWindow(hwnd);
    }
    EXPECT_EQ(GetWindowScale(nullptr), 1) << "no window";
}
