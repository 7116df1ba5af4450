// Every control family on a real (virtual) X server with the suite's own skins, in its
// states: the pointer hovers one button, holds another down, then clicks a check box, a
// radio button, a tab, a switch, a tab header, a DPI tile, a level bar and an icon
// button. Screenshots land in the test artifacts folder.
#include "platform/ui/InputSimulator.h"
#include "tests/support/Artifacts.h"
#include "tests/zkui/GifWriter.h"
#include "tests/zkui/SteppedDialog.h"
#include "tests/zkui/XServerTest.h"
#include "zkui/controls/button/CCheckButton.h"
#include "zkui/controls/button/CColorButton.h"
#include "zkui/controls/button/CHelpButton.h"
#include "zkui/controls/button/CIconButton.h"
#include "zkui/controls/button/CImageButton.h"
#include "zkui/controls/button/CRadioButton.h"
#include "zkui/controls/button/CSelectButton.h"
#include "zkui/controls/button/CSwitchButton.h"
#include "zkui/controls/button/CTextButton.h"
#include "zkui/controls/button/CTimerButton.h"
#include "zkui/controls/button/DPIControl.h"
#include "zkui/controls/button/LightModeButton.h"
#include "zkui/controls/button/NewButton.h"
#include "zkui/controls/button/ProfileButton.h"
#include "zkui/controls/header/MTabCtrl.h"
#include "zkui/controls/picture/CGifPicture.h"
#include "zkui/controls/picture/CPhotoFrame.h"
#include "zkui/controls/picture/CSliderPicture.h"
#include "zkui/controls/picture/MPicture.h"
#include "zkui/controls/slider/MLevelCtrl.h"
#include "zkui/controls/slider/MSlider.h"
#include "zkui/controls/text/MText.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/Manager.h"
#include "zkui/render/MRender.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Ui = Platform::Ui;
using namespace ZKUI;
using TestSupport::ArtifactPath;

