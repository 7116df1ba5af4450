// The controls the library offers beyond what the configurator places: icon, timer and
// help buttons, DPI tiles, framed, sliding and animated pictures, level bars, tab
// headers, slider scales and running progress bars.
#include "tests/zkui/GifWriter.h"
#include "tests/zkui/NoticeDialog.h"
#include "zkui/controls/button/CCheckButton.h"
#include "zkui/controls/button/CHelpButton.h"
#include "zkui/controls/button/CIconButton.h"
#include "zkui/controls/button/CTimerButton.h"
#include "zkui/controls/button/DPIControl.h"
#include "zkui/controls/header/MTabCtrl.h"
#include "zkui/controls/picture/CGifPicture.h"
#include "zkui/controls/picture/CPhotoFrame.h"
#include "zkui/controls/picture/CSliderPicture.h"
#include "zkui/controls/slider/MLevelCtrl.h"
#include "zkui/controls/slider/MProgress.h"
#include "zkui/controls/slider/MSlider.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"

using namespace ZkuiTest;

namespace {

constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kGreen = 0xFF00FF00;
constexpr ARGB kBlue = 0xFF0000FF;

// Fixture for these tests: HeadlessTest supplies the headless setup, and TearDown clears the skin
// folder that SkinWithStrip sets.
class LibraryControls : public HeadlessTest {
protected:
    void TearDown() override
    {
        // The skin folder is static PaintManager state, so it is reset before the base TearDown
        // runs; otherwise a later test would resolve bare image names against this test's folder.
        PaintManager::SetSkinFolder("");
        HeadlessTest::TearDown();
    }

    // A skin folder holding a strip of one-colour frames, 10 x 10 each.
    std::string SkinWithStrip(const std::string& name, std::initializer_list<ARGB> colours)
    {
        const std::string folder = FreshFolder("library");
        // Each colour becomes one 10-pixel-wide frame, so three colours give a 30 x 10 strip, with
        // frame i covering x from 10*i to 10*i+10.
        Image strip = MRender::CreateARGB32Bitmap(10 * static_cast<int>(colours.size()), 10);
        HDC dc = MRender::CreateDC(strip);
        int left = 0;
        for (ARGB colour : colours) {
            MRender::ReplaceRect(dc, CRect(left, 0, left + 10, 10), colour);
            left += 10;
        }
        MRender::FreeDC(dc);
        // The strip is saved inside the folder, and then that folder becomes the skin folder, so
        // tests can pass a bare name such as "photo.png" to SetImage.
        EXPECT_TRUE(MRender::SaveBitmapToFile(strip, folder + name));
        PaintManager::SetSkinFolder(folder);
        return folder;
    }

    // Milliseconds from the fixture clock. The timing checks compare exact differences of these
    // values, so a control that fires a tick late fails its test.
    uint64_t Now() const { return m_clock.NowMs(); }
};

// Calls the press and release handlers directly, with no window messages. Passing a different up
// point tests a release away from where the press landed.
void Click(MControl& control, CPoint down, CPoint up)
{
    control.OnLButtonDown(0, down);
    control.OnLButtonUp(0, up);
}

void Click(MControl& control, CPoint at) { Click(control, at, at); }

} // namespace

// Grouped icon buttons act like radio buttons: checking the second one clears the first, and a
// checked button shows the pressed look. The ungrouped button never checks, and it returns to hot
// after its click because the pointer is still over it. Each click reports pressed, then clicked,
// under the button's id.
TEST_F(LibraryControls, AnIconButtonInAGroupChecksOnClickAndAloneStaysAPushButton)
{
    NoticeDialog dialog;
    auto* first = dialog.Make<CIconButton>("CIconButton", { 10, 10, 50, 50 }, 1);
    auto* second = dialog.Make<CIconButton>("CIconButton", { 60, 10, 100, 50 }, 2);
    auto* alone = dialog.Make<CIconButton>("CIconButton", { 110, 10, 150, 50 }, 3);
    first->SetGroupName("tools");
    second->SetGroupName("tools");
    Click(*first, { 20, 20 });
    Click(*second, { 70, 20 });
    EXPECT_EQ(first->GetCheck(), 0);
    EXPECT_EQ(second->GetCheck(), 1);
    EXPECT_EQ(second->GetState(), MButton::StatePressed) << "the checked look";
    Click(*alone, { 120, 20 });
    EXPECT_EQ(alone->GetCheck(), 0);
    EXPECT_EQ(alone->GetState(), MButton::StateHot);
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 1, MCTL_PRESSED, 0, 0 }, { 1, MCTL_CLICKED, 0, 0 },
                                  { 2, MCTL_PRESSED, 0, 0 }, { 2, MCTL_CLICKED, 0, 0 }, { 3, MCTL_PRESSED, 0, 0 },
                                  { 3, MCTL_CLICKED, 0, 0 } }));

    // SetDownState forces the pressed look whatever the pointer does. Clearing it returns the
    // button to normal rather than hot, and it never touches the check.
    alone->SetDownState(TRUE);
    EXPECT_EQ(alone->GetState(), MButton::StatePressed);
    alone->OnMouseMove(0, { 300, 300 });
    EXPECT_EQ(alone->GetState(), MButton::StatePressed) << "held down while the pointer leaves";
    alone->SetDownState(FALSE);
    EXPECT_EQ(alone->GetState(), MButton::StateNormal);
    EXPECT_EQ(alone->GetCheck(), 0);
}

