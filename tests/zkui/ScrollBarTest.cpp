/*
 * Tests ScrollBarModel's page size, thumb length and position arithmetic, then CScrollVertical
 * under direct mouse calls, its painting, and an MPanel that scrolls its children. Bar builds a
 * model from a track length, a range and an optional page size. NoticeDialog records each notice
 * the controls send, so the exact order of scroll notices can be compared. ScrolledPanel puts six
 * 100-pixel rows in a 200-pixel panel, and each of its tests checks scrolling by where a press
 * lands among the rows or by what is painted.
 */
#include "platform/ui/InputSimulator.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/controls/base/MPanel.h"
#include "zkui/controls/scroll/CScrollVertical.h"
#include "zkui/controls/scroll/ScrollBarModel.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"

#include <tuple>

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

class ScrollBars : public HeadlessTest {};

using Notice = std::tuple<UINT, UINT, WPARAM, LPARAM>;

class NoticeDialog : public PaintedDialog {
public:
    // The dialog sits at screen (100, 100), so screen points in these tests are client points plus
    // 100.
    NoticeDialog() { CreateAt({ 100, 100, 500, 500 }); }

    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override
    {
        // Every notice is kept in arrival order and answered with 0.
        notices.emplace_back(id, code, wParam, lParam);
        return 0;
    }

    std::vector<Notice> notices;
};

// The page size is set before the range, so SetRange already knows whether a page was given or has
// to be computed.
ScrollBarModel Bar(int length, int range, int pageSize = 0)
{
    ScrollBarModel bar;
    // The track runs from 0 to length.
    bar.SetExtent(0, length);
    bar.SetPageSize(pageSize);
    bar.SetRange(range);
    return bar;
}

} // namespace

TEST(ScrollBarModelTest, PageSizeAndThumbLength)
{
    struct Case {
        int length, range, givenPage;
        int page, thumb;
        bool shown;
    };
    const Case cases[] = {
        { 200, 600, 0, 200, 100, true },    // computed: the visible extent; 66 px raised to 100
        { 200, 5000, 0, 500, 100, true },   // extent x 10 below the range: range / 10
        { 400, 800, 0, 400, 200, true },    // half the range visible: half the track
        { 200, 600, 300, 300, 100, true },  // a given page size stays
        { 200, 150, 0, 200, 200, false },   // everything visible: no bar
        { 120, 1000, 0, 120, 70, true },    // a short track leaves 50 pixels free
        { 120, 130, 0, 120, 70, true },     // whatever the page size
        { 40, 1000, 0, 100, 20, true },     // no room at all: half the track
        { 200, 0, 0, 200, 200, false },     // nothing to scroll
    };
    for (const Case& c : cases) {
        const ScrollBarModel bar = Bar(c.length, c.range, c.givenPage);
        EXPECT_EQ(bar.PageSize(), c.page) << c.length << " / " << c.range;
        EXPECT_EQ(bar.ThumbLength(), c.thumb) << c.length << " / " << c.range;
        EXPECT_EQ(bar.IsShown(), c.shown) << c.length << " / " << c.range;
    }
}

TEST(ScrollBarModelTest, AComputedPageSizeFollowsANewRangeAndAGivenOneStays)
{
    // A computed page follows each new range: 200 x 10 = 2000 falls below 4000, so the page
    // becomes 4000 / 10 = 400; at 1500 the extent of 200 is used again.
    ScrollBarModel computed = Bar(200, 600);
    computed.SetRange(4000);
    EXPECT_EQ(computed.PageSize(), 400);
    computed.SetRange(1500);
    EXPECT_EQ(computed.PageSize(), 200);

    ScrollBarModel given = Bar(200, 600, 300);
    // A page given as 300 stays whatever the range.
    given.SetRange(4000);
    EXPECT_EQ(given.PageSize(), 300);
}

TEST(ScrollBarModelTest, RowsMoveByStepsWithinTheRange)
{
    ScrollBarModel bar = Bar(200, 600);
    EXPECT_FALSE(bar.ScrollRows(-1)) << "already at the top";
    // A row is a step of 10, so three rows reach position 30.
    EXPECT_TRUE(bar.ScrollRows(3));
    EXPECT_EQ(bar.Position(), 30);
    // The position stops at the range itself, 600, and not at range minus page.
    EXPECT_TRUE(bar.ScrollRows(1000));
    EXPECT_EQ(bar.Position(), 600);
    EXPECT_EQ(bar.ThumbStart() + bar.ThumbLength(), 200) << "the thumb sits at the end";
    EXPECT_FALSE(bar.ScrollRows(1));
}

