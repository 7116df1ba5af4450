#include "platform/ui/headless/HeadlessScreen.h"
#include "platform/ui/RectMath.h"
#include "platform/ui/UpdateRegion.h"
#include "tests/ui/PixelExpect.h"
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

namespace {

// Clears the window to transparent and paints a white band at half alpha across
// y = 10 to 20; counts its paints and remembers the last painted area.
struct BandPainter {
    int paints = 0;
    RECT lastArea;

    void Attach(HWND hwnd)
    {
        Recorder::Instance().handler = [this, hwnd](HWND target, UINT message, WPARAM, LPARAM, LRESULT*) {
            if (message != WM_PAINT || target != hwnd)
                return false;
            PAINTSTRUCT paint;
            cairo_t* cr = BeginPaint(hwnd, &paint);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_rgba(cr, 0, 0, 0, 0);
            cairo_paint(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
            cairo_rectangle(cr, 0, 10, 40, 10);
            cairo_fill(cr);
            EndPaint(hwnd, &paint);
            ++paints;
            lastArea = paint.rcPaint;
            return true;
        };
    }
};

void ExpectPixel(uint32_t actual, uint32_t expected, const char* what) { ExpectPixelNear(actual, expected, 1, what); }

} // namespace

TEST_F(Presentation, LayeredWindowsShowTheirAlphaWithACompositorAndAnOpaqueFallbackWithout)
{
    struct Case {
        const char* what;
        bool composited;
        DWORD exStyle;
        uint32_t clear; // where nothing was painted
        uint32_t band; // the half-transparent white band
    };
    const Case cases[] = {
        { "layered, composited: per-pixel alpha", true, WS_EX_LAYERED, 0x00000000, 0x80FFFFFF },
        { "layered, no compositor: over the backdrop", false, WS_EX_LAYERED, 0xFF323232, 0xFF999999 },
        { "not layered: opaque either way", false, 0, 0xFF000000, 0xFF808080 },
        { "not layered, composited", true, 0, 0xFF000000, 0xFF808080 },
    };
    for (const Case& c : cases) {
        Headless()->SetCompositing(c.composited);
        const HWND hwnd = Recorder::Instance().Create({ 0, 0, 40, 40 }, WS_POPUP | WS_VISIBLE, nullptr, c.exStyle);
        BandPainter painter;
        painter.Attach(hwnd);
        PumpReady();
        ExpectPixel(Headless()->PresentedPixel(hwnd, { 5, 30 }), c.clear, c.what);
        ExpectPixel(Headless()->PresentedPixel(hwnd, { 5, 15 }), c.band, c.what);
        DestroyWindow(hwnd);
    }

    // A compositor that stops (or starts) changes what layered windows show at once,
    // without waiting for them to paint.
    Headless()->SetCompositing(true);
    const HWND layered = Recorder::Instance().Create({ 0, 0, 40, 40 }, WS_POPUP | WS_VISIBLE, nullptr, WS_EX_LAYERED);
    BandPainter painter;
    painter.Attach(layered);
    PumpReady();
    Headless()->SetCompositing(false);
    ExpectPixel(Headless()->PresentedPixel(layered, { 5, 30 }), 0xFF323232, "compositor gone");
    Headless()->SetCompositing(true);
    ExpectPixel(Headless()->PresentedPixel(layered, { 5, 15 }), 0x80FFFFFF, "compositor back");
    EXPECT_EQ(painter.paints, 1);
}

TEST_F(Presentation, LayeredWindowsPresentWholeOthersOnlyTheUpdateRectangle)
{
    for (const DWORD exStyle : { DWORD { 0 }, WS_EX_LAYERED }) {
        const HWND hwnd = Recorder::Instance().Create({ 0, 0, 40, 40 }, WS_POPUP | WS_VISIBLE, nullptr, exStyle);
        BandPainter painter;
        painter.Attach(hwnd);
        PumpReady();
        const RECT small { 10, 12, 18, 16 };
        InvalidateRect(hwnd, &small, FALSE);
        PumpReady();
        EXPECT_EQ(painter.lastArea, small);
        const RECT expected = exStyle ? RECT { 0, 0, 40, 40 } : small;
        EXPECT_EQ(Headless()->LastPresentedParts(hwnd), std::vector { expected }) << (exStyle ? "layered" : "plain");
        DestroyWindow(hwnd);
    }
}

namespace {

// Fills all it may paint with a colour of its own per paint and keeps what BeginPaint
// handed it.
struct FloodPainter {
    int paints = 0;
    PAINTSTRUCT last;

    static uint32_t ColourOf(int paint) { return 0xFF000000u | static_cast<uint32_t>(paint * 40); }