namespace {

// The test places the dialog at kOrigin with a kWidth by kHeight rectangle, and ShootBoth paints
// offscreen at the same size, so the screen shot and the offscreen copy cover the same area.
const CPoint kOrigin { 100, 100 };
constexpr int kWidth = 760;
constexpr int kHeight = 640;
// Row labels run from x 20 to 20 + kLabelWidth, that is 20 to 140, which stays left of
// kFirstColumn at 150, where the controls begin.
constexpr int kLabelWidth = 120;
constexpr int kFirstColumn = 150;
// Equals the number of entries in the test's expected notice list, and step 34 holds off until at
// least this many notices have arrived.
constexpr size_t kNoticesOfTheClicks = 13;

// Each value after an explicit number counts up by one, so kButtonHot is 102, kButtonPressed 103
// and kButtonDisabled 104. The push-button loop adds kButtonNormal + i and needs this order to
// match its states array. The bare literal ids in InitUI (110 to 114, 160 to 162, 170 to 175, 180,
// 181) sit in the gaps between these blocks, so only the labels, all 0, share an id.
enum Id : UINT {
    kButtonNormal = 101,
    kButtonHot,
    kButtonPressed,
    kButtonDisabled,
    kCheckFirst = 120,
    kRadioFirst = 130,
    kSelectFirst = 140,
    kSwitchOn = 150,
    kSwitchOff,
    kNewButton = 200,
    kIconFirst,
    kIconSecond,
    kTimerButton,
    kHelpButton,
    kPhotoFrame = 210,
    kGif,
    kSlides,
    kLevel,
    kDpiFirst = 220,
    kDpiSecond,
    kTabs = 230,
};

class GalleryDialog : public ZkuiTest::SteppedDialog {
public:
    // Builds ten labelled rows from top to bottom, with y holding the current row's top. Tops are
    // 20, 70, 120, 164, 208, 258, 306, 360, 422 and 488, so the 90-pixel DPI tiles end at 578,
    // inside the 640-pixel height. Initial checks are chosen so that each click in OnStep changes
    // a state the test can read back.
    void InitUI(CRect) override
    {
        GetPaintManager().SetBackColor(0x241D1B, 0x4A3D3A);
        int y = 20;
        Row(y, "Push buttons");
        const char* states[] = { "Normal", "Hover", "Pressed", "Disabled" };
        for (int i = 0; i < 4; ++i) {
            auto* button = Add<MButton>("MButton", kButtonNormal + i, Cell(i, y, 110, 32), states[i]);
            button->SetImage("img_btn_turnoff.png", 4);
            button->SetFrameSize(6);
        }
        // Disabling comes after the loop because Enable finds the control by id through the paint
        // manager, so it must already exist.
        Enable(kButtonDisabled, false);

        y += 50;
        Row(y, "Text, profile, image");
        Add<CTextButton>("CTextButton", 110, Cell(0, y, 110, 32), "Reset all");
        Add<CTextButton>("CTextButton", 111, Cell(1, y, 110, 32), "Disabled");
        Enable(111, false);
        auto* profile = Add<ProfileButton>("ProfileButton", 112, Cell(2, y, 140, 32), "Profile 1");
        profile->SetImage("img_btn_turnoff.png", 4);
        profile->SetIconImage("icon/icon_profile.png", 1);
        // Both image buttons are 16 by 16 squares past the start of column 3: kFirstColumn + 3 *
        // 130 + 20 gives 560 to 576, and the second button spans 590 to 606.
        auto* image = Add<CImageButton>("CImageButton", 113, CRect(kFirstColumn + 3 * 130 + 20, y + 8, kFirstColumn + 3 * 130 + 36, y + 24), "");
        image->SetImage("sysbtn_close.png", 4);
        auto* usb = Add<CImageButton>("CImageButton", 114, CRect(kFirstColumn + 3 * 130 + 50, y + 8, kFirstColumn + 3 * 130 + 66, y + 24), "");
        usb->SetImage("sysbtn_usb.png", 4);

        y += 50;
        Row(y, "Check boxes, switch");
        const char* checks[] = { "Autostart", "Game lock", "Disabled" };
        for (int i = 0; i < 3; ++i)
            Add<CCheckButton>("CCheckButton", kCheckFirst + i, Cell(i, y, 120, 24), checks[i]);
        // The second and third boxes start checked. The first stays unchecked so that the click in
        // step 11 turns it on, which the test reads back as 1.
        Check<CCheckButton>(kCheckFirst + 1);
        Check<CCheckButton>(kCheckFirst + 2);
        Enable(kCheckFirst + 2, false);
        Add<CSwitchButton>("CSwitchButton", kSwitchOn, Cell(3, y, 40, 24), "");
        // The second switch is placed by hand at column 3 plus 60, since Cell gives one control
        // per column. It starts off, so the click in step 14 should turn it to 1, both from
        // GetCheck and as the notice's lParam.
        Add<CSwitchButton>("CSwitchButton", kSwitchOff, CRect(kFirstColumn + 3 * 130 + 60, y, kFirstColumn + 3 * 130 + 100, y + 24), "");
        Find<CSwitchButton>(kSwitchOn)->SetCheck(1);

        y += 44;
        Row(y, "Radio buttons");
        const char* radios[] = { "English", "Chinese", "Disabled" };
        for (int i = 0; i < 3; ++i)
            Add<CRadioButton>("CRadioButton", kRadioFirst + i, Cell(i, y, 120, 24), radios[i])->SetGroupName("lang");
        // All three are in the group "lang" and the second starts checked. Clicking the first in
        // step 12 should leave the first at 1 and the second at 0, the pair the test expects.
        Check<CRadioButton>(kRadioFirst + 1);
        Enable(kRadioFirst + 2, false);

        y += 44;
        Row(y, "Tabs");
        const char* tabs[] = { "Key", "Light", "Disabled" };
        for (int i = 0; i < 3; ++i)
            Add<CSelectButton>("CSelectButton", kSelectFirst + i, Cell(i, y, 120, 30), tabs[i])->SetGroupName("page");
        // The group "page" follows the same pattern: the first starts checked, step 13 clicks the
        // second, and the test expects 0 then 1.
        Check<CSelectButton>(kSelectFirst);
        Enable(kSelectFirst + 2, false);

        y += 50;
        Row(y, "Light modes");
        const char* modes[][2] = { { "Breathing", "breathing" }, { "Spectrum", "spectrumcycle" }, { "Colorful", "colorful" } };
        for (int i = 0; i < 3; ++i) {
            auto* mode = Add<LightModeButton>("LightModeButton", 160 + i, Cell(i, y, 130, 28), modes[i][0]);
            // The icon path comes from each pair's second string, e.g. "icon/icon_light_" +
            // "breathing" + ".png".
            mode->SetIconImage(std::string("icon/icon_light_") + modes[i][1] + ".png", 2);
            mode->SetGroupName("mode");
        }
        Check<LightModeButton>(160);
        Enable(162, false);

        y += 48;
        Row(y, "Colours, slider");
        const COLORREF colours[] = { 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFFFF };
        for (int i = 0; i < 6; ++i) {
            // Swatches are 24 pixels wide on a 30-pixel pitch, so the six of them span
            // kFirstColumn to kFirstColumn + 174, clear of the slider that starts at kFirstColumn
            // + 200.
            auto* swatch = Add<CColorButton>("CColorButton", 170 + i, CRect(kFirstColumn + i * 30, y + 2, kFirstColumn + i * 30 + 24, y + 26), "");
            swatch->SetColor(colours[i]);
            swatch->SetVisibleBorder(TRUE);
            swatch->SetGroupName("colour");
        }
        Check<CColorButton>(171);
        auto* slider = Add<MSlider>("MSlider", 180, CRect(kFirstColumn + 200, y - 2, kFirstColumn + 480, y + 44), "");
        slider->SetProgress(6);
        auto* picture = Add<MPicture>("MPicture", 181, CRect(kFirstColumn + 500, y, kFirstColumn + 540, y + 28), "");
        picture->SetImage("icon/icon_light_breathing.png", 2);
        slider->SetScale(TRUE);

        y += 54;
        Row(y, "More buttons");
        auto* newButton = Add<NewButton>("NewButton", kNewButton, Cell(0, y, 120, 34), "Import");
        newButton->SetImage("img_btn_turnoff.png", 4);
        newButton->SetFrameSize(6);
        newButton->SetIconImage("icon/icon_userlight_import.png", 2);
        const char* tools[] = { "Add", "Save" };
        const char* toolIcons[] = { "menu_icon_addlight.png", "menu_icon_savelight.png" };
        for (int i = 0; i < 2; ++i) {
            // Icon buttons start at kFirstColumn + 130 + i * 56, i.e. 280 and 336, and each is 50
            // wide. They reach 8 pixels above the row top and 44 below it, taller than the other
            // cells in the row.
            const int left = kFirstColumn + 130 + i * 56;
            auto* icon = Add<CIconButton>("CIconButton", kIconFirst + i, CRect(left, y - 8, left + 50, y + 44), "");
            icon->SetImage(toolIcons[i], 4);
            icon->SetTips(tools[i], "", "");
            icon->SetShowTips(TRUE);
            icon->SetGroupName("tools");
        }
        // kIconFirst starts checked in the group "tools". The click on kIconSecond in step 18
        // should move the check, so the test expects 0 and 1.
        Check<CIconButton>(kIconFirst);
        auto* timer = Add<CTimerButton>("CTimerButton", kTimerButton, Cell(2, y, 120, 34), "Resend");
        timer->SetImage("img_btn_turnoff.png", 4);
        timer->SetFrameSize(6);
        timer->SetRun(TRUE);
        // The title passed here is the help text. Step 31 waits until the paint manager reports
        // this control's id as the tooltip owner.
        Add<CHelpButton>("CHelpButton", kHelpButton, CRect(kFirstColumn + 3 * 130, y + 9, kFirstColumn + 3 * 130 + 16, y + 25), "Hold Fn to switch layers");

        y += 62;
        Row(y, "Pictures, level");
        auto* photo = Add<CPhotoFrame>("CPhotoFrame", kPhotoFrame, CRect(kFirstColumn, y - 2, kFirstColumn + 124, y + 44), "");
        photo->SetImage("keyboard/kb_qt70_rgb.png", 1);
        // The GIF is written into the artifacts folder at run time with three entries and then
        // loaded from that path. Later, gifFrame only has to be 0 or more.
        const std::string gifPath = ArtifactPath("gallery_spinner.gif");
        ZkuiTest::WriteGif(gifPath, 24, 24, { { 0x39A5FF, 30 }, { 0x00BA00, 30 }, { 0xFEDB00, 30 } });
        auto* gif = Add<CGifPicture>("CGifPicture", kGif, CRect(kFirstColumn + 140, y + 8, kFirstColumn + 164, y + 32), "");
        gif->SetImage(gifPath, 1);
        auto* slides = Add<CSliderPicture>("CSliderPicture", kSlides, CRect(kFirstColumn + 180, y + 8, kFirstColumn + 204, y + 32), "");
        slides->SetImage("icon/icon_light_spectrumcycle.png", 2);
        auto* level = Add<MLevelCtrl>("MLevelCtrl", kLevel, CRect(kFirstColumn + 240, y + 4, kFirstColumn + 440, y + 40), "");
        // The range is 0 to 5 and the progress starts at 2. The click in step 17, 130 pixels into
        // the 200-pixel-wide control, is expected to leave the progress at 4.
        level->SetRangeValue(0, 5);
        level->SetProgress(2);
        level->SetTipText("Slow", "Fast");
        level->SetTextColor(0xFFA0A0A0);

        y += 66;
        Row(y, "DPI tiles, headers");
        const int dpiValues[] = { 800, 1600 };
        const COLORREF dpiColours[] = { 0x0000FF, 0x00FF00 };
        for (int i = 0; i < 2; ++i) {
            const int left = kFirstColumn + i * 130;
            auto* tile = Add<DPIControl>("DPIControl", kDpiFirst + i, CRect(left, y, left + 120, y + 90), "");
            tile->SetDPIValue(dpiValues[i]);
            tile->SetColor(dpiColours[i]);
            // Both tiles get check state 1 and join the group "dpi". Only the first gets
            // SetCheck(1), and the click on the second in step 16 should swap them, giving 0 and
            // 1.
            tile->SetCheckState(1);
            tile->SetGroupName("dpi");
        }
        Find<DPIControl>(kDpiFirst)->SetCheck(1);
        // The header strip is 300 pixels wide, holds three items and starts on item 0. Step 15
        // clicks 250 pixels into it, and the test expects item 2 to be selected afterwards.
        auto* headers = Add<MTabCtrl>("MTabCtrl", kTabs, CRect(kFirstColumn + 270, y, kFirstColumn + 570, y + 30), "");
        headers->AddItem("Breath", "icon/icon_light_breathing.png");
        headers->AddItem("Flow", "icon/icon_light_spectrumcycle.png");
        headers->AddItem("Color", "icon/icon_light_colorful.png");
        headers->SetSelectItem(0);
    }

