/*
 * Tests how the paint manager renders through PaintedDialog: what a repaint request invalidates,
 * which controls render again and which are copied from their per-state caches, layered windows,
 * plain and skinned backgrounds, scaling to device pixels, control lookup by id, and an area's
 * fade. Most tests paint into a surface of their own with Paint and read pixels with
 * MRender::GetPixel. The cache tests instead pump messages and read what the headless screen
 * presented, so the window's own paint path runs.
 */
#include "platform/ui/RectMath.h"
#include "platform/ui/WindowSystem.h"
#include "platform/ui/headless/HeadlessScreen.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/controls/base/CArea.h"
#include "zkui/controls/base/MPanel.h"

#include <cairo.h>

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

class Painting : public HeadlessTest {};

// Bounds of the window's pending update region, or an empty rect when nothing is invalid.
CRect PendingUpdate(HWND hwnd)
{
    RECT rect {};
    return Ui::GetUpdateRect(hwnd, &rect, FALSE) ? CRect(rect) : CRect();
}

// A 60 × 60 skin: 20-pixel red corners with a blue column 10 pixels in, green edges
// and a grey centre, so that any scaling of a corner moves or widens the column.
void WriteFrameSkin(const std::string& path)
{
    Image skin = MRender::CreateARGB32Bitmap(60, 60);
    HDC dc = MRender::CreateDC(skin);
    // The whole skin is filled green first, then the grey centre and the red corners overwrite it,
    // so green is left only on the edges between the corners.
    MRender::ReplaceRect(dc, CRect(0, 0, 60, 60), 0xFF00C000);
    MRender::ReplaceRect(dc, CRect(20, 20, 40, 40), 0xFF808080);
    for (const CPoint corner : { CPoint(0, 0), CPoint(40, 0), CPoint(0, 40), CPoint(40, 40) }) {
        MRender::ReplaceRect(dc, CRect(corner.x, corner.y, corner.x + 20, corner.y + 20), 0xFFFF0000);
        // The column is one pixel wide at corner.x + 10 and as tall as the corner. The test probes
        // x + 9, + 10 and + 11 to find it.
        MRender::ReplaceRect(dc, CRect(corner.x + 10, corner.y, corner.x + 11, corner.y + 20), 0xFF0000FF);
    }
    MRender::FreeDC(dc);
    // An ASSERT in a void helper leaves only this helper; the caller's later checks still run.
    ASSERT_TRUE(MRender::SaveBitmapToFile(skin, path));
}

} // namespace

TEST_F(Painting, ARepaintRequestAlsoReRendersTheLaterControlsItOverlaps)
{
    PaintedDialog dialog;
    const HWND hwnd = dialog.CreateAt({ 0, 0, 300, 200 });
    // below and above overlap in (50, 50)–(110, 110), and apart touches neither.
    TestControl* below = dialog.Add(1, { 10, 10, 110, 110 }, 0xFFFF0000);
    TestControl* above = dialog.Add(2, { 50, 50, 150, 150 }, 0xFF0000FF);
    TestControl* apart = dialog.Add(3, { 200, 10, 250, 60 }, 0xFF00FF00);
    // The first paint renders each control once, so each renders count starts at 1.
    dialog.Paint();
    // Clears the update region, so the next check sees only what UpdateControl invalidates.
    Ui::ValidateRect(hwnd, nullptr);

    // TRUE makes below render again. Since above was added later and overlaps it, the update grows
    // to their union, (10, 10)–(150, 150).
    below->UpdateControl(TRUE);
    EXPECT_EQ(PendingUpdate(hwnd), CRect(10, 10, 150, 150)) << "the union of the control and the later one over it";
    const Image surface = dialog.Paint(PendingUpdate(hwnd));
    EXPECT_EQ(below->renders, 2);
    EXPECT_EQ(above->renders, 2) << "the later control blends over the new pixels under it";
    EXPECT_EQ(apart->renders, 1);
    // (60, 60) lies in both controls; blue there shows that above was drawn after below was
    // re-rendered.
    EXPECT_EQ(MRender::GetPixel(surface, 60, 60), 0xFF0000FFu);
    // (20, 20) lies in below alone.
    EXPECT_EQ(MRender::GetPixel(surface, 20, 20), 0xFFFF0000u);

    Ui::ValidateRect(hwnd, nullptr);
    // FALSE reuses the cache. above was added last, so the update is just its own rect.
    above->UpdateControl(FALSE);
    EXPECT_EQ(PendingUpdate(hwnd), above->GetRect()) << "nothing is painted after the topmost control";
    dialog.Paint(above->GetRect());
    EXPECT_EQ(above->renders, 2) << "a plain repaint copies the cached rendering";
}

