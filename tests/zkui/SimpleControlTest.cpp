/*
 * Exercises the small controls of the library one at a time inside a dialog that records the
 * notices its controls send. The tests check the common class name that controls report, the hover
 * notices of a text that shows under the pointer, how a slider clamps its value and places its
 * thumb by layout and by pointer, how a picture and a progress bar paint a skin file, and which
 * cursor names change a button's cursor shape.
 */
#include "tests/zkui/NoticeDialog.h"
#include "zkui/controls/picture/MPicture.h"
#include "zkui/controls/slider/MProgress.h"
#include "zkui/controls/slider/MSlider.h"
#include "zkui/controls/text/MText.h"
#include "zkui/controls/text/MoveShowText.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"

using namespace ZkuiTest;

namespace {

class SimpleControls : public HeadlessTest {};

} // namespace

TEST_F(SimpleControls, TextsReportTheCommonClassNameAndTakeNoClicks)
{
    NoticeDialog dialog;
    auto* text = dialog.Make<MText>("MText", { 10, 10, 200, 30 });
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsClass("ZKControl"));
    EXPECT_FALSE(text->IsEnabled()) << "created disabled";
    // Controls made by class name through CreateControl report the same common class as one made
    // directly.
    for (const char* className : { "MoveShowText", "MPicture", "MSlider", "MProgress" })
        EXPECT_TRUE(dialog.CreateControl(className, 2, { 0, 0, 10, 10 })->IsClass("ZKControl")) << className;
}

TEST_F(SimpleControls, AMoveShowTextShowsWhileThePointerIsOverItAndReportsEveryMove)
{
    NoticeDialog dialog;
    auto* text = dialog.Make<MoveShowText>("MoveShowText", { 10, 10, 100, 30 });
    // The point (20,20) lies inside the rect (10,10)-(100,30) and (200,200) lies outside it, so
    // the two moves bracket one show and one hide.
    text->OnMouseMove(0, { 20, 20 });
    EXPECT_TRUE(text->IsShown());
    text->OnMouseMove(0, { 200, 200 });
    EXPECT_FALSE(text->IsShown());
    // Each move that crosses the edge sends one hover notice, and its last field is 1 on entering
    // and 0 on leaving.
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 9, MCTL_HOVER, 0, 1 }, { 9, MCTL_HOVER, 0, 0 } }));
}

TEST_F(SimpleControls, ASliderStoresItsValueWithinTheRange)
{
    NoticeDialog dialog;
    auto* slider = dialog.Make<MSlider>("MSlider", { 20, 10, 220, 50 });
    // A value above the range of 10 is stored as 10, and the setter returns the stored value.
    EXPECT_EQ(slider->SetProgress(11), 10);
    EXPECT_EQ(slider->SetProgress(-1), 10) << "negative values are ignored";
    EXPECT_EQ(slider->GetProgress(), 10);
    EXPECT_TRUE(dialog.notices.empty());
}

TEST_F(SimpleControls, TheThumbFollowsTheLayoutRuleAndThePointerRule)
{
    // Width 200, thumb 16 wide (half 8), range 10.
    NoticeDialog dialog;
    auto* slider = dialog.Make<MSlider>("MSlider", { 20, 10, 220, 50 });
    // The two ends of the track are 0 and 184, which is the width of 200 less the thumb's 16.
    const std::pair<int, int> layout[] = { { 0, 0 }, { 5, 88 }, { 10, 184 } };
    for (const auto& [value, left] : layout) {
        slider->SetProgress(value);
        EXPECT_EQ(slider->GetThumbLeft(), left) << "value " << value;
    }
    // The pointer is given in dialog coordinates: 20 + 100 is 100 pixels into a slider whose left
    // edge is at 20, which is halfway along and so gives the value 5.
    slider->MoveThumbPos(20 + 100);
    EXPECT_EQ(slider->GetProgress(), 5);
    EXPECT_EQ(slider->GetThumbLeft(), 96) << "(200 + 8) * 5 / 10 - 8";
    slider->MoveThumbPos(20 + 101);
    // Moving one pixel further still gives 5, so the list holds the notice from the first move
    // only.
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 9, MCTL_SCROLLED, 5, 0 } })) << "an unchanged value is not reported";

    slider->SetMinProgress(2);
    dialog.notices.clear();
    slider->OnLButtonDown(0, { 20 + 2, 20 });
    slider->OnLButtonUp(0, { 20 + 2, 20 });
    EXPECT_EQ(slider->GetProgress(), 0);
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 9, MCTL_SCROLLED, 2, 0 }, { 9, MCTL_CLICKED, 0, 0 } }));
}

