/*
 * Checks on the headless window system that a dialog's shadow, set up through its setters, wraps
 * the dialog moved by its position, is lighter at its outer edge than inside at the set darkness,
 * and moves and hides along with the dialog.
 */
#include "platform/ui/WindowSystem.h"
#include "platform/ui/headless/HeadlessScreen.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/paint/MShadow.h"

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

class Shadow : public HeadlessTest {};

CRect WindowRect(HWND hwnd)
{
    RECT rect {};
    Ui::GetWindowRect(hwnd, &rect);
    return rect;
}

} // namespace

TEST_F(Shadow, FollowsItsWindowAndFadesTowardsItsEdge)
{
    PaintedDialog dialog;
    dialog.CreateAt({ 100, 100, 300, 250 });
    EXPECT_EQ(dialog.SetSize(40), 0) << "out of range";
    EXPECT_EQ(dialog.SetDarkness(300), 0);
    EXPECT_EQ(dialog.SetSize(10), 1);
    EXPECT_EQ(dialog.SetSharpness(8), 1);
    EXPECT_EQ(dialog.SetDarkness(120), 1);
    EXPECT_EQ(dialog.SetPosition(0, 4), 1);
    ASSERT_EQ(dialog.CreateShadow(TRUE), 1);
    const HWND shadow = dialog.GetPaintManager().Shadow().Handle();
    ASSERT_NE(shadow, nullptr);
    PumpReady();
    EXPECT_TRUE(Ui::IsWindowVisible(shadow));
    // The window (100,100)-(300,250) is grown by the size 10 on every side and shifted by the
    // position (0,4): left 90, top 100 - 10 + 4 = 94, right 310, bottom 250 + 10 + 4 = 264.
    EXPECT_EQ(WindowRect(shadow), CRect(90, 94, 310, 264));
    const uint32_t edge = Ui::Headless()->PresentedPixel(shadow, { 0, 80 });
    const uint32_t inner = Ui::Headless()->PresentedPixel(shadow, { 9, 80 });
    EXPECT_LT(edge >> 24, inner >> 24) << "lighter at the edge";
    EXPECT_EQ(inner >> 24, 120u);

    dialog.MoveWindow(200, 150, 200, 150);
    PumpReady();
    // The same rule on the moved window (200,150)-(400,300): 190, 144, 410, 314.
    EXPECT_EQ(WindowRect(shadow), CRect(190, 144, 410, 314));
    dialog.ShowWindow(Ui::SW_HIDE);
    PumpReady();
    EXPECT_FALSE(Ui::IsWindowVisible(shadow));
}
