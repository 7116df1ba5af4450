// The four lists on a real (virtual) X server with the suite's own skins, used through
// the pointer: a hovered macro row shows its buttons, the user-light list is scrolled by
// the wheel, a recorded step is dragged to another place and a plain list row is
// clicked. The screenshot lands in the test artifacts folder.
#include "platform/ui/InputSimulator.h"
#include "platform/ui/WindowSystem.h"
#include "tests/zkui/SteppedDialog.h"
#include "tests/zkui/XServerTest.h"
#include "zkui/controls/layout/MTabLayout.h"
#include "zkui/controls/list/CRecordList.h"
#include "zkui/controls/list/MListBox.h"
#include "zkui/controls/list/UserLightListBox.h"
#include "zkui/controls/list/ZKListBox.h"
#include "zkui/controls/text/MText.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/render/MImageList.h"
#include "zkui/render/MRender.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

const CPoint kOrigin { 100, 100 };
// The window is 1000 by 300. Four 230-wide columns, 15 apart, start at x 20, 265, 510 and 755, so
// the last one ends at 985. The lists run from y 60 to 235, leaving room for the labels above
// them.
constexpr int kWidth = 1000;
constexpr int kHeight = 300;
constexpr int kTop = 60;
constexpr int kListWidth = 230;
constexpr int kListHeight = 175;

// kPage is the tab layout that holds the user-light list. kMacros, kSteps and kPlain are created
// directly on the dialog.
enum Id : UINT { kMacros = 117, kPage = 50, kUserLights = 119, kSteps = 31, kPlain = 40 };

using Notice = std::tuple<UINT, UINT, WPARAM, LPARAM>;

// Line icons of the suite's secondary text colour: key down, key up, delay.
Image StepIcon(int kind)
{
    // Draws on a 16 by 16 ARGB bitmap. Kind 2 gives a rounded square with two strokes from its
    // centre. Any other kind gives a vertical arrow whose tip is at y 13 for kind 0 and at y 3 for
    // kind 1. The DC is freed before the bitmap is returned.
    Image icon = MRender::CreateARGB32Bitmap(16, 16);
    HDC dc = MRender::CreateDC(icon);
    const ARGB colour = 0xFFA0A0A0;
    if (kind == 2) {
        MRender::DrawRoundRectange(dc, 2, 2, 12, 12, 6, colour, 2, false, 0);
        MRender::DrawLine(dc, { 8, 5 }, { 8, 8 }, colour, 2);
        MRender::DrawLine(dc, { 8, 8 }, { 11, 10 }, colour, 2);
    } else {
        const int tip = kind == 0 ? 13 : 3, tail = kind == 0 ? 3 : 13, back = kind == 0 ? 9 : 7;
        MRender::DrawLine(dc, { 8, tail }, { 8, tip }, colour, 2);
        MRender::DrawLine(dc, { 4, back }, { 8, tip }, colour, 2);
        MRender::DrawLine(dc, { 12, back }, { 8, tip }, colour, 2);
    }
    MRender::FreeDC(dc);
    return icon;
}