TEST_F(Painting, AStateIsRenderedWhenFirstShownOverWhatLayUnderTheControl)
{
    // State 1 draws only the right half of its slot: its left half must show what lay
    // under the control when the cache was made.
    struct TwoStates : TestControl {
        using TestControl::TestControl;
        // Draws through DrawCachedStates with two slots. The lambda runs only for a slot the cache
        // still lacks, which is what renders counts.
        void DrawControl(HDC& dc, CRect) override
        {
            DrawCachedStates(dc, 2, state, [this](HDC cache, int slotState, CRect slot) {
                ++renders;
                // State 1 leaves the first 20 pixels of its slot untouched, window x 10 to 30, so
                // whatever the cache held there shows through.
                if (slotState)
                    MRender::DrawColor(cache, CRect(slot.left + 20, slot.top, slot.right, slot.bottom), 0xFF39A5FF);
                else
                    MRender::DrawColor(cache, slot, 0xFF2A2D37);
            });
        }
        // Picks the slot DrawCachedStates shows; the test sets it before UpdateControl.
        int state = 0;
    };
    PaintedDialog dialog;
    const HWND hwnd = dialog.CreateAt({ 0, 0, 100, 100 });
    // A red control under the next one: (20, 20) lies in both, (40, 20) only in the second.
    dialog.Add(1, { 0, 0, 30, 40 }, 0xFFFF0000);
    // Added after the red control, so it is drawn over it.
    auto* control = new TwoStates(&dialog, 2, { 10, 10, 50, 30 });
    dialog.GetPaintManager().AddControl(control);
    // Dispatches the pending paint, so the headless screen presents a frame.
    PumpReady();
    EXPECT_EQ(Ui::Headless()->PresentedPixel(hwnd, { 20, 20 }), 0xFF2A2D37u);
    EXPECT_EQ(control->renders, 1) << "only the state shown is rendered for the first frame";

    control->state = 1;
    control->UpdateControl(FALSE);
    PumpReady();
    EXPECT_EQ(Ui::Headless()->PresentedPixel(hwnd, { 20, 20 }), 0xFFFF0000u) << "the pixels under the control";
    EXPECT_EQ(Ui::Headless()->PresentedPixel(hwnd, { 40, 20 }), 0xFF39A5FFu);
    EXPECT_EQ(control->renders, 2);

    control->state = 0;
    control->UpdateControl(FALSE);
    PumpReady();
    EXPECT_EQ(Ui::Headless()->PresentedPixel(hwnd, { 20, 20 }), 0xFF2A2D37u);
    EXPECT_EQ(control->renders, 2) << "a state rendered once is copied from the cache";

    // TRUE marks the cache stale, so the state shown, 0, renders once more.
    control->UpdateControl(TRUE);
    PumpReady();
    EXPECT_EQ(control->renders, 3) << "a stale cache renders the state shown again";
}

TEST_F(Painting, ALayeredWindowRepaintsAllOfIt)
{
    PaintedDialog dialog;
    const HWND hwnd = dialog.CreateAt({ 0, 0, 300, 200 });
    TestControl* control = dialog.Add(1, { 10, 10, 40, 40 });
    // In a layered window, an update of any control invalidates the whole 300 × 200 client instead
    // of the control's rect.
    dialog.GetPaintManager().SetLayeredWindow(TRUE);
    Ui::ValidateRect(hwnd, nullptr);
    control->UpdateControl(FALSE);
    EXPECT_EQ(PendingUpdate(hwnd), CRect(0, 0, 300, 200));

    PumpReady();
    // Checked after the pump: by then the window has WS_EX_LAYERED.
    EXPECT_TRUE(Ui::GetWindowLongPtr(hwnd, Ui::GWL_EXSTYLE) & Ui::WS_EX_LAYERED);
    // The colour PaintedDialog::Add gives a control when the test names none.
    EXPECT_EQ(Ui::Headless()->PresentedPixel(hwnd, { 20, 20 }), 0xFF2A2D37u);
}

