/*
 * Tests the zkui buttons by creating each control from its class-name string in a dialog that
 * records every notification it gets. Most tests call the mouse, move and key handlers directly;
 * the first one sends simulated screen input and pumps the window system instead. Each test
 * compares the recorded notices (id, code, wParam, lParam) with an exact expected sequence, and
 * also checks the control's check value and numeric state. Radio-style grouping is checked across
 * panels, classes, and hidden or disabled members. One test paints the dialog and reads pixels
 * back.
 */
#include "platform/ui/InputSimulator.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowSystem.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/controls/base/MPanel.h"
#include "zkui/controls/button/CCheckButton.h"
#include "zkui/controls/button/CColorButton.h"
#include "zkui/controls/button/CDeviceCtrl.h"
#include "zkui/controls/button/CIconButton.h"
#include "zkui/controls/button/CRadioButton.h"
#include "zkui/controls/button/CSelectButton.h"
#include "zkui/controls/button/CSwitchButton.h"
#include "zkui/controls/button/LightModeButton.h"
#include "zkui/core/ControlNotify.h"

#include <tuple>

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

class Buttons : public HeadlessTest {};

// One recorded notification. Comparing all four fields lets EXPECT_EQ match whole vectors, so an
// extra, missing or reordered notice fails the test.
struct Notice {
    UINT id;
    UINT code;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Notice& other) const
    {
        return std::tie(id, code, wParam, lParam) == std::tie(other.id, other.code, other.wParam, other.lParam);
    }
};

// A dialog at (100, 100) on the screen that keeps every notification with its values.
class NoticeDialog : public PaintedDialog {
public:
    NoticeDialog() { CreateAt({ 100, 100, 500, 400 }); }

    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override
    {
        // Notices are stored in the order the controls raise them, and the vector comparisons in
        // the tests depend on that order.
        notices.push_back({ id, code, wParam, lParam });
        return 0;
    }

    // Creates a control from its class-name string, inside the given panel if there is one, and
    // casts it to the requested type. The result is null when the string names no class and also
    // when the created control is not a Control. A non-null parent is assumed to be an MPanel.
    template <typename Control> Control* Make(const char* className, UINT id, CRect rect, MObject* parent = nullptr)
    {
        MControl* made = parent ? static_cast<MPanel*>(parent)->CreateControl(className, id, rect, "Title", 1, 1)
                                : CreateControl(className, id, rect, "Title");
        return dynamic_cast<Control*>(made);
    }

    MPanel* AddPanel(UINT id, CRect rect)
    {
        // The panel is registered with the dialog's paint manager before it is returned, and
        // controls are created inside it through Make.
        auto* panel = new MPanel(this, id, rect, "", TRUE, TRUE);
        m_paintManager.AddControl(panel);
        return panel;
    }

    std::vector<Notice> notices;
};

// Calls the press and release handlers directly, without the input simulator or a message pump.
// Passing an up point outside the rectangle models dragging off the control before letting go.
void Click(MControl& control, CPoint down, CPoint up)
{
    control.OnLButtonDown(0, down);
    control.OnLButtonUp(0, up);
}

// Presses and releases at the centre of the control's rectangle.
void Click(MControl& control) { Click(control, control.GetRect().CenterPoint(), control.GetRect().CenterPoint()); }

} // namespace

TEST_F(Buttons, AClickOnAButtonInAPanelReachesTheDialogWithTheButtonsId)
{
    NoticeDialog dialog;
    MPanel* panel = dialog.AddPanel(40, { 50, 50, 350, 250 });
    // The screen point (240, 215) used below is the dialog's origin (100, 100) plus the centre
    // (140, 115) of this rectangle, so the press lands on the button inside the panel.
    ASSERT_NE(dialog.Make<MButton>("MButton", 7, { 100, 100, 180, 130 }, panel), nullptr);
    // PumpReady follows each simulated event so that the event is dispatched before the next one
    // is sent.
    PumpReady();
    Ui::Input().MoveMouse({ 240, 215 });
    PumpReady();
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Down);
    PumpReady();
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Up);
    PumpReady();
    // Both the press and the click carry the button's id 7, not the panel's id 40.
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 7, MCTL_PRESSED, 0, 0 }, { 7, MCTL_CLICKED, 0, 0 } }));
}