class ListGallery : public ZkuiTest::SteppedDialog {
public:
    void InitUI(CRect) override
    {
        GetPaintManager().SetBackColor(0x241D1B, 0x4A3D3A);
        // Icons are added in kind order, so each icon's index equals its kind, and the lists pass
        // that kind as the third AddString argument.
        for (int kind = 0; kind < 3; ++kind)
            icons.Add(StepIcon(kind));

        Label(0, "Macros");
        macros = Add<ZKListBox>("ZKListBox", kMacros, Column(0));
        macros->SetDelBtnImage("img_btn_del.png", 2);
        macros->SetEditBtnImage("img_btn_edit.png", 2);
        macros->SetAlignment(AlignCenter);
        for (const char* name : { "Copy", "Paste", "Rapid fire", "Build order", "Screenshot", "Mute chat", "Reload" })
            macros->AddString(name, 0);
        macros->SetCurSel(1);

        Label(1, "User lights");
        auto* page = Add<MTabLayout>("MTabLayout", kPage, { 0, 0, kWidth, kHeight });
        // The user-light list is created through the page layout instead of the dialog, so it goes
        // through Style separately, which skips a null result.
        userLights = dynamic_cast<UserLightListBox*>(page->CreateControl("UserLightListBox", kUserLights, Column(1), "", 1, 1));
        Style(userLights);
        userLights->SetDelBtnImage("icon/icon_userlight_del.png", 2);
        userLights->SetEditBtnImage("icon/icon_userlight_export.png", 2);
        userLights->SetImportBtnImage("icon/icon_userlight_import.png", 2);
        const char* lights[] = { "Sunset", "Ocean", "Forest", "Gaming red", "Ice", "Lava", "Neon", "Calm" };
        for (int i = 0; i < 8; ++i)
            userLights->AddString(lights[i], 200 + i, "slot");
        // The fourth light, index 3, starts both checked and selected.
        userLights->SetItemCheck(3, 1);
        userLights->SetCurSel(3);

        Label(2, "Recorded steps");
        steps = Add<CRecordList>("CRecordList", kSteps, Column(2));
        steps->SetTextColor(0xFFA0A0A0);
        steps->SetImageList(&icons);
        const std::pair<const char*, int> recorded[] = { { "Keyboard Down (A)", 0 }, { "Delay (30)", 2 }, { "Keyboard Up (A)", 1 },
            { "Delay (50)", 2 }, { "Keyboard Down (B)", 0 }, { "Keyboard Up (B)", 1 } };
        for (int i = 0; i < 6; ++i)
            steps->AddString(std::to_string(i + 1) + "  " + recorded[i].first, i, recorded[i].second);

        Label(3, "Plain list");
        plain = Add<MListBox>("MListBox", kPlain, Column(3));
        plain->SetImageList(&icons);
        // The third argument is the item count before each add, 0, 1 and 2 in turn, which matches
        // each entry to the icon of its kind.
        for (const char* entry : { "Key down", "Key up", "Delay" })
            plain->AddString(entry, 0, static_cast<int>(plain->GetItemCount()));
    }

    // Keeps the id, code, wParam and lParam of every notice in arrival order, for an exact
    // comparison in the test.
    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override
    {
        notices.emplace_back(id, code, wParam, lParam);
        return 0;
    }