// The countdown appears in the title as "(Ns)", starting at 10. After 3200 ms, 6800 ms remain and
// the title shows 7s, so a partial second is counted as a whole one.
TEST_F(LibraryControls, ATimerButtonCountsDownAndClicksItselfAfterTenSeconds)
{
    NoticeDialog dialog;
    auto* button = dialog.Make<CTimerButton>("CTimerButton", { 10, 10, 120, 40 });
    button->SetTitle("Resend");
    const uint64_t start = Now();
    button->SetRun(TRUE);
    EXPECT_EQ(button->DisplayedTitle(), "Resend(10s)");
    ASSERT_TRUE(PumpUntil([&] { return Now() - start >= 3200; }));
    EXPECT_EQ(button->DisplayedTitle(), "Resend(7s)");
    // Waits up to 20 s for the self-click. It must land exactly kCountdownMs after SetRun, arrive
    // as a single clicked notice with id 9, and leave the plain title with the run flag cleared.
    ASSERT_TRUE(PumpUntil([&] { return !dialog.notices.empty(); }, 20'000));
    EXPECT_EQ(Now() - start, CTimerButton::kCountdownMs) << "not a tick later";
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 9, MCTL_CLICKED, 0, 0 } }));
    EXPECT_EQ(button->DisplayedTitle(), "Resend");
    EXPECT_FALSE(button->IsRun());

    // The countdown restarts at about 10 s and is stopped at 12 s. The 15 s wait that follows
    // reaches past the point where the restarted countdown would have fired.
    button->SetRun(TRUE);
    ASSERT_TRUE(PumpUntil([&] { return Now() - start >= 12'000; }));
    button->SetRun(FALSE);
    EXPECT_FALSE(PumpUntil([&] { return dialog.notices.size() > 1; }, 15'000)) << "a stopped countdown clicks nothing";
    EXPECT_EQ(button->DisplayedTitle(), "Resend");
}

// The help button's title also serves as its tooltip. Hovering over it makes id 5 the paint
// manager's tooltip owner, and clicking it sends no notice at all.
TEST_F(LibraryControls, AHelpButtonShowsItsTextAsTooltipAndReportsNothing)
{
    NoticeDialog dialog;
    auto* help = dialog.Make<CHelpButton>("CHelpButton", { 10, 10, 26, 26 }, 5);
    help->SetTitle("Hold Fn to switch layers");
    EXPECT_EQ(help->GetTooltip(), "Hold Fn to switch layers");
    help->OnMouseMove(0, { 15, 15 });
    EXPECT_EQ(dialog.GetPaintManager().GetTooltipCtrlID(), 5);
    EXPECT_EQ(help->GetState(), MButton::StateHot);
    Click(*help, { 15, 15 });
    EXPECT_TRUE(dialog.notices.empty());
}

TEST_F(LibraryControls, APhotoFrameIsPressedLikeAButtonAndShowsItsPictureInsideTheBorder)
{
    // A one-frame green strip. The point (35, 30) is the centre of the frame rect 10,10 to 60,50,
    // while its corner (10, 10) falls on the border instead of the picture.
    SkinWithStrip("photo.png", { kGreen });
    NoticeDialog dialog;
    auto* photo = dialog.Make<CPhotoFrame>("CPhotoFrame", { 10, 10, 60, 50 });
    ASSERT_EQ(photo->SetImage("photo.png", 1), 1);
    const Image painted = dialog.Paint();
    EXPECT_EQ(MRender::GetPixel(painted, 35, 30), kGreen);
    EXPECT_NE(MRender::GetPixel(painted, 10, 10), kGreen) << "the border";
    Click(*photo, { 30, 30 });
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 9, MCTL_PRESSED, 0, 0 }, { 9, MCTL_CLICKED, 0, 0 } }));
}

