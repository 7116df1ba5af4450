// Edits and combo boxes on a real (virtual) X server with the suite's skins, driven
// through the X server: ASCII typed into an edit, Chinese committed by the input
// method (the GTK one, through its Unicode entry), a combo dropped and a row chosen
// with the pointer. Screenshots land in the test artifacts folder.
#include "platform/ui/InputSimulator.h"
#include "platform/ui/WindowSystem.h"
#include "tests/zkui/SteppedDialog.h"
#include "tests/zkui/XServerTest.h"
#include "zkui/controls/combo/ComboDropDown.h"
#include "zkui/controls/combo/MComboBox.h"
#include "zkui/controls/combo/MComboBoxEdit.h"
#include "zkui/controls/edit/CSpinButton.h"
#include "zkui/controls/edit/MEditEx.h"
#include "zkui/controls/edit/MEdit.h"
#include "zkui/controls/text/MText.h"
#include "zkui/core/ControlNotify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

// Screen position of the dialog's top-left corner as passed to Run.
const CPoint kOrigin { 100, 100 };
constexpr int kWidth = 600;
constexpr int kHeight = 380;
// Controls start at this x, and labels fill the space to its left.
constexpr int kFirstColumn = 150;
// Below the window, where the drop-down hangs.
constexpr int kDropDownRoom = 170;
// X key symbols for the left Control and Shift keys, held around 'u' for the input method's
// Unicode entry.
constexpr uint32_t kControlL = 0xffe3;
constexpr uint32_t kShiftL = 0xffe1;

// Ids after each explicit value count up by one, so kChinese is 102 and kColour is 121.
enum Id : UINT {
    kName = 101,
    kChinese,
    kPassword,
    kDisabled,
    kNotes,
    kMode = 120,
    kColour,
    kComboDisabled,
    kComboEdit,
    kSpin,
    kRich,
};

class EditGallery : public ZkuiTest::SteppedDialog {
public:
    // Rows are 48 apart (32 high plus a 16 gap), except the 60-high notes box, which takes 78.
    void InitUI(CRect) override
    {
        GetPaintManager().SetBackColor(0x241D1B, 0x4A3D3A);
        int y = 20;
        Label(y, "Macro name");
        Edit(kName, CRect(kFirstColumn, y, kFirstColumn + 200, y + 32), "")->SetTipInfo("Type a name");
        Edit(kChinese, CRect(kFirstColumn + 220, y, kFirstColumn + 420, y + 32), "")->SetTipInfo("输入名称");
        y += 48;
        Label(y, "Password, disabled");
        auto* password = Edit(kPassword, CRect(kFirstColumn, y, kFirstColumn + 200, y + 32), "secret");
        password->EnablePassWord(TRUE);
        Edit(kDisabled, CRect(kFirstColumn + 220, y, kFirstColumn + 420, y + 32), "Read only")->SetEnabled(FALSE);
        y += 48;
        Label(y, "Notes");
        auto* notes = Edit(kNotes, CRect(kFirstColumn, y, kFirstColumn + 420, y + 60),
            "Several lines of text wrap at the width of the box, as a description of a macro would.");
        notes->EnableMultLine(TRUE);
        y += 78;
        Label(y, "Combo boxes");
        auto* mode = Combo(kMode, CRect(kFirstColumn, y, kFirstColumn + 200, y + 32));
        const char* modes[] = { "Static", "Breathing", "Spectrum", "Wave", "Ripple", "Reactive", "Music" };
        for (const char* name : modes)
            mode->AddItem(name);
        mode->SetCurSel(1);
        auto* colour = Combo(kColour, CRect(kFirstColumn + 220, y, kFirstColumn + 420, y + 32));
        // Each colour row carries a value and a colour after its name.
        colour->AddItem("Red", 0xFF, {}, 0xFFFF0000);
        colour->AddItem("Green", 0xFF00, {}, 0xFF00FF00);
        colour->AddItem("Blue", 0xFF0000, {}, 0xFF0000FF);
        colour->SetCurSel(2);
        y += 48;
        Label(y, "Disabled, editable");
        auto* disabled = Combo(kComboDisabled, CRect(kFirstColumn, y, kFirstColumn + 200, y + 32));
        disabled->AddItem("Profile 1");
        disabled->SetCurSel(0);
        disabled->SetEnabled(FALSE);
        auto* comboEdit = dynamic_cast<MComboBoxEdit*>(CreateControl("MComboBoxEdit", kComboEdit,
            CRect(kFirstColumn + 220, y, kFirstColumn + 420, y + 32)));
        comboEdit->SetFont("Open Sans Semibold", 13, FontStyleRegular);
        comboEdit->AddItem("Macro 1");
        comboEdit->AddItem("Macro 2");
        comboEdit->SetCurSel(1);
        y += 48;
        Label(y, "Spin, rich edit");
        auto* spin = dynamic_cast<CSpinButton*>(CreateControl("CSpinButton", kSpin, CRect(kFirstColumn, y, kFirstColumn + 90, y + 32)));
        spin->SetFont("Open Sans Semibold", 13, FontStyleRegular);
        spin->SetRange(1, 10);
        spin->SetValue(3);
        auto* rich = dynamic_cast<MEditEx*>(CreateControl("MEditEx", kRich, CRect(kFirstColumn + 110, y, kFirstColumn + 420, y + 32),
            "Single-line rich edit"));
        rich->SetFont("Open Sans Semibold", 13, FontStyleRegular);
    }