TEST_F(Painting, WithoutAnImageTheBackgroundIsTheBorderAndFillColours)
{
    PaintedDialog dialog;
    dialog.CreateAt({ 0, 0, 100, 80 });
    dialog.GetPaintManager().SetBackColor(0x302010, 0x575757);
    const Image surface = dialog.Paint();
    // The edge pixels (0, 0) and (99, 40) show the second colour, while (1, 1) already shows the
    // first with its first and last bytes swapped. A distance of 1 allows for rounding.
    EXPECT_LE(ColourDistance(MRender::GetPixel(surface, 0, 0), 0xFE575757), 1);
    EXPECT_LE(ColourDistance(MRender::GetPixel(surface, 99, 40), 0xFE575757), 1);
    EXPECT_LE(ColourDistance(MRender::GetPixel(surface, 1, 1), 0xFE102030), 1);
}

TEST_F(Painting, BackModeOneKeepsTheCornersUnscaledAtAnySize)
{
    const std::string folder = FreshFolder("backmode");
    WriteFrameSkin(folder + "back.png");
    // The skin folder is static state. It is cleared at the end so later tests do not load from
    // this one.
    PaintManager::SetSkinFolder(folder);
    for (const CSize size : { CSize(100, 80), CSize(400, 300) }) {
        PaintedDialog dialog;
        dialog.CreateAt({ 0, 0, size.cx, size.cy });
        PaintManager& manager = dialog.GetPaintManager();
        // A return of 1 means the skin was loaded.
        ASSERT_EQ(manager.LoadBKImage("back.png"), 1);
        // Frame mode with 20 keeps 20-pixel corners at their own size and stretches the edges and
        // centre.
        manager.SetBackMode(BackModeFrame, 20);
        const Image surface = dialog.Paint();
        // Probes the top-left and bottom-right corners. At 100 × 80 the second starts at (80, 60).
        for (const CPoint origin : { CPoint(0, 0), CPoint(size.cx - 20, size.cy - 20) }) {
            SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy << " corner at " << origin.x << "," << origin.y);
            EXPECT_EQ(MRender::GetPixel(surface, origin.x + 9, origin.y + 5), 0xFFFF0000u);
            EXPECT_EQ(MRender::GetPixel(surface, origin.x + 10, origin.y + 5), 0xFF0000FFu);
            EXPECT_EQ(MRender::GetPixel(surface, origin.x + 11, origin.y + 5), 0xFFFF0000u);
            EXPECT_EQ(MRender::GetPixel(surface, origin.x + 19, origin.y + 19), 0xFFFF0000u);
        }
        // Half the width at y 5 lies on the top edge between the corners, where only green was
        // drawn.
        EXPECT_EQ(MRender::GetPixel(surface, size.cx / 2, 5), 0xFF00C000u) << "the top edge is stretched";
        EXPECT_EQ(MRender::GetPixel(surface, size.cx / 2, size.cy / 2), 0xFF808080u);
    }
    PaintManager::SetSkinFolder("");
}

TEST_F(Painting, AtScaleTwoEveryLogicalPixelIsTwoDevicePixels)
{
    PaintedDialog dialog;
    dialog.CreateAt({ 0, 0, 100, 80 });
    dialog.Add(1, { 10, 10, 20, 20 }, 0xFF39A5FF);
    // Paints at scale 2. The surface still reports its logical 100 × 80 size.
    const Image surface = dialog.Paint({}, 2.0);
    ASSERT_EQ(MRender::GetScale(surface), 2.0);
    EXPECT_EQ(MRender::GetImageSize(surface), CSize(100, 80));
    // Device pixels 19 and 20 straddle the control's left edge at logical 10.
    const Image device = MRender::WrapSurface(cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(surface.get()), CAIRO_FORMAT_ARGB32, 200, 160,
        cairo_image_surface_get_stride(surface.get())));
    // The control's logical 10 to 20 covers device pixels 20 to 39. Pixels 19 and 40 fall just
    // outside, and y 30 is logical 15.
    EXPECT_NE(MRender::GetPixel(device, 19, 30), 0xFF39A5FFu);
    EXPECT_EQ(MRender::GetPixel(device, 20, 30), 0xFF39A5FFu);
    EXPECT_EQ(MRender::GetPixel(device, 39, 30), 0xFF39A5FFu);
    EXPECT_NE(MRender::GetPixel(device, 40, 30), 0xFF39A5FFu);
}

