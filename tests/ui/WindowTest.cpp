/*
 * Exercises the headless window system through recorder windows. It covers the message order of
 * creation and destruction, owners and children with their coordinates and Z order, minimise and
 * maximise against a chosen monitor's work area, how layered windows present alpha, and what a
 * screen capture shows. Messages are checked in the shared recorder's log. PaintWith installs the
 * single paint handler, so each window has to be painted before another one takes the handler
 * over.
 */
#include "platform/ui/headless/HeadlessScreen.h"
#include "tests/ui/RecorderWindow.h"

using namespace UiTest;

namespace {

// Adds nothing of its own; each test gets HeadlessTest's fresh window system and virtual clock.
class Windows : public HeadlessTest {};

// Fills the whole client with one colour (straight alpha) when painted.
void PaintWith(HWND hwnd, double r, double g, double b, double a)
{
    // Replaces the recorder's one handler, so from now on only this window paints this way, and
    // earlier windows fall back to the default procedure. The capture is by value, so hwnd and the
    // colour outlive the call.
    Recorder::Instance().handler = [=](HWND target, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message != WM_PAINT || target != hwnd)
            return false;
        PAINTSTRUCT paint;
        cairo_t* cr = BeginPaint(hwnd, &paint);
        // SOURCE writes the colour and alpha as given instead of blending them over what the
        // surface held, so the alpha reaches presentation unchanged.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, r, g, b, a);
        cairo_paint(cr);
        EndPaint(hwnd, &paint);
        return true;
    };
}

} // namespace

TEST_F(Windows, CreationAndDestructionSendTheirMessagesInOrder)
{
    Recorder& recorder = Recorder::Instance();
    const HWND owner = recorder.Create({ 10, 20, 110, 70 });
    EXPECT_EQ(recorder.Messages(owner),
        (std::vector<UINT> { WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE,
            WM_SETFOCUS }));
    // The rect spans 10 to 110 by 20 to 70; Create passes right - left and bottom - top, so
    // WM_SIZE reports 100 by 50.
    EXPECT_EQ(recorder.Of(owner, WM_SIZE)[0].lParam, MAKELPARAM(100, 50));
    const HWND owned = recorder.Create({ 0, 0, 10, 10 }, WS_POPUP, owner);
    const HWND child = recorder.Create({ 1, 1, 5, 5 }, WS_CHILD | WS_VISIBLE, owner);
    // Cleared so that the log holds only what DestroyWindow sends.
    recorder.Clear();
    ASSERT_TRUE(DestroyWindow(owner));
    std::vector<std::pair<HWND, UINT>> order;
    for (const Received& received : recorder.m_log)
        if (received.message == WM_DESTROY || received.message == WM_NCDESTROY)
            order.push_back({ received.hwnd, received.message });
    const std::vector<std::pair<HWND, UINT>> expected { { owned, WM_DESTROY }, { owned, WM_NCDESTROY },
        { owner, WM_DESTROY }, { child, WM_DESTROY }, { child, WM_NCDESTROY }, { owner, WM_NCDESTROY } };
    EXPECT_EQ(order, expected) << "owned windows go first, children between their parent's two messages";
    EXPECT_FALSE(IsWindow(owner) || IsWindow(owned) || IsWindow(child));
    const HWND later = recorder.Create({ 0, 0, 10, 10 });
    EXPECT_TRUE(later != owner && later != owned && later != child) << "handles are never reused";

    // Refusing WM_NCCREATE with a FALSE result makes creation fail. Every other message still goes
    // to the default procedure, and TearDown drops the handler.
    recorder.handler = [](HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
        *result = FALSE;
        return message == WM_NCCREATE;
    };
    EXPECT_EQ(recorder.Create({ 0, 0, 10, 10 }), nullptr) << "WM_NCCREATE refused the window";
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr), nullptr);
}