    // Every notice is kept for counting, and a click on the mode combo carries the chosen row in
    // wParam.
    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM) override
    {
        notices.push_back({ id, code });
        if (id == kMode && code == MCTL_CLICKED)
            picked = static_cast<int>(wParam);
        return 0;
    }

    // Each case acts on one step of the SteppedDialog's sequence, and steps with no case do
    // nothing, leaving time for earlier input to be handled. A case guarded by Awaiting returns
    // early while Awaiting reports true, so its work happens only on a call where it returns
    // false.
    void OnStep(int step) override
    {
        switch (step) {
        case 3:
            shots.push_back(ShootWithDropDown("zkui_edit_gallery.png"));
            Ui::Input().Click(Screen(kName));
            break;
        case 5:
            // Nine characters, so nine text changes are expected on kName.
            for (char c : std::string("vantor 70"))
                Ui::Input().PressKey(static_cast<unsigned char>(c));
            break;
        case 8:
            Ui::Input().Click(Screen(kChinese));
            break;
        case 10:
            // The GTK input method's Unicode entry: Ctrl+Shift+U, the code, Space.
            for (const char* code : { "4e2d", "6587" }) {
                Ui::Input().Key(kControlL, 0, Ui::KeyDirection::Down);
                Ui::Input().Key(kShiftL, 0, Ui::KeyDirection::Down);
                Ui::Input().PressKey('u');
                Ui::Input().Key(kShiftL, 0, Ui::KeyDirection::Up);
                Ui::Input().Key(kControlL, 0, Ui::KeyDirection::Up);
                for (const char* digit = code; *digit; ++digit)
                    Ui::Input().PressKey(static_cast<unsigned char>(*digit));
                Ui::Input().PressKey(' ');
            }
            break;
        case 13:
            if (Awaiting(Find<MEdit>(kChinese)->GetEditText() == "中文"))
                break;
            // This is read before the click on the mode combo ends the Chinese edit, showing that
            // the commits arrived while still editing.
            chineseWhileEditing = Find<MEdit>(kChinese)->GetEditText();
            shots.push_back(ShootWithDropDown("zkui_edit_gallery_editing.png"));
            Ui::Input().Click(Screen(kMode));
            break;
        case 15:
            if (Awaiting(Find<MComboBox>(kMode)->IsDropped()))
                break;
            // Kept for the final check that the pointer click dropped the list.
            dropped = Find<MComboBox>(kMode)->IsDropped();
            if (ComboDropDown* dropDown = Find<MComboBox>(kMode)->GetDropDown()) {
                RECT rect {};
                Ui::GetWindowRect(dropDown->GetSafeHwnd(), &rect);
                // Row 3 ("Wave"): the margin, then 30 pixels a row.
                rowPoint = { rect.left + 50, rect.top + ComboDropDown::kMargin + 3 * 30 + 15 };
                Ui::Input().MoveMouse(rowPoint);
            }
            break;
        case 17:
            shots.push_back(ShootWithDropDown("zkui_edit_gallery_combo_open.png"));
            Ui::Input().Click(rowPoint);
            break;
        case 18:
            // Moves the pointer to 10 pixels inside the dialog's bottom-right corner, away from
            // the combo just used.
            Ui::Input().MoveMouse(OnScreen({ kWidth - 10, kHeight - 10 }));
            break;
        case 20:
            if (Awaiting(picked >= 0))
                break;
            shots.push_back(ShootWithDropDown("zkui_edit_gallery_done.png"));
            // Titles are read before DoOK, which ends Run with IDOK.
            name = Find<MEdit>(kName)->GetTitle();
            chinese = Find<MEdit>(kChinese)->GetTitle();
            modeTitle = Find<MComboBox>(kMode)->GetTitle();
            DoOK();
            break;
        default:
            break;
        }
    }

    MEdit* Edit(UINT id, CRect rect, const std::string& text)
    {
        auto* edit = dynamic_cast<MEdit*>(CreateControl("MEdit", id, rect, text));
        // Four-frame edit skin from the suite's skin folder, with the suite's font and a light
        // text colour.
        edit->SetImage("img_edit.png", 4);
        edit->SetFont("Open Sans Semibold", 13, FontStyleRegular);
        edit->SetTextColor(0xFFE6E6E6);
        // The editing frame's face of the suite's skin, so the entry blends in.
        edit->SetEditBKColor(0x29211F);
        return edit;
    }

    MComboBox* Combo(UINT id, CRect rect)
    {
        auto* combo = dynamic_cast<MComboBox*>(CreateControl("MComboBox", id, rect));
        combo->SetFont("Open Sans Semibold", 13, FontStyleRegular);
        return combo;
    }

    void Label(int y, const char* text)
    {
        auto* label = dynamic_cast<MText*>(CreateControl("MText", 0, CRect(20, y, kFirstColumn - 10, y + 32), text));
        label->SetFont("Open Sans Semibold", 13, FontStyleRegular);
        label->SetTextColor(0xFFA0A0A0);
        label->SetVAlignment(VAlignCenter);
    }

    // Aims a third of the way across and halfway down the control, converted to screen
    // coordinates.
    CPoint Screen(UINT id)
    {
        const CRect rect = GetPaintManager().GetControl(id)->GetRect();
        return OnScreen({ rect.left + rect.Width() / 3, rect.top + rect.Height() / 2 });
    }

    // The capture extends kDropDownRoom below the window, so a drop-down hanging under it is
    // included.
    std::string ShootWithDropDown(const std::string& file) { return Shoot(file, CRect(0, 0, kWidth, kHeight + kDropDownRoom)); }

    // Stays -1 until the mode combo reports a click.
    int picked = -1;
    CPoint rowPoint;
    bool dropped = false;
    std::string name;
    std::string chinese;
    std::string modeTitle;
    std::string chineseWhileEditing;
    std::vector<std::pair<UINT, UINT>> notices;
    std::vector<std::string> shots;
};

} // namespace

