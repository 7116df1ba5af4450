/*
 * Tests MDialog behaviour through TestDialog, which records the hooks it receives. Creation strips
 * the frame styles and runs UISize before InitUI, and input and timers reach the hooks.
 * WM_ERASEBKGND is swallowed and a close request becomes a posted WM_CLOSE. Layering follows
 * window alpha and colour key, and destroying the window stops the paint manager's timers. All
 * tests run on the headless window system, and the local PumpReady drains the queue without
 * blocking.
 */
#include "platform/ui/InputSimulator.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/headless/HeadlessScreen.h"
#include "tests/zkui/TestDialog.h"
#include "zkui/core/ControlNotify.h"

using namespace ZkuiTest;
namespace Ui = Platform::Ui;

namespace {

class Dialog : public HeadlessTest {};

// PeekMessage with PM_REMOVE returns at once when nothing is queued, so this never waits. It stops
// on an empty queue or on WM_QUIT, which it removes without dispatching.
void PumpReady()
{
    Ui::MSG msg;
    while (Ui::PeekMessage(&msg, nullptr, 0, 0, Ui::PM_REMOVE) && msg.message != Ui::WM_QUIT) {
        Ui::TranslateMessage(&msg);
        Ui::DispatchMessage(&msg);
    }
}

} // namespace

TEST_F(Dialog, CreationMakesAFramelessWindowThenInitialisesTheUi)
{
    TestDialog dialog;
    const HWND hwnd = dialog.CreateAt({ 10, 10, 310, 210 }, nullptr,
        Ui::WS_POPUP | Ui::WS_VISIBLE | Ui::WS_CAPTION | Ui::WS_THICKFRAME | Ui::WS_SYSMENU);
    ASSERT_NE(hwnd, nullptr);
    const DWORD style = dialog.GetStyle();
    // The caption and thick frame asked for at creation are removed, leaving a frameless window.
    EXPECT_FALSE(style & (Ui::WS_CAPTION | Ui::WS_THICKFRAME));
    EXPECT_EQ(style & (Ui::WS_CLIPCHILDREN | Ui::WS_CLIPSIBLINGS | 0x8), Ui::WS_CLIPCHILDREN | Ui::WS_CLIPSIBLINGS | 0x8);
    EXPECT_EQ(dialog.calls, (std::vector<std::string> { "UISize", "InitUI" }))
        << "the first WM_SIZE arrives during creation, before InitUI";
    // Being frameless, the 300 by 200 window rect gives a client of the same size.
    EXPECT_EQ(dialog.initClient, CRect(0, 0, 300, 200));
    // Class names match case-sensitively, and a null name matches nothing.
    EXPECT_TRUE(dialog.IsClass("MDialog"));
    EXPECT_FALSE(dialog.IsClass("mdialog"));
    EXPECT_FALSE(dialog.IsClass(nullptr));

    dialog.calls.clear();
    // Together the two moves leave a single UISize in the record, while the last client rect still
    // follows the second move to width 1.
    dialog.MoveWindow(10, 10, 400, 300);
    dialog.MoveWindow(10, 10, 1, 300);
    EXPECT_EQ(dialog.calls, std::vector<std::string> { "UISize" }) << "no layout for a client of width 1";
    EXPECT_EQ(dialog.GetLastClientRect(), CRect(0, 0, 1, 300));
}

TEST_F(Dialog, HooksSeeMessagesFirstAndCloseRequestsBecomeWmClose)
{
    TestDialog dialog;
    const HWND hwnd = dialog.CreateAt({ 100, 100, 300, 200 });
    PumpReady();
    Ui::Input().Click({ 150, 120 });
    Ui::Input().PressKey(0xff0d, 36);
    dialog.SetTimer(42, 100);
    Ui::MSG msg;
    // The click and key were queued before the timer, so blocking on GetMessage until the first
    // tick also delivers them.
    while (dialog.timers.empty() && Ui::GetMessage(&msg, nullptr, 0, 0)) {
        Ui::TranslateMessage(&msg);
        Ui::DispatchMessage(&msg);
    }
    ASSERT_EQ(dialog.presses.size(), 1u);
    // The click at screen 150,120 on a window at 100,100 reaches the hook in client coordinates.
    EXPECT_EQ(dialog.presses[0], CPoint(50, 20));
    EXPECT_EQ(dialog.keys, std::vector<UINT> { Ui::VK_RETURN });
    EXPECT_EQ(dialog.timers, std::vector<UINT> { 42 });

    EXPECT_EQ(Ui::SendMessage(hwnd, Ui::WM_ERASEBKGND, 0, 0), 1) << "the background is never erased";
    // Notifications passed to OnBaseMessage reach the hook as id and code pairs.
    dialog.OnBaseMessage(17, MCTL_CLICKED, 0, 0);
    EXPECT_EQ(dialog.notifications, (std::vector<std::pair<UINT, UINT>> { { 17, MCTL_CLICKED } }));

    // The request returns 1 at once and posts WM_CLOSE carrying the same wParam, which is why
    // PeekMessage still finds it queued.
    EXPECT_EQ(Ui::SendMessage(hwnd, UM_CLOSEREQUEST, 6, 0), 1);
    ASSERT_TRUE(Ui::PeekMessage(&msg, nullptr, 0, 0, Ui::PM_REMOVE));
    EXPECT_EQ(msg.message, Ui::WM_CLOSE);
    EXPECT_EQ(msg.wParam, 6u);
    Ui::DispatchMessage(&msg);
    EXPECT_FALSE(Ui::IsWindow(hwnd)) << "WM_CLOSE goes on to the default handling, which destroys the window";
}

