/*
 * Tests MComboBox: the item and selection calls are checked directly, and the drop-down list is
 * driven with simulated clicks, moves, wheel notches and key presses on the headless screen,
 * pumping after each one. ComboDialog fills the combo with "Item i" entries and records every
 * notification as an (id, code, wParam, lParam) tuple. The open list is found through its window's
 * screen rectangle. Rows inside the list are located by a 6-pixel margin and 30 pixels per row.
 */
#include "platform/ui/InputSimulator.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/headless/HeadlessScreen.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/controls/combo/CComboBoxList.h"
#include "zkui/controls/combo/ComboDropDown.h"
#include "zkui/controls/combo/MComboBox.h"
#include "zkui/core/ControlNotify.h"

#include <tuple>

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

constexpr UINT kCombo = 5;
constexpr uint32_t kKeyDown = 0xff54;
constexpr uint32_t kKeyUp = 0xff52;
constexpr uint32_t kKeyReturn = 0xff0d;
constexpr uint32_t kKeyEscape = 0xff1b;
const CRect kDialog { 100, 100, 500, 400 };
const CRect kComboRect { 20, 20, 180, 50 };

using Notice = std::tuple<UINT, UINT, WPARAM, LPARAM>;

class ComboDialog : public PaintedDialog {
public:
    explicit ComboDialog(int items)
    {
        CreateAt(kDialog);
        combo = dynamic_cast<MComboBox*>(CreateControl("MComboBox", kCombo, kComboRect));
        combo->SetFont("Liberation Sans", 14, FontStyleRegular);
        // Each item's data is 100 plus its index, so a data value never equals an index.
        for (int i = 0; i < items; ++i)
            combo->AddItem("Item " + std::to_string(i), 100 + i);
    }

    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override
    {
        notices.emplace_back(id, code, wParam, lParam);
        return 0;
    }

    void ClickCombo()
    {
        // The point (60, 35) in the dialog falls inside kComboRect (20, 20)-(180, 50), so this
        // clicks the combo itself.
        Ui::Input().Click({ kDialog.left + 60, kDialog.top + 35 });
        PumpReady();
    }

    // The open list's window on the screen.
    RECT DropDownRect() const
    {
        // Stays all zero when no list is open.
        RECT rect {};
        if (combo->GetDropDown())
            Ui::GetWindowRect(combo->GetDropDown()->GetSafeHwnd(), &rect);
        return rect;
    }

    void Key(uint32_t keysym)
    {
        Ui::Input().PressKey(keysym);
        PumpReady();
    }

    MComboBox* combo = nullptr;
    std::vector<Notice> notices;
};

class Combos : public HeadlessTest {};

TEST_F(Combos, TheItemOperationsKeepIndexesSelectionAndTitleTogether)
{
    ComboDialog dialog(0);
    MComboBox& combo = *dialog.combo;
    // After these inserts the items by index are "a" (data 3), "into empty" (1) and "b" (2).
    EXPECT_EQ(combo.InsertItem(3, "into empty", 1), 0) << "an empty list appends whatever the index";
    EXPECT_EQ(combo.AddItem("b", 2), 1);
    EXPECT_EQ(combo.InsertItem(0, "a", 3), 2) << "returns count - 1, not the position";
    EXPECT_EQ(combo.InsertItem(-2, "x"), -1);
    // With three items, index 3 is refused, as is -2; once the list has items, an insert must go
    // before an existing one.
    EXPECT_EQ(combo.InsertItem(3, "x"), -1);
    EXPECT_EQ(combo.GetItemText(0), "a");

    // Out-of-range selections return 0 and leave nothing selected, and GetCurData gives 0 when
    // nothing is selected.
    EXPECT_EQ(combo.SetCurSel(3), 0);
    EXPECT_EQ(combo.SetCurSel(-2), 0);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetCurData(), 0);
    EXPECT_EQ(combo.SetCurSel(2), 1);
    EXPECT_EQ(combo.GetTitle(), "b");
    EXPECT_EQ(combo.GetCurData(), 2);

    combo.SetItemText(2, "bee");
    EXPECT_EQ(combo.GetTitle(), "bee") << "renaming the selected item shows at once";
    EXPECT_EQ(combo.SelectData(99), 0);
    EXPECT_EQ(combo.GetCurSel(), 2) << "a value no item has keeps the selection";
    EXPECT_EQ(combo.SelectData(3), 1);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(combo.FindData(1), 1);
    EXPECT_EQ(combo.GetItemText(7), "");

    // Deleting the selected item clears both the selection and the title.
    combo.DeleteItem(0);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetTitle(), "");
    combo.SetCurSel(1);
    combo.DelAllItems();
    EXPECT_EQ(combo.GetItemCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetTitle(), "");
    EXPECT_TRUE(dialog.notices.empty()) << "the program's own changes report nothing";
}