TEST_F(Buttons, CreationStringsMakeTheClassesWithTheirReportedNames)
{
    // Each pair is a creation string and the name IsClass answers to. Classes paired with
    // "ZKControl" answer only to that shared name. Classes paired with a name of their own are
    // checked below not to answer to "ZKControl" as well.
    const std::tuple<const char*, const char*> cases[] = {
        { "MButton", "ZKControl" },
        { "CImageButton", "ZKControl" },
        { "ProfileButton", "ZKControl" },
        { "CTextButton", "ZKControl" },
        { "CCheckButton", "ZKControl" },
        { "CRadioButton", "RadioButton" },
        { "CSelectButton", "RadioButtonEx" },
        { "LightModeButton", "LightModeButton" },
        { "CSwitchButton", "ZKControl" },
        { "CColorButton", "ColorButton" },
        { "GDIButton", "ZKControl" },
        { "CGDITextButton", "ZKControl" },
        { "CGDICheckButton", "ZKControl" },
        { "TextCheckButton", "ZKControl" },
        { "CDeviceCtrl", "ZKControl" },
        { "CTextArea", "ZKControl" },
        { "NewButton", "ZKControl" },
        { "CIconButton", "IconButton" },
        { "CTimerButton", "ZKControl" },
        { "CHelpButton", "ZKControl" },
        { "DPIControl", "DPIControl" },
        { "CPhotoFrame", "ZKControl" },
        { "CSliderPicture", "ZKControl" },
        { "CGifPicture", "ZKControl" },
        { "MLevelCtrl", "ZKControl" },
        { "MTabCtrl", "ZKControl" },
    };
    NoticeDialog dialog;
    UINT id = 1;
    for (const auto& [className, reported] : cases) {
        // Ids count up from 1, so every control in the single dialog has its own id.
        MControl* control = dialog.CreateControl(className, id++, { 0, 0, 40, 20 });
        ASSERT_NE(control, nullptr) << className;
        EXPECT_TRUE(control->IsClass(reported)) << className;
        EXPECT_EQ(control->IsClass("ZKControl"), std::string(reported) == "ZKControl") << className;
    }
    // A string that names no class yields a null control.
    EXPECT_EQ(dialog.CreateControl("CNoSuchButton", 99, { 0, 0, 40, 20 }), nullptr);
}

TEST_F(Buttons, AReleaseOutsideAPressedButtonRaisesNothingAndShowsNormal)
{
    NoticeDialog dialog;
    auto* button = dialog.Make<MButton>("MButton", 3, { 10, 10, 90, 40 });
    // Hovering first puts the button in StateHot, so the check after the release shows it falls
    // back to normal rather than to hot.
    button->OnMouseMove(0, { 20, 20 });
    EXPECT_EQ(button->GetState(), MButton::StateHot);
    // The release at (200, 200) is outside the rectangle (10, 10)-(90, 40), so only the press is
    // reported.
    Click(*button, { 20, 20 }, { 200, 200 });
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 3, MCTL_PRESSED, 0, 0 } }));
    EXPECT_EQ(button->GetState(), MButton::StateNormal);

    button->SetEnabled(FALSE);
    EXPECT_EQ(button->GetState(), MButton::StateDisabled);
    Click(*button);
    EXPECT_EQ(dialog.notices.size(), 1u) << "a disabled button takes no clicks";
    // Enabling again restores StateNormal, not the hot state from before.
    button->SetEnabled(TRUE);
    EXPECT_EQ(button->GetState(), MButton::StateNormal);
}