TEST_F(Painting, AtWindowScaleTwoTheWindowAndItsControlCachesPaintAtDevicePixels)
{
    // Each state slot starts with a stripe half a logical pixel wide: one whole device
    // pixel at scale 2, a blend if anything on the way was made at scale 1.
    struct Striped : TestControl {
        using TestControl::TestControl;
        void DrawControl(HDC& dc, CRect) override
        {
            DrawCachedStates(dc, 2, state, [](HDC cache, int slotState, CRect slot) {
                MRender::DrawColor(cache, slot, 0xFF2A2D37);
                // The stripe is red for state 0 and green for state 1.
                cairo_set_source_rgb(cache, slotState ? 0 : 1, slotState ? 1 : 0, 0);
                cairo_rectangle(cache, slot.left, slot.top, 0.5, slot.Height());
                cairo_fill(cache);
            });
        }
        int state = 0;
    };
    // Set before CreateAt, so the new window gets scale 2.
    Ui::Headless()->SetWindowScale(2);
    PaintedDialog dialog;
    const HWND hwnd = dialog.CreateAt({ 0, 0, 100, 80 });
    ASSERT_EQ(Ui::GetWindowScale(hwnd), 2);
    auto* control = new Striped(&dialog, 1, { 10, 10, 50, 30 });
    dialog.GetPaintManager().AddControl(control);
    PumpReady();
    // An unblended red at the stripe means both the window and the control's cache were made at
    // scale 2.
    EXPECT_EQ(Ui::Headless()->PresentedPixel(hwnd, { 10, 20 }), 0xFFFF0000u);
    EXPECT_EQ(Ui::Headless()->PresentedPixel(hwnd, { 11, 20 }), 0xFF2A2D37u);

    control->state = 1;
    control->UpdateControl(FALSE);
    PumpReady();
    EXPECT_EQ(Ui::Headless()->PresentedPixel(hwnd, { 10, 20 }), 0xFF00FF00u) << "the partial repaint, also at scale 2";
    // Only the control's rect was presented for the state change.
    EXPECT_EQ(Ui::Headless()->LastPresentedParts(hwnd), (std::vector<RECT> { { 10, 10, 50, 30 } }));
}

TEST_F(Painting, TheFactoryKnowsItsTableAndLookupIsDepthFirst)
{
    PaintedDialog dialog;
    dialog.CreateAt({ 0, 0, 300, 200 });
    EXPECT_EQ(dialog.CreateControl("UserLightListBox", 9, { 0, 0, 10, 10 }), nullptr) << "a panel-only class";
    EXPECT_EQ(dialog.CreateControl("NoSuchControl", 9, { 0, 0, 10, 10 }), nullptr);
    // Check the rule below: lookup by id still finds this area.
    MControl* area = dialog.CreateArea("CArea", 4, { 0, 0, 300, 200 });
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->IsClass("ZKControl")) << "areas report the common class name";
    EXPECT_EQ(area->GetManager(), &dialog.GetPaintManager());

    auto* panel = new MPanel(&dialog, 5, { 0, 0, 100, 100 }, "", TRUE, TRUE);
    dialog.GetPaintManager().AddControl(panel);
    auto* inner = new TestControl(panel, 7, { 10, 10, 20, 20 });
    // The panel was added before the later top-level control with id 7, so a depth-first lookup
    // reaches inner first.
    panel->AddChild(inner, false);
    dialog.Add(7, { 50, 50, 60, 60 });
    EXPECT_EQ(dialog.GetControl(7), inner) << "the panel's child comes before the later top-level control";
    EXPECT_EQ(dialog.GetControl(4), area);
    EXPECT_EQ(dialog.GetControl(99), nullptr);

    dialog.GetPaintManager().RemoveControl(panel);
    // Removing the panel removes inner from the lookup.
    EXPECT_NE(dialog.GetControl(7), inner);
    // The panel and the top-level control were in the list, so a count of 1 shows the area is not
    // counted here.
    EXPECT_EQ(dialog.GetPaintManager().GetControls().size(), 1u);
}

TEST_F(Painting, AnAreaFadesItsColourFromTopToBottom)
{
    PaintedDialog dialog;
    dialog.CreateAt({ 0, 0, 100, 101 });
    dialog.GetPaintManager().SetBackColor(0x000000, 0x000000);
    auto* area = static_cast<CArea*>(dialog.CreateArea("CArea", 1, { 0, 0, 100, 101 }));
    // The area spans rows 0 to 100.
    area->SetTransparent(0, 100, 0xFFFFFF);
    const Image surface = dialog.Paint();
    // Rows 1 and 99 sit just inside the ends. & 0xFF takes the lowest byte, and the thresholds
    // leave room for the gradient's rounding.
    EXPECT_GE(MRender::GetPixel(surface, 50, 1) & 0xFF, 0xF0u) << "opaque white at the top";
    EXPECT_LE(MRender::GetPixel(surface, 50, 99) & 0xFF, 0x10u) << "the black background shows at the bottom";
}
