/*
 * Checks the timed behaviour of the painted UI against a headless window system whose clock the
 * fixture controls. It covers control timers that PaintManager maps onto window timer ids, the
 * overlay's message fade and progress bar, and the tooltip shown after the pointer rests. Each
 * test builds a PaintedDialog and drives it through the manager or simulated input. It then pumps
 * messages until a condition holds or a limit passes, reading results back from the dialog's
 * timers record and each control's tick count.
 */
#include "platform/ui/InputSimulator.h"
#include "platform/ui/WindowSystem.h"
#include "platform/ui/headless/HeadlessScreen.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/paint/Overlay.h"
#include "zkui/paint/TooltipWindow.h"

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

class Timers : public HeadlessTest {
protected:
    // Milliseconds on the fixture's test clock, so the elapsed intervals below can be compared for
    // equality.
    uint64_t Now() const { return m_clock.NowMs(); }
};

} // namespace

TEST_F(Timers, AControlTimerRunsOnceAndReArmsWithItsOldId)
{
    PaintedDialog dialog;
    dialog.CreateAt({ 0, 0, 100, 100 });
    TestControl* control = dialog.Add(1, { 0, 0, 10, 10 });
    PaintManager& manager = dialog.GetPaintManager();
    const uint64_t start = Now();
    // SetTimer returns 1 when it starts a timer and 0 when the same control and key already run
    // one. The refused 500 leaves the first interval of 100 in force, which the elapsed check
    // below confirms.
    ASSERT_EQ(manager.SetTimer(control, 7, 100), 1);
    EXPECT_EQ(manager.SetTimer(control, 7, 500), 0) << "already running";
    ASSERT_TRUE(PumpUntil([&] { return control->timerTicks == 1; }));
    EXPECT_EQ(Now() - start, 100u) << "the first interval stays";
    // The dialog records the window timer id of every WM_TIMER it receives, so the last entry is
    // the id the manager chose for key 7.
    const UINT id = dialog.timers.back();
    EXPECT_NE(id, 66u);
    EXPECT_GE(id, 0x10000u) << "clear of the ids the program and the overlay use";

    EXPECT_EQ(manager.KillTimer(control, 7), 1);
    // After KillTimer, arming the same control and key again with a shorter interval must land on
    // the same window id.
    ASSERT_EQ(manager.SetTimer(control, 7, 30), 1);
    ASSERT_TRUE(PumpUntil([&] { return control->timerTicks == 2; }));
    EXPECT_EQ(dialog.timers.back(), id);

    ASSERT_EQ(manager.SetTimer(control, 8, 10), 1);
    // Key 8 runs alongside key 7 at 30, so pumping continues until a tick arrives under an id
    // other than key 7's.
    ASSERT_TRUE(PumpUntil([&] { return dialog.timers.back() != id; }));
    EXPECT_NE(dialog.timers.back(), id) << "another key, another id";

    manager.RemoveControl(control);
    // Clearing the record first makes any later tick visible; with the control removed, pumping up
    // to the limit of 300 must see none.
    dialog.timers.clear();
    EXPECT_FALSE(PumpUntil([&] { return !dialog.timers.empty(); }, 300)) << "a removed control's timers stop";
}

TEST_F(Timers, AMessageHoldsThreeSecondsThenFadesInStepsOfTen)
{
    PaintedDialog dialog;
    const HWND hwnd = dialog.CreateAt({ 0, 0, 300, 200 });
    PaintManager& manager = dialog.GetPaintManager();
    const Overlay& overlay = manager.GetOverlay();
    const CRect box(20, 20, 220, 80);
    const uint64_t start = Now();
    // The message is drawn at full strength before any fade, as the pixels inside the box confirm.
    manager.SetMessage("Profile saved", box, 0);
    const Image shown = dialog.Paint();
    EXPECT_EQ(MRender::GetPixel(shown, 21, 21), 0xFFE6E6E6u);
    EXPECT_EQ(MRender::GetPixel(shown, 200, 70), 0xFFFEFEFEu);

    std::vector<std::pair<uint64_t, int>> steps;
    Ui::MSG msg;
    // Each fade tick is dispatched before it is sampled, so the recorded alpha is the value after
    // that tick. The loop ends once the overlay is fully transparent.
    while (overlay.Alpha() > 0 && Ui::GetMessage(&msg, nullptr, 0, 0)) {
        Ui::DispatchMessage(&msg);
        if (msg.message == Ui::WM_TIMER && msg.hwnd == hwnd && msg.wParam == Overlay::kFadeTimer)
            steps.push_back({ Now() - start, overlay.Alpha() });
    }
    // Worked example of the expected schedule: the first tick comes 3050 after the message with
    // alpha 245, and each later one comes 50 later and 10 lower. So i = 22 lands at 4150 with 25,
    // and the 24th tick would give 15, below 20, so it drops straight to 0.
    ASSERT_EQ(steps.size(), 24u);
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        EXPECT_EQ(steps[i].first, 3000 + 50 * (i + 1));
        EXPECT_EQ(steps[i].second, 245 - 10 * static_cast<int>(i));
    }
    EXPECT_EQ(steps.back().second, 0) << "gone once the alpha would fall below 20";
    const Image gone = dialog.Paint();
    EXPECT_NE(MRender::GetPixel(gone, 200, 70), 0xFFFEFEFEu);
}

