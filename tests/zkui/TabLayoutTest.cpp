/*
 * Checks with simulated pointer input on the headless system that a tab page laid over the window
 * passes clicks through wherever it has no control of its own and takes nothing while hidden. It
 * also checks that a page paints nothing of its own while its animated children keep ticking
 * through it, and that an area created inside a page is drawn above a control that fills the
 * window and disappears with its page.
 */
#include "platform/ui/InputSimulator.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/controls/base/CArea.h"
#include "zkui/controls/layout/MTabLayout.h"

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

class TabLayout : public HeadlessTest {};

// Pumps after moving the pointer so that the move is handled before the press, then pumps again so
// that the press and release reach the controls before the counts are read.
void ClickAt(POINT screen)
{
    Ui::Input().MoveMouse(screen);
    PumpReady();
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Down);
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Up);
    PumpReady();
}

} // namespace

// A page laid over the whole window must not swallow clicks where it shows nothing.
TEST_F(TabLayout, AClickOnAnEmptyPartOfAPageReachesTheControlBeneath)
{
    PaintedDialog dialog;
    dialog.CreateAt({ 100, 100, 400, 300 });
    dialog.GetPaintManager().EnableWndDrag(FALSE);
    TestControl* beneath = dialog.Add(1, { 0, 0, 150, 200 });
    auto* page = dynamic_cast<MTabLayout*>(dialog.CreateControl("MTabLayout", 2, { 0, 0, 300, 200 }));
    ASSERT_NE(page, nullptr);
    // The child's rect (200,20)-(280,60) is in page coordinates, and because the page starts at
    // (0,0) these are also client coordinates.
    auto* onPage = new TestControl(page, 3, { 200, 20, 280, 60 });
    page->AddChild(onPage, false);

    ClickAt({ 150, 250 }); // client (50, 150): nothing of the page there
    EXPECT_EQ(std::count(beneath->events.begin(), beneath->events.end(), "down"), 1);
    EXPECT_EQ(std::count(onPage->events.begin(), onPage->events.end(), "down"), 0);

    ClickAt({ 340, 140 }); // client (240, 40): the page's own control
    EXPECT_EQ(std::count(onPage->events.begin(), onPage->events.end(), "down"), 1);
    // The press on the page's control does not also reach the control beneath, whose count stays
    // at 1.
    EXPECT_EQ(std::count(beneath->events.begin(), beneath->events.end(), "down"), 1);

    page->SetVisible(FALSE);
    ClickAt({ 340, 140 });
    EXPECT_EQ(std::count(onPage->events.begin(), onPage->events.end(), "down"), 1) << "a hidden page takes nothing";
    ClickAt({ 150, 250 });
    // With the page hidden, the click on the empty spot still reaches the control beneath, for its
    // second press.
    EXPECT_EQ(std::count(beneath->events.begin(), beneath->events.end(), "down"), 2);
}

TEST_F(TabLayout, DrawsNothingOfItsOwnAndKeepsAnimatedChildrenRunning)
{
    PaintedDialog dialog;
    dialog.CreateAt({ 100, 100, 400, 300 });
    // The background is sampled before the page exists so that it can be compared after the page
    // is added.
    const ARGB background = MRender::GetPixel(dialog.Paint(), 150, 150);
    auto* page = dynamic_cast<MTabLayout*>(dialog.CreateControl("MTabLayout", 2, { 0, 0, 300, 200 }));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetImageCount(), 1);
    auto* animated = new TestControl(page, 3, { 10, 10, 50, 50 }, 0xFFFF0000);
    animated->SetRunTimer(1);
    page->AddChild(animated, false);

    const Image surface = dialog.Paint();
    EXPECT_EQ(MRender::GetPixel(surface, 20, 20), 0xFFFF0000u);
    EXPECT_EQ(MRender::GetPixel(surface, 150, 150), background) << "the window's own background shows through";

    EXPECT_TRUE(page->IsRunTimer());
    // The page reports a timer because its child runs one, and ticking the page ticks the child
    // once.
    EXPECT_TRUE(page->OnTimer());
    EXPECT_EQ(animated->timerTicks, 1);
}

// The window's own areas are painted before every control; a page's rule has to show
// over a picture that fills the window, so it stands inside the page.
TEST_F(TabLayout, APagesAreaShowsOverWhatTheWindowPaintedBeforeThePage)
{
    constexpr ARGB kPicture = 0xFF1B1D24;
    PaintedDialog dialog;
    dialog.CreateAt({ 100, 100, 400, 300 });
    dialog.Add(1, { 0, 0, 300, 200 }, kPicture);
    auto* page = dynamic_cast<MTabLayout*>(dialog.CreateControl("MTabLayout", 2, { 0, 0, 300, 200 }));
    ASSERT_NE(page, nullptr);
    // CreateControl refuses the area class and returns nullptr; only CreateArea builds it.
    EXPECT_EQ(page->CreateControl("CArea", 3, { 20, 100, 280, 101 }, "", 1, 1), nullptr) << "an area is no control";
    auto* rule = dynamic_cast<CArea*>(page->CreateArea("CArea", 3, { 20, 100, 280, 101 }, "", 1, 1));
    ASSERT_NE(rule, nullptr);
    rule->SetTransparent(0, 0, 0x808080);
    // The dialog finds the area by its id even though the area sits inside the page.
    EXPECT_EQ(dialog.GetControl(3), rule);

    Image surface = dialog.Paint();
    // A distance of at most 1 allows for rounding in blending; the rule is one pixel high, so row
    // 101 still shows the picture.
    EXPECT_LE(ColourDistance(MRender::GetPixel(surface, 150, 100), 0xFF808080), 1) << "the rule over the picture";
    EXPECT_EQ(MRender::GetPixel(surface, 150, 101), kPicture);
    page->SetVisible(FALSE);
    surface = dialog.Paint();
    EXPECT_EQ(MRender::GetPixel(surface, 150, 100), kPicture) << "the rule goes with its page";
}