TEST_F(LibraryControls, AGifPlaysEachFrameForItsOwnDelayAndRestsWhileHidden)
{
    // Three 8 x 8 frames with delays of 10, 20 and 30. The frame changes come at 100, 300 and 600
    // ms, so the delays are read as hundredths of a second, each one timed from the previous
    // change.
    const std::string folder = FreshFolder("gif");
    ASSERT_TRUE(WriteGif(folder + "spinner.gif", 8, 8, { { 0xFF0000, 10 }, { 0x00FF00, 20 }, { 0x0000FF, 30 } }));
    NoticeDialog dialog;
    auto* gif = dialog.Make<CGifPicture>("CGifPicture", { 0, 0, 40, 40 });
    // A missing file returns 0 and leaves no frames, and the paint that follows must still succeed
    // with an empty picture.
    EXPECT_EQ(gif->SetImage("missing.gif", 1), 0);
    EXPECT_EQ(gif->GetFrameCount(), 0);
    dialog.Paint();
    ASSERT_EQ(gif->SetImage(folder + "spinner.gif", 1), 1);
    ASSERT_EQ(gif->GetFrameCount(), 3);
    // The 8-pixel-high picture, centred in the 40-pixel-high rect, covers rows 16 to 23, so row 20
    // lies inside it and x 2 lies at its left edge.
    EXPECT_EQ(MRender::GetPixel(dialog.Paint(), 2, 20), kRed) << "left, vertically centred";

    const uint64_t start = Now();
    std::vector<std::pair<uint64_t, int>> changes;
    // Collects three frame changes, which is one full loop back to frame 0, each with its time
    // measured from start.
    while (changes.size() < 3) {
        const int frame = gif->GetCurrentFrame();
        ASSERT_TRUE(PumpUntil([&] { return gif->GetCurrentFrame() != frame; }, 1000));
        changes.push_back({ Now() - start, gif->GetCurrentFrame() });
    }
    EXPECT_EQ(changes, (std::vector<std::pair<uint64_t, int>> { { 100, 1 }, { 300, 2 }, { 600, 0 } }));
    EXPECT_EQ(MRender::GetPixel(dialog.Paint(), 2, 20), kRed);
    PumpUntil([&] { return gif->GetCurrentFrame() == 1; }, 1000);
    EXPECT_EQ(MRender::GetPixel(dialog.Paint(), 2, 20), kGreen);

    // While hidden, the frame stays at 1 for 2 s, longer than a whole 600 ms loop. Once the
    // picture is shown again, frames advance once more.
    gif->SetVisible(FALSE);
    EXPECT_FALSE(PumpUntil([&] { return gif->GetCurrentFrame() != 1; }, 2000)) << "no frames while hidden";
    gif->SetVisible(TRUE);
    EXPECT_TRUE(PumpUntil([&] { return gif->GetCurrentFrame() == 2; }, 1000));
}

TEST_F(LibraryControls, ASliderPictureSlidesToTheChosenPicture)
{
    // Two 10 x 10 frames stretched across the 100 x 40 picture. SlideTo with index 5, which does
    // not exist, starts no slide.
    SkinWithStrip("slides.png", { kRed, kBlue });
    NoticeDialog dialog;
    auto* slides = dialog.Make<CSliderPicture>("CSliderPicture", { 0, 0, 100, 40 });
    ASSERT_EQ(slides->SetImage("slides.png", 2), 1);
    EXPECT_EQ(MRender::GetPixel(dialog.Paint(), 50, 20), kRed);
    slides->SlideTo(5);
    EXPECT_FALSE(slides->IsSliding()) << "no such picture";

    const uint64_t start = Now();
    slides->SlideTo(1);
    // After half of the steps, the old picture still reaches the left edge while the new one
    // already shows at the right edge. The whole slide ends exactly at kStepMs * kSlideSteps.
    ASSERT_TRUE(PumpUntil([&] { return Now() - start >= CSliderPicture::kStepMs * CSliderPicture::kSlideSteps / 2; }));
    const Image halfway = dialog.Paint();
    EXPECT_EQ(MRender::GetPixel(halfway, 2, 20), kRed) << "the old picture leaves to the left";
    EXPECT_EQ(MRender::GetPixel(halfway, 97, 20), kBlue) << "the new one comes in from the right";
    ASSERT_TRUE(PumpUntil([&] { return !slides->IsSliding(); }));
    EXPECT_EQ(Now() - start, uint64_t { CSliderPicture::kStepMs * CSliderPicture::kSlideSteps });
    EXPECT_EQ(MRender::GetPixel(dialog.Paint(), 50, 20), kBlue);
    EXPECT_EQ(slides->GetCurrent(), 1);
}