TEST_F(Combos, TheListOpensBelowTheComboWithAtMostFiveRows)
{
    // Each pair is an item count and the list height. The height is 12 for the margins plus 30 per
    // shown row, capped at five rows: 0 gives 12, 2 gives 72, and both 5 and 7 give 162.
    const std::pair<int, int> cases[] = { { 0, 12 }, { 2, 72 }, { 5, 162 }, { 7, 162 } };
    for (const auto& [items, height] : cases) {
        ComboDialog dialog(items);
        dialog.ClickCombo();
        ASSERT_TRUE(dialog.combo->IsDropped()) << items;
        const RECT rect = dialog.DropDownRect();
        EXPECT_EQ(rect.bottom - rect.top, height) << items;
        EXPECT_EQ(rect.left, kDialog.left + kComboRect.left);
        EXPECT_EQ(rect.right - rect.left, kComboRect.Width());
        // The list opens 2 pixels below the combo, at 100 + 50 + 2 = 152, with the combo's left
        // edge and width.
        EXPECT_EQ(rect.top, kDialog.top + kComboRect.bottom + 2);
        EXPECT_EQ(Ui::GetWindowText(dialog.combo->GetDropDown()->GetSafeHwnd()), "ComboWnd");
    }
}

TEST_F(Combos, ClickingARowSelectsItReportsItAndClosesTheList)
{
    ComboDialog dialog(7);
    dialog.ClickCombo();
    const RECT rect = dialog.DropDownRect();
    // Row 2: the margin, then 30 pixels a row.
    Ui::Input().Click({ rect.left + 40, rect.top + 6 + 2 * 30 + 15 });
    PumpReady();
    EXPECT_EQ(dialog.combo->GetCurSel(), 2);
    EXPECT_EQ(dialog.combo->GetTitle(), "Item 2");
    // The pick is reported as MCTL_CLICKED with the new index in wParam.
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { kCombo, MCTL_CLICKED, 2, 0 } }));
    EXPECT_FALSE(dialog.combo->IsDropped());
}

TEST_F(Combos, TheWheelScrollsALongListAndTheHotRowFollowsThePointer)
{
    ComboDialog dialog(7);
    dialog.ClickCombo();
    CComboBoxList* list = dialog.combo->GetDropDown()->GetList();
    const RECT rect = dialog.DropDownRect();
    // The centre of the first shown row.
    Ui::Input().MoveMouse({ rect.left + 40, rect.top + 6 + 15 });
    PumpReady();
    EXPECT_EQ(list->GetHotItem(), 0);
    // With seven items and five shown, the top row stops at 2 however many further notches arrive.
    for (int notch = 0; notch < 4; ++notch)
        Ui::Input().Wheel(-Ui::WHEEL_DELTA);
    PumpReady();
    EXPECT_EQ(list->GetTopRow(), 2) << "seven rows, five shown: two notches reach the end";
    // The pointer has not moved, so it is over the top shown row, which is now item 2.
    EXPECT_EQ(list->GetHotItem(), 2);
    // Shown row 4 under top row 2 is item 6.
    Ui::Input().Click({ rect.left + 40, rect.top + 6 + 4 * 30 + 15 });
    PumpReady();
    EXPECT_EQ(dialog.combo->GetCurSel(), 6);
}