TEST_F(Windows, OwnersChildrenCoordinatesAndZOrder)
{
    Recorder& recorder = Recorder::Instance();
    const HWND owner = recorder.Create({ 100, 100, 400, 300 });
    const HWND child = recorder.Create({ 20, 30, 120, 80 }, WS_CHILD | WS_VISIBLE, owner);
    const HWND popup = recorder.Create({ 150, 150, 250, 250 }, WS_POPUP | WS_VISIBLE, child);
    // The pop-up was created with the child as its parent, yet its owner resolves to the child's
    // top-level window.
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner) << "the owner is the top-level window of the given parent";
    EXPECT_EQ(GetParent(child), owner);
    EXPECT_EQ(GetWindow(child, GW_OWNER), nullptr);
    RECT rect;
    // The child at (20, 30) inside an owner at (100, 100) lands at (120, 130) on the screen; its
    // client point (5, 5) becomes (125, 135).
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.top, 130);
    POINT point { 5, 5 };
    ClientToScreen(child, &point);
    EXPECT_EQ(point.x, 125);
    EXPECT_EQ(point.y, 135);
    POINT mapped[2] = { { 7, 8 }, { 1, 2 } };
    MapWindowPoints(child, child, mapped, 1);
    // Mapping into the parent adds the child's offset: (1, 2) becomes (21, 32).
    MapWindowPoints(child, owner, mapped + 1, 1);
    EXPECT_EQ(mapped[0].x, 7) << "a window onto itself maps nothing";
    EXPECT_EQ(mapped[1].x, 21);
    EXPECT_EQ(mapped[1].y, 32);

    EXPECT_EQ(WindowFromPoint({ 160, 160 }), popup) << "the owned pop-up is above its owner";
    EXPECT_EQ(WindowFromPoint({ 125, 135 }), child);
    EXPECT_EQ(WindowFromPoint({ 390, 290 }), owner);
    // Created later and covering 0 to 500, the new window is above the owner at (390, 290).
    const HWND other = recorder.Create({ 0, 0, 500, 500 });
    EXPECT_EQ(WindowFromPoint({ 390, 290 }), other);
    // Raising the owner also keeps its owned pop-up above it, as the check at (160, 160) shows.
    BringWindowToTop(owner);
    EXPECT_EQ(WindowFromPoint({ 390, 290 }), owner);
    EXPECT_EQ(WindowFromPoint({ 160, 160 }), popup) << "raising an owner raises what it owns";

    // Moving the owner to (0, 0) moves the child with it, from 120 to 20 on the screen.
    MoveWindow(owner, 0, 0, 300, 200, TRUE);
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.left, 20) << "children move with their parent";

    EXPECT_TRUE(SetProp(owner, "Vantor", 1));
    EXPECT_EQ(GetProp(owner, "Vantor"), 1);
    EXPECT_EQ(GetProp(popup, "Vantor"), 0);
    // RemoveProp returns the value it removed; afterwards GetProp reads 0, the same as for a
    // window that never had the property.
    EXPECT_EQ(RemoveProp(owner, "Vantor"), 1);
    EXPECT_EQ(GetProp(owner, "Vantor"), 0);
    SetWindowText(owner, "Title");
    EXPECT_EQ(GetWindowText(owner), "Title");
}

TEST_F(Windows, MinimiseMaximiseRestoreAndTheNearestWorkArea)
{
    // Each monitor has its bounds and then its work area; the second work area starts 30 pixels
    // down.
    Headless()->SetMonitors({ { { 0, 0, 1000, 800 }, { 0, 0, 1000, 760 } },
        { { 1000, 0, 2000, 800 }, { 1000, 30, 2000, 800 } } });
    Recorder& recorder = Recorder::Instance();
    // At 1100 to 1400 the window lies on the second monitor, so the work area starts at (1000,
    // 30).
    const HWND hwnd = recorder.Create({ 1100, 100, 1400, 300 });
    RECT work;
    GetWorkAreaNearestWindow(hwnd, &work);
    EXPECT_EQ(work.left, 1000);
    EXPECT_EQ(work.top, 30);
    // Cleared so that the WM_SIZE checks at the end see only the show-state changes.
    recorder.Clear();

    // Maximising fills the work area: left 1000, top 30, bottom 800.
    ShowWindow(hwnd, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(hwnd));
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 1000);
    EXPECT_EQ(rect.top, 30);
    EXPECT_EQ(rect.bottom, 800);
    ShowWindow(hwnd, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(hwnd));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    // The first restore from minimised returns the window to maximised; only the second brings
    // back the rect 1100 to 1400.
    ShowWindow(hwnd, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(hwnd)) << "a maximised window minimised and restored is maximised again";
    ShowWindow(hwnd, SW_RESTORE);
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 1100);
    EXPECT_EQ(rect.right, 1400);
    std::vector<WPARAM> kinds;
    for (const Received& size : recorder.Of(hwnd, WM_SIZE))
        kinds.push_back(size.wParam);
    EXPECT_EQ(kinds, (std::vector<WPARAM> { SIZE_MAXIMIZED, SIZE_MINIMIZED, SIZE_MAXIMIZED, SIZE_RESTORED }));
}