class GtkEditGallery : public ZkuiTest::XServerTest {
protected:
    void SetUp() override
    {
        // The input method every GTK has, whatever the desktop configured.
        setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);
        XServerTest::SetUp();
    }
};

TEST_F(GtkEditGallery, EditsTakeTypedAndComposedTextAndAComboPicksWithThePointer)
{
    EditGallery dialog;
    EXPECT_EQ(dialog.Run("Vantor edit gallery", CRect(kOrigin.x, kOrigin.y, kOrigin.x + kWidth, kOrigin.y + kHeight)), Ui::IDOK);
    EXPECT_EQ(dialog.name, "vantor 70");
    EXPECT_EQ(dialog.chineseWhileEditing, "中文") << "each commit reached the control while editing";
    EXPECT_EQ(dialog.chinese, "中文");
    EXPECT_TRUE(dialog.dropped);
    // Row 3 is "Wave", the row aimed at in step 15.
    EXPECT_EQ(dialog.picked, 3);
    EXPECT_EQ(dialog.modeTitle, "Wave");
    // Counts the notices matching one control id and code.
    auto count = [&](UINT id, UINT code) {
        return std::count(dialog.notices.begin(), dialog.notices.end(), std::pair { id, code });
    };
    EXPECT_EQ(count(kName, MCTL_EDITBEGIN), 1);
    EXPECT_EQ(count(kName, MCTL_TEXTCHANGED), 9) << "one change per typed character";
    EXPECT_EQ(count(kName, MCTL_EDITEND), 1);
    // Each of the two composed characters reports one change.
    EXPECT_EQ(count(kChinese, MCTL_TEXTCHANGED), 2);
    for (const std::string& shot : dialog.shots)
        EXPECT_FALSE(shot.empty());
}