TEST_F(Dialog, TranslucencyFromTheWindowAlphaOrTheColourKey)
{
    struct Case {
        const char* what;
        BYTE alpha;
        COLORREF key;
        uint32_t colour;
        uint32_t expectedAlpha;
    };
    // Either a window alpha other than 255 or a key other than 0xFFFFFF makes the window layered.
    // A colour key turns only matching painted pixels fully transparent, so magenta reads 0 and
    // green 255.
    const Case cases[] = {
        { "window alpha", 128, 0xFFFFFF, 0xFFFFFFFF, 128 },
        { "colour key hits", 255, Ui::RGB(255, 0, 255), 0xFFFF00FF, 0 },
        { "colour key misses", 255, Ui::RGB(255, 0, 255), 0xFF00FF00, 255 },
        { "neither: not layered", 255, 0xFFFFFF, 0xFFFFFFFF, 255 },
    };
    for (const Case& c : cases) {
        TestDialog dialog;
        // Alpha and key are set before CreateAt so they take effect when the window is made.
        dialog.SetWindowAlpha(c.alpha);
        dialog.SetColorKey(c.key);
        dialog.colour = c.colour;
        const HWND hwnd = dialog.CreateAt({ 0, 0, 50, 50 });
        PumpReady();
        EXPECT_EQ(bool(dialog.GetExStyle() & Ui::WS_EX_LAYERED), c.alpha != 255 || c.key != 0xFFFFFF) << c.what;
        // The top byte of the presented ARGB pixel is its alpha, compared within 1.
        EXPECT_NEAR(Ui::Headless()->PresentedPixel(hwnd, { 10, 10 }) >> 24, c.expectedAlpha, 1) << c.what;
    }
}

TEST_F(Dialog, MaximiseTogglesAndTheAnimationTickEndsWithTheWindow)
{
    TestDialog dialog;
    const HWND hwnd = dialog.CreateAt({ 10, 10, 110, 110 });
    dialog.OnMaximize();
    EXPECT_TRUE(Ui::IsZoomed(hwnd));
    dialog.OnMaximize();
    EXPECT_FALSE(Ui::IsZoomed(hwnd));
    dialog.OnMinimize();
    EXPECT_TRUE(dialog.IsIconic());

    // SetMTimer returns a nonzero id registered with the paint manager. DestroyWindow must stop it
    // and also leave the manager uninitialised.
    const UINT tick = dialog.SetMTimer(1000);
    ASSERT_NE(tick, 0u);
    EXPECT_TRUE(dialog.GetPaintManager().GetTimerIsRun(tick));
    EXPECT_TRUE(dialog.GetPaintManager().IsInitialized());
    dialog.DestroyWindow();
    EXPECT_FALSE(dialog.GetPaintManager().GetTimerIsRun(tick)) << "the window's end stops its timers";
    EXPECT_FALSE(dialog.GetPaintManager().IsInitialized());
}

TEST_F(Dialog, AnimateShowModalSlidesTheWindowInWithoutALoop)
{
    TestDialog dialog;
    const HWND hwnd = dialog.CreateAt({ 10, 10, 110, 110 }, nullptr, Ui::WS_POPUP);
    const uint64_t start = m_clock.NowMs();
    // AnimateShowModal returns 0 once the slide ends, and the test clock must have moved at least
    // 2000 meanwhile.
    EXPECT_EQ(dialog.AnimateShowModal(0, 0), 0);
    EXPECT_TRUE(Ui::IsWindowVisible(hwnd));
    EXPECT_GE(m_clock.NowMs() - start, 2000u) << "the slide takes two seconds";
    EXPECT_EQ(Ui::Headless()->PresentedPixel(hwnd, { 50, 50 }), 0xFFFFFFFFu) << "it ends fully shown";
}
