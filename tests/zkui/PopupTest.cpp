/*
 * Exercises balloon tips, pop-up windows and the loading window in a painted dialog on the
 * headless window system. The Popups fixture creates a dialog at screen rect {100, 100, 700, 500}
 * before each test and destroys it before the base teardown. Balloon placement and lifetime are
 * driven through the dialog's PaintManager, and Wait runs the message loop while virtual time
 * passes so timers fire. The pop-up and loading-window tests create their windows as owned by that
 * dialog and drive them through messages, clicks and timed frames.
 */
#include "platform/ui/InputSimulator.h"
#include "platform/ui/WindowSystem.h"
#include "tests/zkui/GifWriter.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/controls/menu/LoadingWnd.h"
#include "zkui/controls/menu/MPopupWnd.h"
#include "zkui/controls/picture/CGifPicture.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/paint/MAirBladder.h"

#include <memory>
#include <set>
#include <tuple>

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

class Popups : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        m_dialog = std::make_unique<PaintedDialog>();
        m_dialog->CreateAt({ 100, 100, 700, 500 });
    }

    void TearDown() override
    {
        // The dialog goes first, while the headless environment it was created in still exists.
        m_dialog.reset();
        HeadlessTest::TearDown();
    }

    // The balloon comes from the paint manager and may be null, so BalloonShown checks for it
    // before asking.
    MAirBladder* Balloon() { return m_dialog->GetPaintManager().GetAirBladder(); }
    bool BalloonShown() { return Balloon() && Balloon()->IsShown(); }
    // Lets virtual time pass with the message loop running.
    void Wait(uint32_t ms)
    {
        // The deadline is read from the virtual clock, so passing time is measured in that clock
        // and not in real time.
        const uint64_t until = Platform::CurrentClock().NowMs() + ms;
        PumpUntil([&] { return Platform::CurrentClock().NowMs() >= until; }, ms);
    }

    std::unique_ptr<PaintedDialog> m_dialog;
};

TEST_F(Popups, ABalloonPointsAtItsPointFromTheSideItsTypeNames)
{
    struct Case {
        int type;
        // Which window edge meets the point: 0 left, 1 right, 2 top.
        int edge;
    };
    // Each balloon type pairs with the window edge that should touch the point.
    for (const Case& c : { Case { AirBladderArrowLeft, 0 }, Case { AirBladderArrowRight, 1 }, Case { AirBladderArrowTop, 2 } }) {
        // The point {200, 150} is in the dialog's client coordinates; with the dialog at (100,
        // 100) it lies at screen (300, 250), so a left or right arrow puts that edge at x 300 and
        // a top arrow puts the top at y 250.
        m_dialog->GetPaintManager().SetAirBladderMsg("Release the key to save it", { 200, 150 }, c.type, AirBladderInfo);
        PumpReady();
        ASSERT_TRUE(BalloonShown());
        RECT rect {};
        Ui::GetWindowRect(Balloon()->Handle(), &rect);
        const int edges[] = { static_cast<int>(rect.left), static_cast<int>(rect.right), static_cast<int>(rect.top) };
        // Index 2 is the top edge and is compared with the point's y; the side edges are compared
        // with its x.
        EXPECT_EQ(edges[c.edge], c.edge == 2 ? 250 : 300) << "type " << c.type;
        EXPECT_GT(rect.right - rect.left, 100) << "fits the text";
    }
}

TEST_F(Popups, ABalloonHidesAfterFiveSecondsUnlessSticky)
{
    PaintManager& manager = m_dialog->GetPaintManager();
    manager.SetAirBladderMsg("Saved", { 10, 10 }, AirBladderArrowTop, AirBladderInfo);
    // 3000 + 1900 = 4900 ms since the first show is still inside five seconds, and 300 more
    // reaches 5200 ms, past them. Had the repeat restarted the timer, the balloon would still be
    // up at 2200 ms after it.
    Wait(3000);
    // The same message again changes nothing, so the five seconds run on.
    manager.SetAirBladderMsg("Saved", { 10, 10 }, AirBladderArrowTop, AirBladderInfo);
    Wait(1900);
    EXPECT_TRUE(BalloonShown());
    Wait(300);
    EXPECT_FALSE(BalloonShown());

    // A sticky balloon has no timeout, so six seconds later it is still shown.
    manager.SetAirBladderMsg("Stays", { 10, 10 }, AirBladderSticky, AirBladderWarning);
    Wait(6000);
    EXPECT_TRUE(BalloonShown());
    manager.ShowAirBladder(FALSE, AirBladderArrowLeft);
    EXPECT_TRUE(BalloonShown()) << "a hide for another type is ignored";
    // A hide with the sticky type matches and closes it.
    manager.ShowAirBladder(FALSE, AirBladderSticky);
    EXPECT_FALSE(BalloonShown());
}