    // Steps 2 and 3 hover the user-light list and turn the wheel over it. Steps 5 to 9 press on
    // recorded row 0, move past row 2 to row 3 and release there. Step 10 clicks the plain list's
    // third row, and step 11 hovers the fourth macro row.
    void OnStep(int step) override
    {
        switch (step) {
        case 2:
            Ui::Input().MoveMouse(Row(*userLights, 1, 100));
            break;
        case 3:
            // Sends two notches of -120, and the test expects two scroll notices with wParam 36
            // and then 72.
            Ui::Input().Wheel(-120);
            Ui::Input().Wheel(-120);
            break;
        case 5:
            Ui::Input().MoveMouse(Row(*steps, 0, 80));
            break;
        case 6:
            Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Down);
            break;
        case 7:
            Ui::Input().MoveMouse(Row(*steps, 2, 80));
            break;
        case 8:
            Ui::Input().MoveMouse(Row(*steps, 3, 80));
            break;
        case 9:
            Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Up);
            break;
        case 10:
            Ui::Input().Click(Row(*plain, 2, 80));
            break;
        case 11:
            Ui::Input().MoveMouse(Row(*macros, 3, 120));
            break;
        case 14:
            // The plain list's click and the hovered macro row have come through.
            if (Awaiting(notices.size() >= 5 && macros->GetHotRow() == 3))
                break;
            // Everything below runs only once the wait succeeds, and all values are read before
            // DoOK.
            shot = Shoot("zkui_lists.png");
            // After the drag, row 3 should hold the step that began in row 0.
            movedStep = steps->GetItemText(3);
            userLightOffset = userLights->GetPixelOffset();
            macroHotRow = macros->GetHotRow();
            DoOK();
            break;
        default:
            break;
        }
    }

    template <typename T> T* Add(const char* className, UINT id, CRect rect)
    {
        auto* control = dynamic_cast<T*>(CreateControl(className, id, rect));
        Style(control);
        return control;
    }

    // Takes an MControlFont so any control from Add can be passed. A failed dynamic_cast gives
    // null, which is skipped.
    static void Style(MControlFont* control)
    {
        if (!control)
            return;
        control->SetFont("Open Sans Semibold", 13, FontStyleRegular);
    }

    void Label(int column, const char* text)
    {
        // The label spans from 34 to 6 pixels above kTop, i.e. y 26 to 54, over its column, and
        // uses id 0.
        const CRect rect = Column(column);
        auto* label = dynamic_cast<MText*>(CreateControl("MText", 0, { rect.left, kTop - 34, rect.right, kTop - 6 }, text));
        label->SetFont("Open Sans Semibold", 13, FontStyleRegular);
        label->SetTextColor(0xFFA0A0A0);
        label->SetVAlignment(VAlignCenter);
    }

    static CRect Column(int column)
    {
        const int left = 20 + column * (kListWidth + 15);
        return { left, kTop, left + kListWidth, kTop + kListHeight };
    }

    // A screen point in a row of a list, x pixels from its left.
    CPoint Row(const ZKListBox& list, int row, int x) const
    {
        // The item rectangle is relative to the list, so its top is added to the list's top. The
        // point is the row's vertical middle, x pixels from the list's left edge. Every list here
        // is passed as a ZKListBox.
        const CRect rect = list.GetItemRect(row);
        return OnScreen({ list.GetRect().left + x, list.GetRect().top + rect.top + rect.Height() / 2 });
    }

    // The lists get this member's address through SetImageList, and the member lives as long as
    // the dialog.
    MImageList icons;
    ZKListBox* macros = nullptr;
    UserLightListBox* userLights = nullptr;
    CRecordList* steps = nullptr;
    MListBox* plain = nullptr;
    std::vector<Notice> notices;
    std::string shot;
    // What the lists showed at the end, before the window went.
    std::string movedStep;
    int userLightOffset = 0;
    int macroHotRow = -1;
};

} // namespace

using GtkListGallery = ZkuiTest::XServerTest;

TEST_F(GtkListGallery, TheListsAnswerThePointerAndTheWheel)
{
    ListGallery dialog;
    EXPECT_EQ(dialog.Run("Vantor lists", CRect(kOrigin.x, kOrigin.y, kOrigin.x + kWidth, kOrigin.y + kHeight)), Ui::IDOK);
    // The scroll notices carry id 1 rather than kUserLights. The moved notice carries wParam 0 and
    // lParam 3, the rows where the drag started and ended, and the plain list's pressed notice
    // reports row 2.
    const std::vector<Notice> expected = {
        { 1, MCTL_SCROLLED, 36, 0 },
        { 1, MCTL_SCROLLED, 72, 0 },
        { kSteps, MCTL_PRESSED, 0, 0 },
        { kSteps, MCTL_ITEMMOVED, 0, 3 },
        { kPlain, MCTL_PRESSED, 2, 0 },
    };
    EXPECT_EQ(dialog.notices, expected);
    EXPECT_EQ(dialog.movedStep, "1  Keyboard Down (A)");
    // Any positive offset shows that the wheel scrolled the list.
    EXPECT_GT(dialog.userLightOffset, 0);
    EXPECT_EQ(dialog.macroHotRow, 3);
    EXPECT_FALSE(dialog.shot.empty());
}