    void Attach(HWND hwnd)
    {
        Recorder::Instance().handler = [this, hwnd](HWND target, UINT message, WPARAM, LPARAM, LRESULT*) {
            if (message != WM_PAINT || target != hwnd)
                return false;
            cairo_t* cr = BeginPaint(hwnd, &last);
            cairo_set_source_rgb(cr, 0, 0, ++paints * 40 / 255.0);
            cairo_paint(cr);
            EndPaint(hwnd, &last);
            return true;
        };
    }
};

} // namespace

TEST_F(Presentation, ChangesFarApartPaintAndReachTheScreenWithoutWhatLiesBetween)
{
    std::vector<RECT> manySpots;
    for (int i = 0; i <= static_cast<int>(UpdateRegion::kMaxParts); ++i)
        manySpots.push_back({ i % 20 * 2, i / 20 * 2, i % 20 * 2 + 1, i / 20 * 2 + 1 });
    struct Case {
        const char* what;
        std::vector<RECT> invalidated;
        std::vector<RECT> parts;
        POINT untouched; // a pixel no part covers
    };
    const Case cases[] = {
        { "two corners", { { 2, 2, 6, 6 }, { 30, 30, 34, 34 } }, { { 2, 2, 6, 6 }, { 30, 30, 34, 34 } }, { 15, 15 } },
        { "overlaps merge, also through a third", { { 0, 0, 10, 10 }, { 20, 0, 30, 10 }, { 8, 2, 22, 4 } },
            { { 0, 0, 30, 10 } }, { 35, 5 } },
        { "beyond the client", { { -5, 36, 4, 60 } }, { { 0, 36, 4, 40 } }, { 5, 38 } },
        { "too many spots paint their bounds", manySpots, { { 0, 0, 39, 7 } }, { 20, 20 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND hwnd = Recorder::Instance().Create({ 0, 0, 40, 40 });
        FloodPainter painter;
        painter.Attach(hwnd);
        PumpReady();
        ASSERT_EQ(painter.paints, 1);
        for (const RECT& rect : c.invalidated)
            InvalidateRect(hwnd, &rect, FALSE);
        PumpReady();
        EXPECT_EQ(painter.paints, 2) << "one paint for all of them";
        EXPECT_EQ(painter.last.rcParts, c.parts);
        EXPECT_EQ(Headless()->LastPresentedParts(hwnd), c.parts);
        for (const RECT& part : c.parts) {
            ExpectPixel(Headless()->PresentedPixel(hwnd, { part.left, part.top }), FloodPainter::ColourOf(2), "first");
            ExpectPixel(Headless()->PresentedPixel(hwnd, { part.right - 1, part.bottom - 1 }), FloodPainter::ColourOf(2),
                "last pixel of a part");
        }
        ExpectPixel(Headless()->PresentedPixel(hwnd, c.untouched), FloodPainter::ColourOf(1), "between the parts");
        DestroyWindow(hwnd);
    }
}

TEST_F(Presentation, InvalidationsBetweenFramesAddUpToOnePaint)
{
    Headless()->SetFramePacing(true);
    const HWND hwnd = Recorder::Instance().Create({ 0, 0, 40, 40 });
    BandPainter painter;
    painter.Attach(hwnd);
    PumpReady();
    ASSERT_EQ(painter.paints, 1);

    // The screen has not shown the first frame yet: the window waits with its update.
    for (int i = 0; i < 10; ++i) {
        const RECT rect { i, i, i + 2, i + 2 };
        InvalidateRect(hwnd, &rect, FALSE);
        PumpReady();
    }
    EXPECT_EQ(painter.paints, 1) << "no paint before the frame";
    Headless()->CompleteFrame();
    PumpReady();
    EXPECT_EQ(painter.paints, 2) << "one paint per frame";
    EXPECT_EQ(painter.lastArea, (RECT { 0, 0, 11, 11 })) << "the union of what was invalidated";

    // A frame that never comes holds a window back only for a while.
    InvalidateRect(hwnd, nullptr, FALSE);
    PumpReady();
    EXPECT_EQ(painter.paints, 2);
    MSG msg;
    GetMessage(&msg, nullptr, 0, 0); // waits on the virtual clock for the overdue frame
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    EXPECT_GE(m_clock.NowMs(), 100u);
    DispatchMessage(&msg);
    EXPECT_EQ(painter.paints, 3);

    // Without pacing (the default) a window paints whenever the queue is idle.
    Headless()->SetFramePacing(false);
    Headless()->CompleteFrame();
    for (int i = 0; i < 3; ++i) {
        InvalidateRect(hwnd, nullptr, FALSE);
        InvalidateRect(hwnd, nullptr, FALSE);
        PumpReady();
    }
    EXPECT_EQ(painter.paints, 6);
}

TEST_F(Presentation, AMessageForAfterTheFrameWaitsUntilTheScreenShowsIt)
{
    constexpr UINT kAfterFrame = WM_USER + 7;
    Headless()->SetFramePacing(true);
    const HWND hwnd = Recorder::Instance().Create({ 0, 0, 40, 40 });
    BandPainter painter;
    painter.Attach(hwnd);
    auto arrived = [hwnd] { return Recorder::Instance().Of(hwnd, kAfterFrame).size(); };

    // Asked for before the first paint: it waits for that frame, not for the paint.
    ASSERT_TRUE(PostMessageAfterFrame(hwnd, kAfterFrame, 0, 0));
    PumpReady();
    ASSERT_EQ(painter.paints, 1);
    EXPECT_EQ(arrived(), 0u) << "painted, but not on the screen yet";
    Headless()->CompleteFrame();
    PumpReady();
    EXPECT_EQ(arrived(), 1u);

    // A frame that never comes holds it back only as long as it holds the next paint.
    InvalidateRect(hwnd, nullptr, FALSE);
    PostMessageAfterFrame(hwnd, kAfterFrame, 0, 0);
    PumpReady();
    EXPECT_EQ(arrived(), 1u);
    MSG msg;
    GetMessage(&msg, nullptr, 0, 0);
    DispatchMessage(&msg);
    EXPECT_EQ(arrived(), 2u);
    EXPECT_GE(m_clock.NowMs(), 100u);

    // No frame coming: nothing to paint, or a hidden window.
    PumpReady();
    PostMessageAfterFrame(hwnd, kAfterFrame, 0, 0);
    PumpReady();
    EXPECT_EQ(arrived(), 3u) << "nothing to paint";
    InvalidateRect(hwnd, nullptr, FALSE);
    ShowWindow(hwnd, SW_HIDE);
    PostMessageAfterFrame(hwnd, kAfterFrame, 0, 0);
    PumpReady();
    EXPECT_EQ(arrived(), 4u) << "hidden";
    Headless()->SetFramePacing(false);
    DestroyWindow(hwnd);
}