TEST_F(SimpleControls, APictureShowsItsSkinNaturallyOrStretchedAndNothingWhenMissing)
{
    // Writes a 10x10 opaque red PNG into a fresh folder and makes that folder the skin folder, so
    // that the plain names below load from it.
    const std::string folder = FreshFolder("picture") + "/";
    Image skin = MRender::CreateARGB32Bitmap(10, 10);
    HDC dc = MRender::CreateDC(skin);
    MRender::ReplaceRect(dc, CRect(0, 0, 10, 10), 0xFFFF0000);
    MRender::FreeDC(dc);
    ASSERT_TRUE(MRender::SaveBitmapToFile(skin, folder + "red.png"));
    PaintManager::SetSkinFolder(folder);

    NoticeDialog dialog;
    auto* picture = dialog.Make<MPicture>("MPicture", { 0, 0, 100, 40 });
    // The background is sampled before any image is set so that later pixels can be told apart
    // from it.
    const ARGB background = MRender::GetPixel(dialog.Paint(), 5, 20);
    EXPECT_EQ(picture->SetImage("missing.png", 1), 0);
    EXPECT_EQ(MRender::GetPixel(dialog.Paint(), 5, 20), background) << "an empty picture";
    ASSERT_EQ(picture->SetImage("red.png", 1), 1);
    Image natural = dialog.Paint();
    // A 10-pixel-high image drawn at its natural size and centred in a 40-pixel-high control
    // covers rows 15 to 24, so (5,20) is red and (5,2) is not.
    EXPECT_EQ(MRender::GetPixel(natural, 5, 20), 0xFFFF0000u) << "left, vertically centred";
    EXPECT_EQ(MRender::GetPixel(natural, 5, 2), background);
    picture->SetShowMode(MPicture::Stretched);
    Image stretched = dialog.Paint();
    EXPECT_EQ(MRender::GetPixel(stretched, 95, 2), 0xFFFF0000u);

    auto* progress = dialog.Make<MProgress>("MProgress", { 0, 50, 100, 60 });
    ASSERT_EQ(progress->SetForeGroundImage("red.png"), 1);
    // With progress 30 in a 100-pixel-wide bar, the foreground reaches x = 25 but not x = 35.
    progress->SetProgress(30);
    Image bar = dialog.Paint();
    EXPECT_EQ(MRender::GetPixel(bar, 25, 55), 0xFFFF0000u);
    EXPECT_EQ(MRender::GetPixel(bar, 35, 55), background);
    // Resets the skin folder so that later tests do not load from this one.
    PaintManager::SetSkinFolder("");
}

TEST_F(SimpleControls, CursorNamesMapToTheDesktopsShapesAndOtherNamesChangeNothing)
{
    using Platform::Ui::CursorShape;
    // Matching is case-sensitive: "Hand" and unknown names give nullopt, which means that no shape
    // was set, while "help" maps to the arrow.
    const std::pair<const char*, std::optional<CursorShape>> cases[] = {
        { "hand", CursorShape::Hand },
        { "sizewe", CursorShape::SizeWE },
        { "sizens", CursorShape::SizeNS },
        { "wait", CursorShape::Wait },
        { "cross", CursorShape::Cross },
        { "help", CursorShape::Arrow },
        { "Hand", std::nullopt },
        { "pointer", std::nullopt },
    };
    NoticeDialog dialog;
    for (const auto& [name, shape] : cases) {
        // Each name gets a fresh button so that a shape set by an earlier name cannot carry over.
        MControl* control = dialog.CreateControl("MButton", 3, { 0, 0, 10, 10 });
        control->SetCursorEx(name);
        EXPECT_EQ(control->GetCursorShape(), shape) << name;
    }
}