TEST_F(Combos, TheKeysStepThroughTheItemsAndPickInTheOpenList)
{
    ComboDialog dialog(7);
    dialog.combo->SetCurSel(1);
    dialog.ClickCombo();
    // Escape closes the list while the combo keeps focus, so the arrow keys below act on the
    // closed combo.
    dialog.Key(kKeyEscape);
    ASSERT_FALSE(dialog.combo->IsDropped());
    ASSERT_TRUE(dialog.combo->IsFocused());

    // While the list is closed, each arrow moves the selection at once and reports it: 1 to 2 to 3
    // to 2.
    dialog.Key(kKeyDown);
    dialog.Key(kKeyDown);
    dialog.Key(kKeyUp);
    EXPECT_EQ(dialog.combo->GetCurSel(), 2);
    EXPECT_EQ(dialog.notices,
        (std::vector<Notice> { { kCombo, MCTL_CLICKED, 2, 0 }, { kCombo, MCTL_CLICKED, 3, 0 }, { kCombo, MCTL_CLICKED, 2, 0 } }));

    dialog.notices.clear();
    // Return on the closed combo opens the list.
    dialog.Key(kKeyReturn);
    ASSERT_TRUE(dialog.combo->IsDropped());
    // Four presses move the hot row from the selection 2 to 6. The list scrolls to top row 2 to
    // keep it in view, and Return then picks it, reports it once and closes the list.
    for (int i = 0; i < 4; ++i)
        dialog.Key(kKeyDown);
    EXPECT_EQ(dialog.combo->GetDropDown()->GetList()->GetTopRow(), 2) << "the hot row stays in view";
    dialog.Key(kKeyReturn);
    EXPECT_EQ(dialog.combo->GetCurSel(), 6);
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { kCombo, MCTL_CLICKED, 6, 0 } }));
    EXPECT_FALSE(dialog.combo->IsDropped());
}

TEST_F(Combos, TheOpenListMarksTheSelectedRowAndLightsTheHotOne)
{
    ComboDialog dialog(3);
    dialog.combo->SetCurSel(1);
    dialog.ClickCombo();
    const RECT rect = dialog.DropDownRect();
    HWND list = dialog.combo->GetDropDown()->GetSafeHwnd();
    // The pointer rests on row 2 while row 1 is the selection.
    Ui::Input().MoveMouse({ rect.left + 40, rect.top + 6 + 2 * 30 + 15 });
    PumpReady();
    // Which rows hold a pixel of the accent (the selection's text) or the hot fill.
    auto rowsWith = [&](ARGB colour) {
        std::vector<int> rows;
        for (int row = 0; row < 3; ++row) {
            bool found = false;
            // Scans inside the 6-pixel margins of each 30-pixel row.
            for (int x = 6; x < rect.right - rect.left - 6 && !found; ++x)
                for (int y = 6 + row * 30; y < 6 + row * 30 + 30 && !found; ++y)
                    found = ColourDistance(Ui::Headless()->PresentedPixel(list, { x, y }), colour) < 12;
            if (found)
                rows.push_back(row);
        }
        return rows;
    };
    EXPECT_EQ(rowsWith(0xFF39A5FF), std::vector<int> { 1 });
    // Right of the texts, only the hot row is filled.
    for (int row = 0; row < 3; ++row) {
        const ARGB pixel = Ui::Headless()->PresentedPixel(list, { rect.right - rect.left - 20, 6 + row * 30 + 15 });
        EXPECT_EQ(ColourDistance(pixel, 0xFF343846) < 4, row == 2) << row;
    }
}

TEST_F(Combos, APressOutsideClosesTheListWithoutAPick)
{
    ComboDialog dialog(3);
    dialog.ClickCombo();
    ASSERT_TRUE(dialog.combo->IsDropped());
    // The point (300, 250) in the dialog is outside both the combo and the open list.
    Ui::Input().Click({ kDialog.left + 300, kDialog.top + 250 });
    PumpReady();
    EXPECT_FALSE(dialog.combo->IsDropped());
    EXPECT_EQ(dialog.combo->GetCurSel(), -1);
    EXPECT_TRUE(dialog.notices.empty());
}

} // namespace