TEST_F(Windows, LayeredWindowsPresentTheirAlphaOthersAreOpaque)
{
    struct Case {
        const char* what;
        DWORD exStyle;
        DWORD layeredFlags;
        COLORREF key;
        BYTE alpha;
        double r, g, b, a;
        uint32_t expected;
    };
    // Not layered: half red in straight alpha seen over black becomes opaque 0x80 red. Layered
    // keeps alpha 0x80 with full red. A constant alpha of 128 turns opaque blue into alpha 0x80.
    // Green painted under a green key becomes fully transparent, and blue misses the key and stays
    // opaque.
    const Case cases[] = {
        { "not layered: seen over black", 0, 0, 0, 0, 1, 0, 0, 0.5, 0xFF800000 },
        { "layered: per-pixel alpha", WS_EX_LAYERED, 0, 0, 0, 1, 0, 0, 0.5, 0x80FF0000 },
        { "constant alpha", WS_EX_LAYERED, LWA_ALPHA, 0, 128, 0, 0, 1, 1, 0x800000FF },
        { "colour key hits", WS_EX_LAYERED, LWA_COLORKEY, RGB(0, 255, 0), 0, 0, 1, 0, 1, 0x00000000 },
        { "colour key misses", WS_EX_LAYERED, LWA_COLORKEY, RGB(0, 255, 0), 0, 0, 0, 1, 1, 0xFF0000FF },
    };
    for (const Case& c : cases) {
        const HWND hwnd = Recorder::Instance().Create({ 0, 0, 20, 20 }, WS_POPUP | WS_VISIBLE, nullptr, c.exStyle);
        // With no flags the layered window shows its per-pixel alpha.
        if (c.layeredFlags) {
            ASSERT_TRUE(SetLayeredWindowAttributes(hwnd, c.key, c.alpha, c.layeredFlags)) << c.what;
        }
        PaintWith(hwnd, c.r, c.g, c.b, c.a);
        PumpReady();
        const uint32_t pixel = Headless()->PresentedPixel(hwnd, { 5, 5 });
        // Alpha is allowed a step of 1, since half of 255 may round to 127 or 128.
        EXPECT_NEAR(pixel >> 24, c.expected >> 24, 1) << c.what;
        // Colour is compared only where alpha is not zero; the key-hit case expects zero alpha,
        // and its colour is not checked.
        if (c.expected >> 24) {
            EXPECT_EQ(pixel & 0xFFFFFF, c.expected & 0xFFFFFF) << c.what;
        }
        DestroyWindow(hwnd);
    }
    const HWND plain = Recorder::Instance().Create({ 0, 0, 20, 20 });
    EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 10, LWA_ALPHA)) << "only layered windows take attributes";
}

TEST_F(Windows, TheScreenShowsWindowsInZOrderAndAnimationsEndFullyShown)
{
    // The bottom window is painted before the next window is created, because PaintWith on that
    // window replaces the handler.
    const HWND below = Recorder::Instance().Create({ 0, 0, 40, 40 });
    PaintWith(below, 1, 0, 0, 1);
    PumpReady();
    // Created without WS_VISIBLE, so AnimateWindow is what shows it.
    const HWND above = Recorder::Instance().Create({ 20, 20, 60, 60 }, WS_POPUP);
    PaintWith(above, 0, 0, 1, 1);
    ASSERT_TRUE(AnimateWindow(above, 200, AW_SLIDE | AW_VER_POSITIVE));
    EXPECT_TRUE(IsWindowVisible(above));
    // An animation that shows a window already visible returns false.
    EXPECT_FALSE(AnimateWindow(above, 200, AW_SLIDE)) << "already shown";
    PumpReady();

    // The capture covers both windows and some desktop: (30, 30) lies in both windows and shows
    // the newer one, and (70, 70) lies in neither.
    cairo_surface_t* screen = CaptureScreen({ 0, 0, 80, 80 });
    ASSERT_NE(screen, nullptr);
    cairo_surface_flush(screen);
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(screen)
            + y * cairo_image_surface_get_stride(screen))[x];
    };
    EXPECT_EQ(pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(pixel(30, 30), 0xFF0000FFu) << "the newer window is on top";
    EXPECT_EQ(pixel(70, 70), 0xFF000000u) << "the desktop";
    cairo_surface_destroy(screen);

    // A hiding animation has ended once the call returns, and the window is then hidden.
    ASSERT_TRUE(AnimateWindow(above, 100, AW_HIDE | AW_SLIDE | AW_HOR_NEGATIVE));
    EXPECT_FALSE(IsWindowVisible(above));
}