    // Keeps every notice in arrival order, and the test compares the whole list, so an extra or
    // reordered notice fails it. lastLParam keeps only the newest lParam for each id.
    LRESULT OnMessage(UINT id, UINT code, WPARAM, LPARAM lParam) override
    {
        notices.push_back({ id, code });
        lastLParam[id] = lParam;
        return 0;
    }

    // A step with no case sends no input, so gaps such as 3 to 6 pass with the pointer still. When
    // Awaiting returns true, the case stops before its shot, so each screenshot and recorded state
    // comes only once the awaited condition holds.
    void OnStep(int step) override
    {
        switch (step) {
        case 3:
            // The first shot shows the initial states before the pointer has moved.
            shots.push_back(ShootBoth("zkui_gallery.png"));
            Ui::Input().MoveMouse(Screen(kButtonHot));
            break;
        case 6:
            if (Awaiting(Find<MButton>(kButtonHot)->GetState() == MButton::StateHot))
                break;
            // The state is read back rather than assumed, so the test sees what the button held
            // when the shot was taken.
            hotState = Find<MButton>(kButtonHot)->GetState();
            shots.push_back(ShootBoth("zkui_gallery_hot.png"));
            Ui::Input().MoveMouse(Screen(kButtonPressed));
            break;
        case 8:
            // Only the press is sent here. The release waits until step 10 so the button can be
            // checked and captured while it is held down.
            Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Down);
            break;
        case 10:
            if (Awaiting(Find<MButton>(kButtonPressed)->GetState() == MButton::StatePressed))
                break;
            pressedState = Find<MButton>(kButtonPressed)->GetState();
            shots.push_back(ShootBoth("zkui_gallery_pressed.png"));
            // The release completes the click. The test expects kButtonPressed's pressed notice
            // followed by its clicked notice.
            Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Up);
            break;
        case 11:
            // Screen aims 12 pixels in from the left of wide controls. For the first check box, at
            // Cell(0, 120, 120, 24), that is x 162 and y 132 before OnScreen converts it.
            Ui::Input().Click(Screen(kCheckFirst));
            break;
        case 12:
            Ui::Input().Click(Screen(kRadioFirst));
            break;
        case 13:
            Ui::Input().Click(Screen(kSelectFirst + 1));
            break;
        case 14:
            Ui::Input().Click(Screen(kSwitchOff));
            break;
        case 15:
            // At takes a fixed offset where the target is not near the control's left edge, here
            // 250 pixels into the header strip.
            Ui::Input().Click(At(kTabs, 250, 15));
            break;
        case 16:
            Ui::Input().Click(At(kDpiSecond, 60, 60));
            break;
        case 17:
            Ui::Input().Click(At(kLevel, 130, 5));
            break;
        case 18:
            Ui::Input().Click(Screen(kIconSecond));
            break;
        case 19:
            // The slide is changed through code, not the pointer, and the test expects GetCurrent
            // to report 1.
            Find<CSliderPicture>(kSlides)->SlideTo(1);
            // This is a hover, not a click, and the tooltip check in step 31 depends on it.
            Ui::Input().MoveMouse(Screen(kHelpButton));
            break;
        case 31:
            if (Awaiting(GetPaintManager().GetTooltipCtrlID() == static_cast<int>(kHelpButton)))
                break;
            helpTooltip = GetPaintManager().GetTooltipCtrlID();
            shots.push_back(ShootBoth("zkui_gallery_help.png"));
            // The point lies 10 pixels inside the bottom right corner, at 750, 630. That is right
            // of x 720, where the header strip ends as the rightmost control, and below every
            // control, so no hover is left before the final shot.
            Ui::Input().MoveMouse(OnScreen({ kWidth - 10, kHeight - 10 }));
            break;
        case 34:
            // Every click has come through: two notices from the held button, one or
            // two from each clicked control.
            if (Awaiting(notices.size() >= kNoticesOfTheClicks))
                break;
            shots.push_back(ShootBoth("zkui_gallery_clicked.png"));
            // The order of this list must match the test's expected vector entry by entry.
            clickedChecks = { Find<CCheckButton>(kCheckFirst)->GetCheck(), Find<CRadioButton>(kRadioFirst)->GetCheck(),
                Find<CRadioButton>(kRadioFirst + 1)->GetCheck(), Find<CSelectButton>(kSelectFirst)->GetCheck(),
                Find<CSelectButton>(kSelectFirst + 1)->GetCheck(), Find<CSwitchButton>(kSwitchOff)->GetCheck(),
                Find<MTabCtrl>(kTabs)->GetSelectItem(), Find<DPIControl>(kDpiFirst)->GetCheck(),
                Find<DPIControl>(kDpiSecond)->GetCheck(), Find<MLevelCtrl>(kLevel)->GetProgress(),
                Find<CIconButton>(kIconFirst)->GetCheck(), Find<CIconButton>(kIconSecond)->GetCheck(),
                Find<CSliderPicture>(kSlides)->GetCurrent() };
            // Read before DoOK, along with the other values.
            gifFrame = Find<CGifPicture>(kGif)->GetCurrentFrame();
            DoOK();
            break;
        default:
            break;
        }
    }

    // Creates the control by class name and casts it to T. If the control derives from
    // MControlFont it gets the suite's font and a light text colour; otherwise it is returned as
    // created.
    template <typename T> T* Add(const char* className, UINT id, CRect rect, const std::string& title)
    {
        auto* control = dynamic_cast<T*>(CreateControl(className, id, rect, title));
        if (auto* font = dynamic_cast<MControlFont*>(control)) {
            font->SetFont("Open Sans Semibold", 13, FontStyleRegular);
            font->SetTextColor(0xFFE6E6E6);
        }
        return control;
    }

    // T must provide SetCheck, and the control is found by id with Find<T>.
    template <typename T> void Check(UINT id) { Find<T>(id)->SetCheck(1); }

    void Enable(UINT id, bool on) { GetPaintManager().GetControl(id)->SetEnabled(on); }

    // Every label uses id 0, so none of them can be found by id or collide with a numbered
    // control.
    void Row(int y, const char* label)
    {
        auto* text = Add<MText>("MText", 0, CRect(20, y, 20 + kLabelWidth, y + 30), label);
        text->SetTextColor(0xFFA0A0A0);
        text->SetVAlignment(VAlignCenter);
    }

    // Columns are 130 pixels apart, starting at kFirstColumn: column 3 with width 40 gives 540 to
    // 580.
    static CRect Cell(int column, int y, int width, int height)
    {
        const int left = kFirstColumn + column * 130;
        return { left, y, left + width, y + height };
    }

    // A point at an offset into a control, on the screen.
    CPoint At(UINT id, int dx, int dy)
    {
        const CRect rect = GetPaintManager().GetControl(id)->GetRect();
        return OnScreen({ rect.left + dx, rect.top + dy });
    }

    // Aims at half the width, capped at 12 pixels, and at the vertical middle. A 110-wide push
    // button is hit 12 pixels in, and the 16-wide help button at its centre, 8 pixels in.
    CPoint Screen(UINT id)
    {
        const CRect rect = GetPaintManager().GetControl(id)->GetRect();
        return OnScreen({ rect.left + std::min(rect.Width() / 2, 12), rect.top + rect.Height() / 2 });
    }

    // The screen, and beside it what the paint manager paints offscreen now.
    std::string ShootBoth(const std::string& name)
    {
        const std::string path = Shoot(name);
        Image painted = MRender::CreateARGB32Bitmap(kWidth, kHeight);
        GetPaintManager().PaintInto(painted, CRect(0, 0, kWidth, kHeight));
        const std::string offscreen = ArtifactPath("offscreen_" + name);
        if (!offscreen.empty())
            MRender::SaveBitmapToFile(painted, offscreen);
        return path;
    }

    // Both stay -1 until steps 6 and 10 record them, so a run that never gets that far fails the
    // comparisons.
    int hotState = -1;
    int pressedState = -1;
    // Holds the id and notice code of each message.
    std::vector<std::pair<UINT, UINT>> notices;
    std::map<UINT, LPARAM> lastLParam;
    std::vector<std::string> shots;
    // After the clicks: check box, both radio buttons, both tabs, the switch, the
    // selected header, both DPI tiles, the level, both icon buttons, the slide shown.
    std::vector<int> clickedChecks;
    int helpTooltip = 0;
    // Stays -1 until step 34 reads it, which fails EXPECT_GE if that step is never reached.
    int gifFrame = -1;
};

} // namespace