TEST_F(Buttons, CheckButtonsToggleAndRadioButtonsStayCheckedWhenClickedAgain)
{
    NoticeDialog dialog;
    auto* check = dialog.Make<CCheckButton>("CCheckButton", 1, { 10, 10, 100, 30 });
    auto* radio = dialog.Make<CRadioButton>("CRadioButton", 2, { 10, 40, 100, 60 });
    // A click toggles the check and reports MCTL_CLICKED with lParam 0 rather than the new value.
    // Compare the MCTL_CHECKCHANGED that Space raises in the next test.
    Click(*check);
    EXPECT_EQ(check->GetCheck(), 1);
    EXPECT_EQ(check->GetState(), 5) << "hot, checked";
    Click(*check);
    EXPECT_EQ(check->GetCheck(), 0);
    // A second click on a checked radio button leaves it checked but is still reported, which is
    // why four notices are expected in all.
    for (int round = 0; round < 2; ++round) {
        Click(*radio);
        EXPECT_EQ(radio->GetCheck(), 1) << "round " << round;
    }
    EXPECT_EQ(dialog.notices,
        (std::vector<Notice> { { 1, MCTL_CLICKED, 0, 0 }, { 1, MCTL_CLICKED, 0, 0 }, { 2, MCTL_CLICKED, 0, 0 },
            { 2, MCTL_CLICKED, 0, 0 } }));
}

TEST_F(Buttons, SpaceOnAFocusedCheckButtonReportsTheNewValue)
{
    NoticeDialog dialog;
    auto* check = dialog.Make<CCheckButton>("CCheckButton", 4, { 10, 10, 100, 30 });
    // Space acts only while the button holds focus. OnKeyDown returns 1 when it handled the key
    // and 0 when it did not.
    check->SetControlFocus(TRUE);
    EXPECT_EQ(check->OnKeyDown(Ui::VK_SPACE, 1, 0), 1);
    EXPECT_EQ(check->GetCheck(), 1);
    // After Space the state is 4, the same state SetCheck(1) gives in the next test, rather than
    // the 5 that a click gives.
    EXPECT_EQ(check->GetState(), 4);
    check->SetControlFocus(FALSE);
    EXPECT_EQ(check->OnKeyDown(Ui::VK_SPACE, 1, 0), 0) << "only while focused";
    // Only the handled key is reported, with the new check value 1 in lParam.
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 4, MCTL_CHECKCHANGED, 0, 1 } }));
}

TEST_F(Buttons, SetCheckFromTheProgramIsSilentAndIgnoredWhileDisabled)
{
    NoticeDialog dialog;
    auto* check = dialog.Make<CCheckButton>("CCheckButton", 1, { 10, 10, 100, 30 });
    // SetCheck returns 0 when it applied the value and 1 when it refused, as it does below while
    // the button is disabled.
    EXPECT_EQ(check->SetCheck(1), 0);
    EXPECT_EQ(check->GetState(), 4);
    check->SetEnabled(FALSE);
    EXPECT_EQ(check->GetState(), 7);
    EXPECT_EQ(check->SetCheck(0), 1);
    EXPECT_EQ(check->GetCheck(), 1) << "disabled";
    // SetControlCheck changes the value even while the button is disabled, and the state follows
    // it from 7 to 3.
    check->SetControlCheck(0);
    EXPECT_EQ(check->GetCheck(), 0);
    EXPECT_EQ(check->GetState(), 3);
    // None of these calls raises a notification.
    EXPECT_TRUE(dialog.notices.empty());
}

TEST_F(Buttons, RadioGroupsStayInsideTheirPanelAndClass)
{
    NoticeDialog dialog;
    MPanel* left = dialog.AddPanel(50, { 0, 0, 150, 200 });
    MPanel* right = dialog.AddPanel(51, { 150, 0, 300, 200 });
    // a and c share the left panel, and b is alone in the right one.
    auto* a = dialog.Make<CRadioButton>("CRadioButton", 1, { 10, 10, 100, 30 }, left);
    auto* b = dialog.Make<CRadioButton>("CRadioButton", 2, { 160, 10, 250, 30 }, right);
    auto* c = dialog.Make<CRadioButton>("CRadioButton", 3, { 10, 40, 100, 60 }, left);
    auto* select = dialog.Make<CSelectButton>("CSelectButton", 4, { 10, 70, 100, 90 }, left);
    // All four share one group name, so only the panel and the class can keep them apart.
    for (GroupMember* member : std::initializer_list<GroupMember*> { a, b, c, select })
        member->SetGroupName("mode");
    a->SetCheck(1);
    // b is in another panel, so checking it leaves a checked.
    b->SetCheck(1);
    EXPECT_EQ(a->GetCheck(), 1) << "another panel";
    select->SetCheck(1);
    EXPECT_EQ(a->GetCheck(), 1) << "another class";
    // c matches a in panel, class and group name, so checking c clears a and resets a's state to
    // 0. The CSelectButton in the same panel keeps its check.
    c->SetCheck(1);
    EXPECT_EQ(a->GetCheck(), 0);
    EXPECT_EQ(a->GetState(), 0);
    EXPECT_EQ(select->GetCheck(), 1);
}