TEST(ScrollBarModelTest, ThePositionFollowsTheThumbAndStopsAtTheEnds)
{
    // The thumb moves by pixels and the position scales by 600 / 100, so 50 pixels make position
    // 300; the return value is the distance the thumb actually moved.
    ScrollBarModel bar = Bar(200, 600); // thumb 100, 100 pixels of travel
    EXPECT_EQ(bar.MoveThumb(50), 50);
    EXPECT_EQ(bar.Position(), 300);
    // Only 50 of the 500 requested pixels remain before the end.
    EXPECT_EQ(bar.MoveThumb(500), 50) << "stops at the end of the track";
    EXPECT_EQ(bar.Position(), 600);
    EXPECT_EQ(bar.MoveThumb(-1000), -100);
    EXPECT_EQ(bar.Position(), 0);
    // Setting the position works the other way: 300 puts the thumb 50 pixels down.
    bar.SetPosition(300);
    EXPECT_EQ(bar.ThumbStart(), 50);
}

TEST_F(ScrollBars, TheThumbIsDraggedAndTheTrackPagesWithNotices)
{
    NoticeDialog dialog;
    // The bar is 200 pixels long from y 10, and the paint manager takes the control once it is
    // added.
    auto* bar = new CScrollVertical(&dialog, 7, { 10, 10, 15, 210 });
    dialog.GetPaintManager().AddControl(bar);
    // A range of 600 at position 0 places the thumb over 10 to 110.
    bar->SetScrollInfo(600, 0, 0, 0);

    bar->OnLButtonDown(0, { 12, 20 }); // on the thumb (10..110)
    // A press on the thumb puts the bar in drag state 2.
    EXPECT_EQ(bar->GetDragState(), 2);
    // The move to 70 is 50 pixels of travel, position 300; the move to 400 is held at the end,
    // position 600, giving one notice for each move.
    bar->OnMouseMove(0, { 12, 70 });
    bar->OnMouseMove(0, { 12, 400 }); // far beyond the end of the track
    bar->OnLButtonUp(0, { 12, 400 });
    EXPECT_EQ(bar->GetScrollCurrentPos(), 600);
    EXPECT_EQ(bar->GetThumbRect(), CRect(10, 110, 15, 210));
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 7, MCTL_SCROLLED, 300, 0 }, { 7, MCTL_SCROLLED, 600, 0 } }));

    dialog.notices.clear();
    bar->OnLButtonDown(0, { 12, 50 }); // the track above the thumb: one page back
    bar->OnLButtonUp(0, { 12, 50 });
    // A page of 200 in 600 is a third of the 200-pixel track: the thumb goes from 110
    // to 44, which is position 34 x 600 / 100.
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 7, MCTL_SCROLLED, 204, 0 } }));
    EXPECT_EQ(bar->GetThumbRect(), CRect(10, 44, 15, 144));
    EXPECT_EQ(bar->GetDragState(), 1) << "the thumb came under the pointer";

    dialog.notices.clear();
    // With a range of 100 everything fits, so a press on the bar does nothing, returns 0 and sends
    // no notice.
    bar->SetScrollMaxRange(100); // everything fits: no bar to press
    EXPECT_EQ(bar->OnLButtonDown(0, { 12, 150 }), 0);
    EXPECT_TRUE(dialog.notices.empty());
}

TEST_F(ScrollBars, ArrowButtonsAtTheEndsMoveTheThumbByAStep)
{
    NoticeDialog dialog;
    auto* bar = new CScrollVertical(&dialog, 7, { 10, 10, 15, 210 });
    dialog.GetPaintManager().AddControl(bar);
    // Arrows of 10 pixels take the two ends of the track, leaving 180 pixels and 80 pixels of
    // thumb travel.
    bar->SetArrowSize(10);
    bar->SetScrollInfo(600, 0, 0, 0);
    ASSERT_NE(bar->GetArrowButton(true), nullptr);
    EXPECT_EQ(bar->GetArrowButton(true)->GetRect(), CRect(10, 10, 15, 20));
    EXPECT_EQ(bar->GetArrowButton(false)->GetRect(), CRect(10, 200, 15, 210));
    EXPECT_EQ(bar->GetThumbRect(), CRect(10, 20, 15, 120)) << "the thumb starts below the arrow";

    // Two presses on the lower arrow and two on the upper one move the position by steps of 10:
    // 10, 20, 10 and 0.
    for (const CPoint arrow : { CPoint(12, 205), CPoint(12, 205), CPoint(12, 15), CPoint(12, 15) }) {
        bar->OnLButtonDown(0, arrow);
        bar->OnLButtonUp(0, arrow);
    }
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 7, MCTL_SCROLLED, 10, 0 }, { 7, MCTL_SCROLLED, 20, 0 },
                                  { 7, MCTL_SCROLLED, 10, 0 }, { 7, MCTL_SCROLLED, 0, 0 } }));

    // Dragged to the end, the thumb stops above the lower arrow.
    bar->OnLButtonDown(0, { 12, 50 });
    bar->OnMouseMove(0, { 12, 400 });
    bar->OnLButtonUp(0, { 12, 400 });
    EXPECT_EQ(bar->GetThumbRect(), CRect(10, 100, 15, 200));
    EXPECT_EQ(bar->GetScrollCurrentPos(), 600);

    // With no arrow size the arrow buttons are removed as child controls.
    bar->SetArrowSize(0);
    EXPECT_EQ(bar->GetArrowButton(true), nullptr);
    EXPECT_EQ(bar->GetControls().size(), 0u);
}