TEST_F(LibraryControls, ALevelBarReportsTheLevelOfTheClickedSegment)
{
    NoticeDialog dialog;
    auto* level = dialog.Make<MLevelCtrl>("MLevelCtrl", { 0, 0, 100, 30 });
    // Range 0 to 5 across 100 pixels. The empty range 4 to 4 is refused, and the maximum stays at
    // 5.
    level->SetRangeValue(0, 5);
    level->SetRangeValue(4, 4);
    EXPECT_EQ(level->GetMaxValue(), 5) << "an empty range is refused";
    // The clicks at x 1, 50 and 99 give levels 1, 3 and 5, which matches five 20-pixel segments
    // numbered from 1, for example 50 / 20 + 1 = 3. Each click reports its level in the third
    // notice field.
    const std::pair<int, int> clicks[] = { { 1, 1 }, { 50, 3 }, { 99, 5 } };
    for (const auto& [x, expected] : clicks) {
        level->OnLButtonDown(0, { x, 15 });
        EXPECT_EQ(level->GetProgress(), expected) << "x " << x;
    }
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 9, MCTL_CLICKED, 1, 0 }, { 9, MCTL_CLICKED, 3, 0 }, { 9, MCTL_CLICKED, 5, 0 } }));
    // SetProgress clamps 9 down to the maximum of 5. At level 2 only the first 40 pixels are lit,
    // so x 30 is lit and x 50 is not.
    level->SetProgress(9);
    EXPECT_EQ(level->GetProgress(), 5);
    level->SetProgress(2);
    const Image painted = dialog.Paint();
    EXPECT_NE(MRender::GetPixel(painted, 30, 15), MRender::GetPixel(painted, 50, 15)) << "lit up to the level only";
}

TEST_F(LibraryControls, ADpiTileSelectsOnAPressInItsAreaAndRaisesItsChildrensEventsAgain)
{
    NoticeDialog dialog;
    auto* first = dialog.Make<DPIControl>("DPIControl", { 0, 0, 120, 90 }, 1);
    auto* second = dialog.Make<DPIControl>("DPIControl", { 130, 0, 250, 90 }, 2);
    // A new tile starts at a DPI value of 500. Only presses in the lower part of the tile select
    // it: y 20 is ignored and y 60 selects. Both notices carry 3 in their fourth field.
    EXPECT_EQ(first->GetDPIValue(), 500);
    first->SetGroupName("levels");
    second->SetGroupName("levels");
    first->SetCheck(1);

    Click(*second, { 190, 20 });
    EXPECT_TRUE(dialog.notices.empty()) << "above the press area";
    EXPECT_EQ(second->GetCheck(), 0);
    Click(*second, { 190, 60 });
    EXPECT_EQ(second->GetCheck(), 1);
    EXPECT_EQ(first->GetCheck(), 0) << "one tile of the group at a time";
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 2, MCTL_PRESSED, 0, 3 }, { 2, MCTL_CLICKED, 0, 3 } }));

    dialog.notices.clear();
    // Clicks on the tile's children also select the tile. The tile then reports with 1 for the
    // check box and 2 for the swatch in its fourth field, and each of its notices is followed by
    // one under id 30 or 31.
    MControl* checkBox = first->GetControl(DPIControl::kCheckBoxId);
    ASSERT_NE(checkBox, nullptr);
    Click(*first, checkBox->GetRect().CenterPoint());
    EXPECT_EQ(first->GetCheckState(), 1);
    EXPECT_EQ(first->GetCheck(), 1) << "the check box selects its tile";
    EXPECT_EQ(second->GetCheck(), 0);
    MControl* swatch = first->GetControl(DPIControl::kSwatchId);
    ASSERT_NE(swatch, nullptr);
    Click(*first, swatch->GetRect().CenterPoint());
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 1, MCTL_CLICKED, 0, 1 }, { 30, MCTL_CLICKED, 0, 0 },
                                  { 1, MCTL_PRESSED, 0, 2 }, { 31, MCTL_PRESSED, 0, 0 }, { 1, MCTL_CLICKED, 0, 2 },
                                  { 31, MCTL_CLICKED, 0, 0 } }));
}