TEST_F(Popups, APopUpReportsToItsParentUnderItsId)
{
    struct Parent : MObject {
        // The parent records every argument and returns 7, so the test can see both what was
        // passed up and what came back.
        LRESULT OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override
        {
            got = { id, code, wParam, lParam };
            return 7;
        }
        std::tuple<UINT, UINT, WPARAM, LPARAM> got {};
    } parent;
    MPopupWnd popup(&parent, 55);
    ASSERT_NE(popup.Create(m_dialog->GetSafeHwnd(), { 300, 300, 400, 380 }), nullptr);
    EXPECT_FALSE(Ui::IsWindowVisible(popup.GetSafeHwnd()));
    // The parent's return value comes back to the caller, and the pop-up's own id 55 comes before
    // the code and parameters.
    EXPECT_EQ(popup.SendMessageToParent(MCTL_CLICKED, 3, 4), 7);
    EXPECT_EQ(parent.got, std::make_tuple(55u, static_cast<UINT>(MCTL_CLICKED), WPARAM { 3 }, LPARAM { 4 }));
    // The pop-up is owned by the dialog whose handle it was created with.
    EXPECT_EQ(Ui::GetWindow(popup.GetSafeHwnd(), Ui::GW_OWNER), m_dialog->GetSafeHwnd());
}

TEST_F(Popups, TheLoadingWindowTurnsItsAnimationAndClosesFromItsButton)
{
    LoadingWnd loading;
    ASSERT_NE(loading.CreateDlg(m_dialog->GetSafeHwnd(), { 300, 200, 500, 320 }), nullptr);
    // The strip is loaded with 8 frames.
    loading.LoadAnimateImage("loading/loading.png", 8);
    loading.ShowWindow(Ui::SW_SHOW);
    std::set<int> seen;
    // Twelve frame periods are more than the eight frames, so a window that turns through the
    // strip shows each of them at least once.
    for (int tick = 0; tick < 12; ++tick) {
        Wait(LoadingWnd::kFrameMs);
        seen.insert(loading.GetFrame());
    }
    EXPECT_EQ(seen.size(), 8u) << "every frame of the strip shows in turn";
    const CRect close = loading.GetControl(LoadingWnd::kCloseId)->GetRect();
    // The control rect is in window coordinates, so the window's screen position (300, 200) is
    // added to reach the button's centre on screen.
    Ui::Input().Click({ 300 + close.CenterPoint().x, 200 + close.CenterPoint().y });
    PumpReady();
    // After the button is clicked, the window handle is no longer valid.
    EXPECT_FALSE(Ui::IsWindow(loading.GetSafeHwnd()));
}

TEST_F(Popups, TheLoadingWindowPlaysAGifInPlaceOfItsStrip)
{
    const std::string folder = FreshFolder("loading-gif");
    // A 24 by 24 GIF with two frames of different colours.
    ASSERT_TRUE(WriteGif(folder + "busy.gif", 24, 24, { { 0xFF0000, 10 }, { 0x00FF00, 10 } }));
    LoadingWnd loading;
    // A GIF loaded before the window exists is held and used once the window is created.
    EXPECT_EQ(loading.LoadGifImage(folder + "busy.gif"), 1) << "kept until the window exists";
    ASSERT_NE(loading.CreateDlg(m_dialog->GetSafeHwnd(), { 300, 200, 500, 320 }), nullptr);
    loading.ShowWindow(Ui::SW_SHOW);
    // Control 3 is the picture control that plays the GIF.
    auto* gif = dynamic_cast<CGifPicture*>(loading.GetControl(3));
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(gif->GetFrameCount(), 2);
    const CRect placed = gif->GetRect();
    EXPECT_EQ(placed.Width(), 24);
    // The window is 500 - 300 = 200 pixels wide, so a 24-pixel GIF centred in it starts at (200 -
    // 24) / 2 = 88.
    EXPECT_EQ(placed.left, (200 - 24) / 2) << "centred";
    const int frame = gif->GetCurrentFrame();
    // The frame has to change within 1000 ms of pumped time, with the message loop running.
    EXPECT_TRUE(PumpUntil([&] { return gif->GetCurrentFrame() != frame; }, 1000)) << "the GIF turns";

    // A file that does not exist returns 0.
    EXPECT_EQ(loading.LoadGifImage(folder + "missing.gif"), 0);
    loading.DoClose();
}

} // namespace