TEST_F(ScrollBars, DrawsTheLibraryStripOrTheSkinFileAndNothingWhenEverythingFits)
{
    NoticeDialog dialog;
    auto* bar = new CScrollVertical(&dialog, 7, { 10, 10, 15, 210 });
    dialog.GetPaintManager().AddControl(bar);
    // Range 600 at position 600 puts the thumb at the bottom of the track.
    bar->SetScrollInfo(600, 600, 0, 0); // thumb over 110..210
    Image surface = dialog.Paint();
    EXPECT_EQ(MRender::GetPixel(surface, 12, 50), 0xFF1F2129u) << "the track";
    EXPECT_EQ(MRender::GetPixel(surface, 12, 150), 0xFF808080u) << "the thumb";
    // The pointer resting on the thumb changes its colour at the next paint.
    bar->OnMouseMove(0, { 12, 150 });
    surface = dialog.Paint();
    EXPECT_EQ(MRender::GetPixel(surface, 12, 150), 0xFF39A5FFu) << "the thumb under the pointer";

    // The background is read at a point away from the bar, so a hidden bar must leave the same
    // colour.
    const ARGB background = MRender::GetPixel(dialog.Paint(), 100, 100);
    bar->SetScrollMaxRange(100);
    EXPECT_EQ(MRender::GetPixel(dialog.Paint(), 12, 50), background);

    // Without the library's strip the bar takes the skin file, whose frame is a third of
    // its width whatever count it was loaded with.
    const std::string skins = FreshFolder("scroll-skin");
    // A 15 by 30 strip made of three 5-pixel bands, green, magenta and blue, one band per frame.
    Image strip = MRender::CreateARGB32Bitmap(15, 30);
    HDC dc = MRender::CreateDC(strip);
    MRender::DrawColor(dc, { 0, 0, 5, 30 }, 0xFF00FF00);
    MRender::DrawColor(dc, { 5, 0, 10, 30 }, 0xFFFF00FF);
    MRender::DrawColor(dc, { 10, 0, 15, 30 }, 0xFF0000FF);
    MRender::FreeDC(dc);
    MRender::SaveBitmapToFile(strip, skins + "img_scroll_v.png");
    // The skin folder is set before the other dialog and its bar are made, and it is cleared right
    // after painting so later tests see the default again.
    PaintManager::SetSkinFolder(skins);
    NoticeDialog other;
    // Resource ids of 0 leave the bar with no library strip, so it paints from the skin file.
    other.GetPaintManager().SetScrollResID(0, 0);
    auto* fromFile = new CScrollVertical(&other, 7, { 10, 10, 15, 210 });
    other.GetPaintManager().AddControl(fromFile);
    fromFile->SetScrollInfo(600, 0, 0, 0);
    surface = other.Paint();
    PaintManager::SetSkinFolder("");
    // The track is drawn from the first band and the thumb from the third.
    EXPECT_EQ(MRender::GetPixel(surface, 12, 150), 0xFF00FF00u) << "the track";
    EXPECT_EQ(MRender::GetPixel(surface, 12, 50), 0xFF0000FFu) << "the thumb";
}

// A panel 200 pixels high whose children reach 600 pixels down.
class ScrolledPanel : public ScrollBars {
protected:
    void SetUp() override
    {
        ScrollBars::SetUp();
        dialog = std::make_unique<NoticeDialog>();
        // Window dragging is off for this dialog.
        dialog->GetPaintManager().EnableWndDrag(FALSE);
        // The panel covers client 0 to 200 in both directions, at screen (100, 100).
        panel = new MPanel(dialog.get(), 5, { 0, 0, 200, 200 }, "", TRUE, TRUE);
        dialog->GetPaintManager().AddControl(panel);
        for (int row = 0; row < 6; ++row) {
            // Rows are 180 wide and 100 high, stacked to 600, which is the virtual size the tests
            // expect.
            rows[row] = new TestControl(panel, 10 + row, { 0, row * 100, 180, row * 100 + 100 });
            rows[row]->takesScroll = false;
            panel->AddChild(rows[row], false);
        }
        // The scroll bars are sized only after all rows are added.
        panel->UpdateScrollBars();
    }