TEST_F(LibraryControls, ATabHeaderClickReportsItsIndexAndSelectingFromTheProgramReportsAPress)
{
    NoticeDialog dialog;
    auto* tabs = dialog.Make<MTabCtrl>("MTabCtrl", { 0, 0, 300, 30 });
    // Three headers across 300 pixels give each header 100 pixels, so x 250 selects index 2 and
    // reports MCTL_TABCLICKED with that index.
    for (const char* text : { "Keys", "Light", "Macro" })
        tabs->AddItem(text);
    Click(*tabs, { 250, 15 });
    EXPECT_EQ(tabs->GetSelectItem(), 2);
    Click(*tabs, { 10, 15 }, { 150, 15 });
    EXPECT_EQ(tabs->GetSelectItem(), 2) << "released over another header";
    // Selecting from code reports MCTL_PRESSED with the new index. The out-of-range index 7 is
    // ignored and reports nothing.
    tabs->SetSelectItem(1);
    tabs->SetSelectItem(7);
    EXPECT_EQ(tabs->GetSelectItem(), 1);
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 9, MCTL_TABCLICKED, 2, 0 }, { 9, MCTL_PRESSED, 1, 0 } }));
}

TEST_F(LibraryControls, ASliderScaleMarksWhereTheThumbCentresOnEachValue)
{
    // Width 200, thumb 16 wide, range 10: the layout rule puts the thumb at 0, 88, 184
    // for 0, 5 and 10.
    NoticeDialog dialog;
    auto* slider = dialog.Make<MSlider>("MSlider", { 0, 0, 200, 40 });
    EXPECT_TRUE(slider->ScaleMarks().empty());
    slider->SetScale(TRUE, 5);
    // Each mark sits at the thumb position plus half the thumb width: 0 + 8, 88 + 8 and 184 + 8.
    // The step 5 marks the values 0, 5 and 10.
    EXPECT_EQ(slider->ScaleMarks(), (std::vector<int> { 8, 96, 192 }));
    // Without a step, every value from 0 to 10 gets a mark, so 11 marks. With a range of 1000, the
    // marks are thinned to at most 51.
    slider->SetScale(TRUE);
    EXPECT_EQ(slider->ScaleMarks().size(), 11u);
    slider->SetMaxProgress(1000);
    EXPECT_LE(slider->ScaleMarks().size(), 51u) << "marks never closer than four pixels";
}

TEST_F(LibraryControls, ARunningProgressBarSweepsABandOnTheAnimationTickAndStopsCleanly)
{
    SkinWithStrip("fore.png", { kRed });
    NoticeDialog dialog;
    PaintManager& manager = dialog.GetPaintManager();
    // A long interval: the test drives the ticks itself.
    const UINT tick = manager.SetMTimer(3'600'000);
    ASSERT_NE(tick, 0u);
    auto* progress = dialog.Make<MProgress>("MProgress", { 0, 0, 200, 10 });
    ASSERT_EQ(progress->SetForeGroundImage("fore.png"), 1);
    progress->SetProgress(10);
    // Each tick moves the band by 20, so five ticks give an offset of 100. The offset wraps at
    // 250, the 200-pixel width plus the 50-pixel band, so twelve ticks give 240.
    progress->SetRun(TRUE, 20);
    for (int i = 0; i < 5; ++i)
        manager.OnMTimer(tick);
    EXPECT_EQ(progress->GetRunOffset(), 100);
    Image running = dialog.Paint();
    EXPECT_EQ(MRender::GetPixel(running, 75, 5), kRed) << "the band, 50 wide, ends at 100";
    EXPECT_NE(MRender::GetPixel(running, 10, 5), kRed) << "the progress is not shown meanwhile";
    for (int i = 0; i < 7; ++i)
        manager.OnMTimer(tick);
    EXPECT_EQ(progress->GetRunOffset(), (12 * 20) % 250) << "it comes round again";

    // Stopping takes effect on the next tick: the offset returns to 0, and the progress shows
    // again instead of the band.
    progress->SetRun(FALSE);
    manager.OnMTimer(tick);
    EXPECT_EQ(progress->GetRunOffset(), 0);
    Image stopped = dialog.Paint();
    EXPECT_EQ(MRender::GetPixel(stopped, 10, 5), kRed);
    EXPECT_NE(MRender::GetPixel(stopped, 75, 5), kRed);
    // Releases the timer id that SetMTimer returned above.
    manager.KillMTimer(tick);
}