TEST_F(Buttons, HiddenOrDisabledGroupMembersKeepOrLoseTheirCheckByClass)
{
    struct Case {
        const char* className;
        bool keeps;
    };
    // keeps says whether a member that was checked and then hidden or disabled still holds its
    // check after a second control of the same class in the same dialog is checked.
    const Case cases[] = {
        { "CRadioButton", false },
        { "LightModeButton", false },
        { "CSelectButton", true },
        { "CColorButton", true },
        { "CIconButton", true },
    };
    // Reads the check through whichever of these types the control is. Anything that is none of
    // the first three types is taken to be a CColorButton.
    auto checkOf = [](MControl* control) {
        if (auto* check = dynamic_cast<CCheckButton*>(control))
            return check->GetCheck();
        if (auto* select = dynamic_cast<CSelectButton*>(control))
            return select->GetCheck();
        if (auto* icon = dynamic_cast<CIconButton*>(control))
            return icon->GetCheck();
        return dynamic_cast<CColorButton*>(control)->GetCheck();
    };
    auto setCheck = [](MControl* control) {
        if (auto* check = dynamic_cast<CCheckButton*>(control))
            check->SetCheck(1);
        else if (auto* select = dynamic_cast<CSelectButton*>(control))
            select->SetCheck(1);
        else if (auto* icon = dynamic_cast<CIconButton*>(control))
            icon->SetCheck(1);
        else
            dynamic_cast<CColorButton*>(control)->SetCheck(1);
    };
    for (const Case& c : cases) {
        for (const bool hide : { true, false }) {
            // Each class, and each way of taking the member out, gets a fresh dialog so no state
            // carries over between cases.
            NoticeDialog dialog;
            MControl* member = dialog.CreateControl(c.className, 1, { 10, 10, 100, 30 });
            MControl* other = dialog.CreateControl(c.className, 2, { 10, 40, 100, 60 });
            setCheck(member);
            if (hide)
                member->SetVisible(FALSE);
            else
                member->SetEnabled(FALSE);
            setCheck(other);
            EXPECT_EQ(checkOf(member), c.keeps ? 1 : 0) << c.className << (hide ? " hidden" : " disabled");
            if (!hide) {
                // The disabled look is 7 only for a CCheckButton that still holds its check, and 3
                // otherwise. The classes with keeps false have just lost their check, so they
                // expect 3.
                const int disabled = dynamic_cast<CCheckButton*>(member) && checkOf(member) ? 7 : 3;
                EXPECT_EQ(static_cast<MButton*>(member)->GetState(), disabled)
                    << c.className << " keeps its disabled look";
            }
            // The newly checked control holds its check in every case.
            EXPECT_EQ(checkOf(other), 1) << c.className;
        }
    }
}

TEST_F(Buttons, ACheckedSelectButtonReleasedOutsideLooksNormalUntilThePointerMoves)
{
    NoticeDialog dialog;
    auto* select = dialog.Make<CSelectButton>("CSelectButton", 5, { 10, 10, 100, 40 });
    // A click checks the button and leaves it hot.
    Click(*select);
    EXPECT_EQ(select->GetCheck(), 1);
    EXPECT_EQ(select->GetState(), MButton::StateHot);
    // This press starts inside but is released at (300, 300), outside (10, 10)-(100, 40). Nothing
    // is reported, and the look drops to normal even though the button stays checked.
    Click(*select, { 20, 20 }, { 300, 300 });
    EXPECT_EQ(select->GetState(), MButton::StateNormal);
    // The next pointer move, even one outside the button, brings back the checked look.
    select->OnMouseMove(0, { 300, 300 });
    EXPECT_EQ(select->GetState(), MButton::StatePressed) << "the checked look";
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 5, MCTL_CLICKED, 0, 0 } }));
    // Disabling and enabling again keeps the checked look, whereas a plain MButton returns to
    // StateNormal.
    select->SetEnabled(FALSE);
    select->SetEnabled(TRUE);
    EXPECT_EQ(select->GetState(), MButton::StatePressed);
}