TEST_F(Timers, ProgressRepeatsChangeNothingAndALowValueStopsTheFade)
{
    PaintedDialog dialog;
    const HWND hwnd = dialog.CreateAt({ 0, 0, 300, 200 });
    PaintManager& manager = dialog.GetPaintManager();
    const Overlay& overlay = manager.GetOverlay();
    manager.SetProgress(50, "Flashing", {});
    EXPECT_EQ(overlay.Rect(), CRect(0, 140, 300, 198));
    // ShownProgress need not match the set value at once, so pumping waits until it reaches 50.
    ASSERT_TRUE(PumpUntil([&] { return overlay.ShownProgress() == 50; }));
    // Validating the whole window clears any pending repaint, so an update region found afterwards
    // could only come from the repeated call.
    Ui::ValidateRect(hwnd, nullptr);
    manager.SetProgress(50, "Flashing", {});
    RECT pending;
    EXPECT_FALSE(Ui::GetUpdateRect(hwnd, &pending, FALSE));
    EXPECT_EQ(overlay.ShownProgress(), 50);
    EXPECT_EQ(overlay.Alpha(), 255);
    const Image surface = dialog.Paint();
    // The two probes bracket x = 150 (10 + 140) on a row 15 above the overlay's bottom: the first
    // must be the bar's yellow, the second clearly not.
    EXPECT_LE(ColourDistance(MRender::GetPixel(surface, 10 + 139, 198 - 15), 0xFFFFE100), 2) << "the bar reaches half the width";
    EXPECT_GT(ColourDistance(MRender::GetPixel(surface, 10 + 141, 198 - 15), 0xFFFFE100), 20);

    manager.SetProgress(100, "Done", {});
    ASSERT_TRUE(PumpUntil([&] { return overlay.Alpha() < 255; })) << "a full bar starts fading";
    // A low value after a full bar must cancel the fade and keep alpha at 255 for the whole 1000
    // pumped.
    manager.SetProgress(3, "Again", {});
    EXPECT_FALSE(PumpUntil([&] { return overlay.Alpha() < 255; }, 1000)) << "the fade stopped";
}

TEST_F(Timers, ATooltipPopsUpUnderThePointerAfterARest)
{
    PaintedDialog dialog;
    dialog.CreateAt({ 100, 100, 400, 300 });
    TestControl* control = dialog.Add(1, { 0, 0, 100, 100 });
    control->SetTooltip("Deletes the selected profile and every light setting stored with it on the keyboard");
    PumpReady();
    // The dialog sits at screen 100,100, so the pointer at 150,150 rests at client 50,50, inside
    // the control.
    Ui::Input().MoveMouse({ 150, 150 });
    PaintManager& manager = dialog.GetPaintManager();
    ASSERT_TRUE(PumpUntil([&] { return manager.GetToolTipWnd() && Ui::IsWindowVisible(manager.GetToolTipWnd()); }));
    const HWND tip = manager.GetToolTipWnd();
    PumpReady();
    RECT rect;
    Ui::GetWindowRect(tip, &rect);
    EXPECT_EQ(rect.left, 150);
    EXPECT_LE(rect.right - rect.left, TooltipWindow::kMaxWidth);
    EXPECT_GT(rect.bottom - rect.top, 20) << "a long tip wraps";
    EXPECT_EQ(Ui::Headless()->PresentedPixel(tip, { 2, 2 }), 0xFFF5F5F5u);
    EXPECT_EQ(manager.GetTooltipCtrlID(), 1);

    // Off the dialog the tip hides, and the manager no longer reports a control id for it.
    Ui::Input().MoveMouse({ 600, 600 });
    PumpReady();
    EXPECT_FALSE(Ui::IsWindowVisible(tip));
    EXPECT_EQ(manager.GetTooltipCtrlID(), 0);
}