using GtkGallery = ZkuiTest::XServerTest;

TEST_F(GtkGallery, EveryControlFamilyShowsItsStatesAndAnswersThePointer)
{
    // ASSERT stops the test if Run does not return IDOK, since the recorded fields would then be
    // incomplete.
    GalleryDialog dialog;
    ASSERT_EQ(dialog.Run("Vantor control gallery", CRect(kOrigin.x, kOrigin.y, kOrigin.x + kWidth, kOrigin.y + kHeight)),
    Ui::IDOK);
    EXPECT_EQ(dialog.hotState, MButton::StateHot);
    EXPECT_EQ(dialog.pressedState, MButton::StatePressed);
    // The first entry, the header strip's pressed notice, comes before any notice from a pointer
    // press. The rest follow the input of steps 8 to 18 in order, with the held button, the DPI
    // tile and the icon button each sending a pressed notice and then a clicked one.
    const std::vector<std::pair<UINT, UINT>> expected = {
        { kTabs, MCTL_PRESSED },
        { kButtonPressed, MCTL_PRESSED },
        { kButtonPressed, MCTL_CLICKED },
        { kCheckFirst, MCTL_CLICKED },
        { kRadioFirst, MCTL_CLICKED },
        { kSelectFirst + 1, MCTL_CLICKED },
        { kSwitchOff, MCTL_CLICKED },
        { kTabs, MCTL_TABCLICKED },
        { kDpiSecond, MCTL_PRESSED },
        { kDpiSecond, MCTL_CLICKED },
        { kLevel, MCTL_CLICKED },
        { kIconSecond, MCTL_PRESSED },
        { kIconSecond, MCTL_CLICKED },
    };
    EXPECT_EQ(dialog.notices, expected);
    EXPECT_EQ(dialog.lastLParam[kSwitchOff], 1) << "the switch reports its new value";
    // The values follow clickedChecks: check box 1, radios 1 and 0, tabs 0 and 1, switch 1, header
    // item 2, DPI tiles 0 and 1, level 4, icon buttons 0 and 1, slide 1.
    EXPECT_EQ(dialog.clickedChecks, (std::vector<int> { 1, 1, 0, 0, 1, 1, 2, 0, 1, 4, 0, 1, 1 }));
    EXPECT_EQ(dialog.helpTooltip, static_cast<int>(kHelpButton)) << "the help text shows while hot";
    EXPECT_GE(dialog.gifFrame, 0);
    // An empty path means the shot was not saved. The loop covers only the shots that were taken.
    for (const std::string& shot : dialog.shots)
        EXPECT_FALSE(shot.empty());
}