TEST_F(Buttons, ASwitchReportsItsNewValueOnClicksAndNothingOnSetCheck)
{
    NoticeDialog dialog;
    auto* toggle = dialog.Make<CSwitchButton>("CSwitchButton", 6, { 10, 10, 60, 40 });
    // The two clicks toggle the value 0 to 1 and back, and each reports the new value in lParam:
    // 1, then 0.
    Click(*toggle);
    Click(*toggle);
    // SetCheck changes the value without raising a notice.
    toggle->SetCheck(1);
    EXPECT_EQ(toggle->GetCheck(), 1);
    // A release outside the switch neither toggles it nor reports anything.
    Click(*toggle, { 20, 20 }, { 300, 300 });
    EXPECT_EQ(toggle->GetCheck(), 1) << "released outside";
    EXPECT_EQ(toggle->GetState(), MButton::StateNormal);
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 6, MCTL_CLICKED, 0, 1 }, { 6, MCTL_CLICKED, 0, 0 } }));
}

TEST_F(Buttons, AColourSwatchChecksItselfOnThePress)
{
    NoticeDialog dialog;
    auto* swatch = dialog.Make<CColorButton>("CColorButton", 8, { 10, 10, 40, 40 });
    auto* other = dialog.Make<CColorButton>("CColorButton", 9, { 50, 10, 80, 40 });
    // other starts checked so the press on swatch can be seen to clear it; both are CColorButtons
    // in the same dialog.
    other->SetCheck(1);
    // The check moves on the press itself, before any release.
    swatch->OnLButtonDown(0, { 20, 20 });
    EXPECT_EQ(swatch->GetCheck(), 1);
    EXPECT_EQ(other->GetCheck(), 0);
    // The release then adds MCTL_CLICKED after the MCTL_PRESSED raised by the press.
    swatch->OnLButtonUp(0, { 20, 20 });
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 8, MCTL_PRESSED, 0, 0 }, { 8, MCTL_CLICKED, 0, 0 } }));
}

TEST_F(Buttons, PaintingShowsTheStateAndSurvivesAMissingSkin)
{
    NoticeDialog dialog;
    auto* swatch = dialog.Make<CColorButton>("CColorButton", 8, { 10, 10, 40, 40 });
    swatch->SetColor(0x0000FF);
    auto* button = dialog.Make<MButton>("MButton", 2, { 100, 10, 180, 40 });
    // A skin file that cannot be loaded makes SetImage return 0, and the paints below must still
    // succeed.
    EXPECT_EQ(button->SetImage("no_such_skin.png", 4), 0);
    Image before = dialog.Paint();
    // (25, 25) lies inside the swatch (10, 10)-(40, 40).
    EXPECT_EQ(MRender::GetPixel(before, 25, 25), 0xFFFF0000u) << "COLORREF red";
    swatch->SetCheck(1);
    Image after = dialog.Paint();
    // (12, 25) lies two pixels inside the swatch's left edge, where the checked border is drawn,
    // while the centre keeps the swatch colour.
    EXPECT_EQ(MRender::GetPixel(after, 12, 25), 0xFF00FFFFu) << "checked border";
    EXPECT_EQ(MRender::GetPixel(after, 25, 25), 0xFFFF0000u);
}

TEST_F(Buttons, ADeviceTileTakesPressesOnlyWhileItHasAStatus)
{
    NoticeDialog dialog;
    auto* tile = dialog.Make<CDeviceCtrl>("CDeviceCtrl", 12, { 10, 10, 90, 90 });
    // With no device status set, a full click raises no notification.
    Click(*tile);
    EXPECT_TRUE(dialog.notices.empty());
    // Once a status is set, the tile shows state 2 while held and 0 after release, and raises both
    // the press and the click notices.
    tile->SetDeviceStatus(1);
    tile->OnLButtonDown(0, { 50, 50 });
    EXPECT_EQ(tile->GetState(), 2);
    tile->OnLButtonUp(0, { 50, 50 });
    EXPECT_EQ(tile->GetState(), 0);
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { 12, MCTL_PRESSED, 0, 0 }, { 12, MCTL_CLICKED, 0, 0 } }));
}