    // Which row a press at a point of the window reaches.
    int RowUnder(CPoint point)
    {
        // Earlier events are cleared first, so only this press and release count.
        for (TestControl* row : rows)
            row->events.clear();
        panel->OnLButtonDown(0, point);
        panel->OnLButtonUp(0, point);
        // The first row whose first event is the press is the one hit; -1 means no row got it.
        for (int row = 0; row < 6; ++row)
            if (!rows[row]->events.empty() && rows[row]->events.front() == "down")
                return row;
        return -1;
    }

    void TearDown() override
    {
        dialog.reset();
        ScrollBars::TearDown();
    }

    std::unique_ptr<NoticeDialog> dialog;
    MPanel* panel = nullptr;
    TestControl* rows[6] {};
};

TEST_F(ScrolledPanel, TheWheelMovesTheChildrenByAStep)
{
    EXPECT_EQ(panel->GetVirtualSize(), CSize(180, 600));
    ASSERT_TRUE(panel->GetScrollVertical()->IsShown());
    EXPECT_FALSE(panel->GetScrollHorizontal()->IsShown());
    // Before any scrolling, y 95 lies in row 0.
    EXPECT_EQ(RowUnder({ 50, 95 }), 0);

    // Screen (150, 150) is client (50, 50), inside the panel, so the wheel reaches it.
    Ui::Input().MoveMouse({ 150, 150 });
    PumpReady();
    Ui::Input().Wheel(-120);
    PumpReady();
    // One step of 10 out of 600 scrolls (600 - 200) x 10 / 600 pixels.
    EXPECT_EQ(panel->GetScrollVertical()->GetScrollCurrentPos(), 10);
    EXPECT_EQ(panel->GetScrollOffset(), CPoint(0, 6));
    // With the content 6 pixels up, a press at y 95 reaches content y 101, in row 1.
    EXPECT_EQ(RowUnder({ 50, 95 }), 1);
    EXPECT_EQ(dialog->notices.back(), Notice(1, MCTL_SCROLLED, 10, 0)) << "the panel passes the bar's notice on";

    Ui::Input().Wheel(120);
    PumpReady();
    EXPECT_EQ(panel->GetScrollOffset(), CPoint(0, 0));
}

TEST_F(ScrolledPanel, DraggingTheThumbMovesTheChildren)
{
    // The bar lies along the right edge, 5 pixels thick; its thumb covers 0..100.
    EXPECT_EQ(panel->GetScrollVertical()->GetRect(), CRect(195, 0, 200, 200));
    // Screen (297, 120) is client (197, 20), on the bar at x 195 to 200 and inside its thumb.
    Ui::Input().MoveMouse({ 297, 120 });
    PumpReady();
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Down);
    PumpReady();
    // The press and the release are separate button events with moves between them, which drags
    // the thumb 50 pixels down.
    Ui::Input().MoveMouse({ 297, 170 });
    PumpReady();
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Up);
    PumpReady();
    // 50 of 100 pixels of travel: position 300 of 600, the content 200 of 400 pixels up.
    EXPECT_EQ(panel->GetScrollVertical()->GetScrollCurrentPos(), 300);
    EXPECT_EQ(panel->GetScrollOffset(), CPoint(0, 200));
    // A press at y 50 now reaches content y 250, in row 2.
    EXPECT_EQ(RowUnder({ 50, 50 }), 2);
    EXPECT_EQ(rows[2]->events.size(), 2u) << "the child got the press at its own place";
}

TEST_F(ScrolledPanel, OverflowingChildrenAreNotDrawnWhileScrollingIsOn)
{
    // The colour is read outside the panel at (300, 300), where only the dialog background is
    // painted.
    const ARGB background = MRender::GetPixel(dialog->Paint(), 300, 300);
    EXPECT_EQ(MRender::GetPixel(dialog->Paint(), 50, 50), background);
    panel->EnableScrolling(false);
    // Once scrolling is off, the same point shows a colour other than the background.
    EXPECT_EQ(MRender::GetPixel(dialog->Paint(), 50, 50), 0xFF2A2D37u);
}
