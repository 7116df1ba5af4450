/*
 * Exercises three list controls inside a headless dialog: ZKListBox (index rules, hot row, row
 * buttons, in-place renaming, keyboard and scrolling), UserLightListBox (made only inside a panel,
 * painted rows, check column, three row buttons) and CRecordList (dragging a row to a new place).
 * The Lists fixture writes a two-frame button strip into a fresh skin folder before it makes the
 * dialog, and clears that folder only after the dialog is gone. Most tests call the control's
 * mouse and key handlers directly with dialog-client points, the list standing at (10, 10). The
 * dialog records every notice a control raises, so tests clear it and then compare the exact
 * sequence.
 */
#include "platform/ui/InputSimulator.h"
#include "platform/ui/VirtualKeys.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/controls/base/MPanel.h"
#include "zkui/controls/list/CRecordList.h"
#include "zkui/controls/list/UserLightListBox.h"
#include "zkui/controls/list/ZKListBox.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"

#include <tuple>

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

using Notice = std::tuple<UINT, UINT, WPARAM, LPARAM>;

// An editor that stands where the text entry would, typed into by the test.
class FakeEditor : public InPlaceEditor {
public:
    // Only records what the list asks for: the rect, the starting text and the background colour.
    // The ARGB argument is ignored.
    void Show(CRect at, const std::string& shown, ARGB, COLORREF colour) override
    {
        rect = at, text = shown, background = colour, shownNow = true;
    }
    void Hide() override { shownNow = false; }
    bool IsShown() const override { return shownNow; }
    std::string GetText() const override { return text; }
    // Lets a test finish editing the way Enter, Escape or focus loss would, without real input, so
    // the list's reaction to each ending can be checked.
    void End(InPlaceEditor::End how) { Ended(how); }

    // Where the list placed the editor, in the units the list passes to Show. The user-light test
    // checks its left and right edges.
    CRect rect;
    std::string text;
    // Zero until the first Show, so a test that reads it after a double click sees the colour the
    // list actually chose.
    COLORREF background = 0;
    bool shownNow = false;
};

// A list of ten rows 36 pixels high in 180 pixels: five rows show at a time.
class Lists : public HeadlessTest {
protected:
    class Dialog : public PaintedDialog {
    public:
        // At (100, 100) on the screen, so the text-entry test adds 100 to each dialog point to get
        // the screen point it clicks.
        Dialog() { CreateAt({ 100, 100, 500, 400 }); }
        LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override
        {
            // Keeps every notice in order, so tests can compare whole sequences and catch extra
            // notices, not only check that one appears.
            notices.emplace_back(id, code, wParam, lParam);
            return 0;
        }
        std::vector<Notice> notices;
    };

    void SetUp() override
    {
        HeadlessTest::SetUp();
        skins = FreshFolder("list-skins");
        // Two-frame row buttons: frame 0 red, frame 1 green.
        Image strip = MRender::CreateARGB32Bitmap(40, 20);
        // Frame 0 (x 0 to 20) is painted red and frame 1 (x 20 to 40) green. Row buttons and icons
        // load this file as a strip of two 20-pixel frames.
        HDC dc = MRender::CreateDC(strip);
        MRender::DrawColor(dc, { 0, 0, 20, 20 }, 0xFFFF0000);
        MRender::DrawColor(dc, { 20, 0, 40, 20 }, 0xFF00FF00);
        MRender::FreeDC(dc);
        MRender::SaveBitmapToFile(strip, skins + "button.png");
        // Set before the dialog exists, and cleared in TearDown only after the dialog is
        // destroyed, so every control made in between finds "button.png".
        PaintManager::SetSkinFolder(skins);
        dialog = std::make_unique<Dialog>();
    }

    void TearDown() override
    {
        dialog.reset();
        PaintManager::SetSkinFolder("");
        HeadlessTest::TearDown();
    }

    template <typename List> List* MakeList(const char* className, MPanel* panel = nullptr)
    {
        // 200 pixels wide and 180 high. With 36-pixel rows, five rows show at once.
        const CRect rect { 10, 10, 210, 190 };
        // Inside a panel the control is made through the panel's own CreateControl, which takes
        // two extra arguments.
        MControl* made = panel ? panel->CreateControl(className, 31, rect, "", 1, 1)
                               : dialog->CreateControl(className, 31, rect);
        // Null when the class name is refused or yields another type. The loop then adds nothing
        // and the null reaches the test's ASSERT_NE.
        auto* list = dynamic_cast<List*>(made);
        for (int row = 0; list && row < 10; ++row)
            list->AddString("Row " + std::to_string(row), 100 + row, 0);
        return list;
    }

    FakeEditor* GiveEditor(ZKListBox& list)
    {
        // The list takes ownership. The raw pointer stays usable for as long as the list lives,
        // that is, while the fixture's dialog exists.
        auto editor = std::make_unique<FakeEditor>();
        FakeEditor* raw = editor.get();
        list.SetEditor(std::move(editor));
        return raw;
    }

    // A point in the middle of a visible row, left of its buttons.
    static CPoint InRow(const ZKListBox& list, int row, int x = 60)
    {
        const CRect rect = list.GetItemRect(row);
        // Adds the list's (10, 10) origin to turn the list-relative row rect into a dialog point.
        // With no scrolling, row 2 spans 72 to 108, so its middle is y 90 in the list and 100 in
        // the dialog.
        return { 10 + x, 10 + rect.top + rect.Height() / 2 };
    }

    static void Press(ZKListBox& list, CPoint point)
    {
        // Moves to the point first, as real input would, so the hot row is already the pressed row
        // when the button goes down and up.
        list.OnMouseMove(0, point);
        list.OnLButtonDown(0, point);
        list.OnLButtonUp(0, point);
    }

    MPanel* AddPanel()
    {
        // Placed at the dialog's origin, so points inside the panel match dialog points, and InRow
        // still holds for a list made in it.
        auto* panel = new MPanel(dialog.get(), 5, { 0, 0, 300, 250 }, "", TRUE, TRUE);
        dialog->GetPaintManager().AddControl(panel);
        return panel;
    }

    std::string skins;
    std::unique_ptr<Dialog> dialog;
};

} // namespace

TEST_F(Lists, InsertingAndDeletingFollowTheIndexRules)
{
    auto* list = dynamic_cast<ZKListBox*>(dialog->CreateControl("ZKListBox", 31, { 10, 10, 210, 190 }));
    ASSERT_NE(list, nullptr);
    for (const char* text : { "b", "c", "d" })
        list->AddString(text, 0);
    EXPECT_EQ(list->InsertString(0, "a", 0, 7), 3) << "the index of the last row, not of the new one";
    EXPECT_EQ(list->GetItemText(0), "a");
    EXPECT_EQ(list->GetItemData(0), 7);
    // An index past the last row or below zero returns -1 and adds nothing, which is why the count
    // is still 4 afterwards.
    EXPECT_EQ(list->InsertString(4, "x", 0, 0), -1);
    EXPECT_EQ(list->InsertString(-2, "x", 0, 0), -1);
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->FindString("c"), 2);
    EXPECT_EQ(list->FindItemData(7), 0);
    EXPECT_EQ(list->FindString("x"), -1);

    // Returns 1 for an existing row and 0 for index 4, one past the end of four rows.
    EXPECT_EQ(list->SetCurSel(3), 1);
    EXPECT_EQ(list->SetCurSel(4), 0);
    EXPECT_EQ(list->DeleteItem(0), 1);
    EXPECT_EQ(list->GetCurSel(), -1) << "any deletion clears the selection";
    // Only three rows remain after the first deletion, so index 3 no longer exists and the call
    // returns 0.
    EXPECT_EQ(list->DeleteItem(3), 0);
    // Reading past the end gives an empty text and data 0, with no failure.
    EXPECT_EQ(list->GetItemText(3), "");
    EXPECT_EQ(list->GetItemData(9), 0);
    EXPECT_TRUE(dialog->notices.empty()) << "setting the selection raises nothing";
}

TEST_F(Lists, TheHotRowFollowsThePointerAndAPressSelectsItWithTheButtonUnderIt)
{
    auto* list = MakeList<ZKListBox>("ZKListBox");
    ASSERT_NE(list, nullptr);
    list->SetDelBtnImage("button.png", 2);
    list->SetEditBtnImage("button.png", 2);

    list->OnMouseMove(0, InRow(*list, 2));
    EXPECT_EQ(list->GetHotRow(), 2);
    // Dialog x 300 is right of the list, which ends at 210.
    list->OnMouseMove(0, { 300, 100 });
    EXPECT_EQ(list->GetHotRow(), -1) << "outside the list";

    // Rows are 195 pixels wide (the bar takes 5); delete sits 8 pixels from the right,
    // edit 6 pixels left of it.
    struct Case {
        int row;
        int x;
        LPARAM where;
    };
    // The strip's frames are 20 pixels wide. Delete spans list x 167 to 187 (right edge 195 - 8),
    // so 176 hits it. Edit spans 141 to 161 (6 pixels further left), so 150 hits it. x 60 is on
    // the plain row. Each press reports the row in wParam and the part hit in lParam.
    const Case cases[] = { { 1, 60, 0 }, { 3, 176, ZKListBox::kOnDeleteButton }, { 4, 150, ZKListBox::kOnEditButton } };
    for (const Case& c : cases) {
        dialog->notices.clear();
        Press(*list, InRow(*list, c.row, c.x));
        EXPECT_EQ(list->GetCurSel(), c.row);
        EXPECT_EQ(dialog->notices, (std::vector<Notice> { { 31, MCTL_PRESSED, c.row, c.where } })) << "x " << c.x;
    }

    // Below the last row: raises nothing and keeps the selection.
    list->DeleteAllItems();
    // With one 36-pixel row, list y 140 (dialog 150) lies below every row.
    list->AddString("only", 0);
    list->SetCurSel(0);
    dialog->notices.clear();
    Press(*list, { 60, 150 });
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_TRUE(dialog->notices.empty());

    list->OnRButtonDown(0, { 60, 150 });
    list->OnRButtonUp(0, { 60, 150 });
    // A right click below the rows reports -1 as the row.
    EXPECT_EQ(dialog->notices, (std::vector<Notice> { { 31, MCTL_RCLICK, static_cast<WPARAM>(-1), 0 } }));
}

TEST_F(Lists, TheUserLightListIsMadeOnlyInAPanelAndPaintsItsRows)
{
    // Outside a panel, creation fails and returns null.
    EXPECT_EQ(dialog->CreateControl("UserLightListBox", 31, { 10, 10, 210, 190 }), nullptr);
    auto* list = MakeList<UserLightListBox>("UserLightListBox", AddPanel());
    ASSERT_NE(list, nullptr);
    // The row icon strip: frame 0 red, frame 1 (the selected row's) green.
    list->SetImage("button.png", 2);
    list->SetCurSel(1);
    list->SetItemCheck(2, 1);
    list->SetItemCheck(3, 1);
    // Makes row 3 hot, so row 1 is painted as selected and row 3 as hot, and the paint can tell
    // the two apart from the checked row 2.
    list->OnMouseMove(0, InRow(*list, 3));
    const Image surface = dialog->Paint();
    // Selected and hot rows get the same fill colour.
    EXPECT_EQ(MRender::GetPixel(surface, 15, InRow(*list, 1).y), 0xFF39A5FFu) << "selected";
    EXPECT_EQ(MRender::GetPixel(surface, 15, InRow(*list, 3).y), 0xFF39A5FFu) << "hot";
    // Row 2 is checked but neither selected nor hot, so its pixel at x 15 must match the dialog
    // background at x 250, outside the list.
    EXPECT_EQ(MRender::GetPixel(surface, 15, InRow(*list, 2).y), MRender::GetPixel(surface, 250, InRow(*list, 2).y))
        << "the window's background beside the list";

    // The icon in the row's first 30 pixels (window x 18 to 38), the tick of a checked
    // row that is not hot in the last 60 (where the hot row shows its buttons).
    const auto ticked = [&](int row) {
        // Searches dialog x 150 to 199, within 8 pixels above and below the row's centre, for any
        // pure white pixel, which is what a tick is taken to be.
        const int y = InRow(*list, row).y;
        for (int x = 150; x < 200; ++x)
            for (int dy = -8; dy <= 8; ++dy)
                if (MRender::GetPixel(surface, x, y + dy) == 0xFFFFFFFFu)
                    return true;
        return false;
    };
    // Dialog x 28 is list x 18, inside the 30-pixel icon column, where the selected row uses the
    // green frame 1.
    EXPECT_EQ(MRender::GetPixel(surface, 28, InRow(*list, 1).y), 0xFF00FF00u) << "the selected row's icon frame";
    for (int row : { 0, 2, 3 })
        EXPECT_EQ(MRender::GetPixel(surface, 28, InRow(*list, row).y), 0xFFFF0000u) << "row " << row;
    EXPECT_TRUE(ticked(2));
    EXPECT_FALSE(ticked(0)) << "an unchecked row";
    EXPECT_FALSE(ticked(3)) << "the hot row shows its buttons instead";
}

TEST_F(Lists, TheUserLightListHasThreeRowButtonsAndACheckPerRow)
{
    auto* list = MakeList<UserLightListBox>("UserLightListBox", AddPanel());
    ASSERT_NE(list, nullptr);
    list->SetDelBtnImage("button.png", 2);
    list->SetEditBtnImage("button.png", 2);
    list->SetImportBtnImage("button.png", 2);
    // In the last 60 pixels of the 195-pixel row: export, import, delete.
    struct Case {
        int x;
        LPARAM where;
    };
    // The buttons share the row's last 60 pixels (list x 135 to 195): 145 hits edit, 165 import
    // and 185 delete. x 60 is the plain row.
    for (const Case& c : { Case { 145, ZKListBox::kOnEditButton }, Case { 165, ZKListBox::kOnImportButton },
             Case { 185, ZKListBox::kOnDeleteButton }, Case { 60, ZKListBox::kOnRow } }) {
        dialog->notices.clear();
        Press(*list, InRow(*list, 2, c.x));
        EXPECT_EQ(dialog->notices, (std::vector<Notice> { { 31, MCTL_PRESSED, 2, c.where } })) << "x " << c.x;
    }

    // Adds a row at the top with the extra string "extra" and data 55, making 11 rows.
    list->InsertString(0, "first", "extra", 55);
    EXPECT_EQ(list->GetItemExtra(0), "extra");
    // Finds the row by its data and returns 1; an unknown value (999) returns 0.
    EXPECT_EQ(list->SetDataCheck(55, 1), 1);
    EXPECT_EQ(list->GetItemCheck(0), 1);
    EXPECT_EQ(list->SetDataCheck(999, 1), 0);
    list->ResetAllItemsCheck(0);
    EXPECT_EQ(list->GetItemCheck(0), 0);
    // With 11 rows, index 10 is the last valid one, so 11 returns 0.
    EXPECT_EQ(list->SetItemCheck(10, 1), 1);
    EXPECT_EQ(list->SetItemCheck(11, 1), 0);
}

TEST_F(Lists, RenamingIsCommittedByEnterAndDroppedByEscapeAndFocusLoss)
{
    auto* list = MakeList<ZKListBox>("ZKListBox");
    ASSERT_NE(list, nullptr);
    FakeEditor* editor = GiveEditor(*list);

    // Editing off: the double click is still reported, but no editor shows.
    list->OnMouseMove(0, InRow(*list, 1));
    // Editing is still off, so the double click raises MCTL_DBLCLK with the row in wParam.
    list->OnLButtonDblClk(0, InRow(*list, 1));
    EXPECT_EQ(dialog->notices.back(), Notice(31, MCTL_DBLCLK, 1, 0));
    EXPECT_FALSE(editor->IsShown());

    list->EnableShowEdit(TRUE);
    struct Case {
        InPlaceEditor::End how;
        const char* text;
        bool committed;
    };
    // The cases run in order on the same row. Only the first commit changes the text to "Renamed".
    // Cancel and focus loss drop their text. The last commit offers the text the row already has,
    // so it raises nothing.
    const Case cases[] = {
        { InPlaceEditor::End::Commit, "Renamed", true },
        { InPlaceEditor::End::Cancel, "Escaped", false },
        { InPlaceEditor::End::FocusLost, "Wandered off", false },
        { InPlaceEditor::End::Commit, "Renamed", false }, // Enter on an unchanged text
    };
    for (const Case& c : cases) {
        dialog->notices.clear();
        list->OnLButtonDblClk(0, InRow(*list, 1));
        ASSERT_TRUE(editor->IsShown());
        // The editor opens with the row's current text.
        EXPECT_EQ(editor->text, list->GetItemText(1));
        EXPECT_EQ(editor->background, ZKListBox::kEditorBackground);
        EXPECT_EQ(list->GetEditRow(), 1);
        editor->text = c.text;
        editor->End(c.how);
        EXPECT_FALSE(editor->IsShown());
        EXPECT_EQ(list->GetEditRow(), -1);
        // "Renamed" after every case: the first commit stored it, and the later cases either
        // dropped their text or matched it.
        EXPECT_EQ(list->GetItemText(1), "Renamed") << c.text;
        // A commit is recognised as MCTL_EDITEND as the last notice, with wParam 0 and lParam 1.
        const bool raised = !dialog->notices.empty() && dialog->notices.back() == Notice(31, MCTL_EDITEND, 0, 1);
        EXPECT_EQ(raised, c.committed) << c.text;
    }

    // A press on another row ends the editing; with the text unchanged it raises nothing.
    list->OnLButtonDblClk(0, InRow(*list, 1));
    dialog->notices.clear();
    // The press on row 3 ends editing of row 1. With the text unchanged, only the press notice
    // follows.
    Press(*list, InRow(*list, 3));
    EXPECT_FALSE(editor->IsShown());
    EXPECT_EQ(dialog->notices, (std::vector<Notice> { { 31, MCTL_PRESSED, 3, 0 } }));
    // With a changed text it takes it.
    list->OnLButtonDblClk(0, InRow(*list, 1));
    editor->text = "Taken by a press";
    Press(*list, InRow(*list, 3));
    EXPECT_EQ(list->GetItemText(1), "Taken by a press");
    // The press notice comes just before the edit-end notice, so the press is reported first even
    // though it also ended the edit.
    EXPECT_EQ(dialog->notices.end()[-2], Notice(31, MCTL_PRESSED, 3, 0));
    EXPECT_EQ(dialog->notices.back(), Notice(31, MCTL_EDITEND, 0, 1));
}

// The same cases with the window system's text entry and real input.
TEST_F(Lists, RenamingWithTheTextEntryTakesTypedTextOnEnterOnly)
{
    auto* list = MakeList<ZKListBox>("ZKListBox");
    ASSERT_NE(list, nullptr);
    list->EnableShowEdit(TRUE);
    const CPoint row = InRow(*list, 1);
    // The dialog's client area starts at screen (100, 100).
    const POINT screen { 100 + row.x, 100 + row.y };
    auto rename = [&](const char* typed, uint32_t endKey) {
        dialog->notices.clear();
        Ui::Input().MoveMouse(screen);
        // The pointer has to have moved over the row before the two clicks, which together make
        // the double click.
        PumpReady();
        Ui::Input().Click(screen);
        Ui::Input().Click(screen);
        PumpReady();
        for (const char* c = typed; *c; ++c)
            Ui::Input().PressKey(static_cast<unsigned char>(*c));
        if (endKey)
            Ui::Input().PressKey(endKey);
        else
            Ui::Input().Click({ 450, 350 }); // the dialog beside the list
        PumpReady();
    };
    constexpr uint32_t kEnter = 0xff0d, kEscape = 0xff1b;

    rename("X", kEnter);
    // The typed text is added to the end of the existing "Row 1".
    EXPECT_EQ(list->GetItemText(1), "Row 1X");
    EXPECT_EQ(dialog->notices.back(), Notice(31, MCTL_EDITEND, 0, 1));
    // No editor was given here, so the list made its own text entry and keeps it after editing
    // ends.
    ASSERT_NE(list->GetEditor(), nullptr);
    EXPECT_FALSE(list->GetEditor()->IsShown());

    rename("Y", kEscape);
    rename("Z", 0);
    EXPECT_EQ(list->GetItemText(1), "Row 1X") << "Escape and focus loss drop the typed text";
    EXPECT_EQ(list->GetEditRow(), -1);
    EXPECT_FALSE(list->GetEditor()->IsShown());
    for (const Notice& notice : dialog->notices)
        EXPECT_NE(std::get<1>(notice), MCTL_EDITEND);
}

TEST_F(Lists, TheUserLightListEditsOnADoubleClickOnTheTextOnlyAndEndsOnEveryPress)
{
    auto* list = MakeList<UserLightListBox>("UserLightListBox", AddPanel());
    ASSERT_NE(list, nullptr);
    FakeEditor* editor = GiveEditor(*list);
    list->OnMouseMove(0, InRow(*list, 2, 15));
    list->OnLButtonDblClk(0, InRow(*list, 2, 15));
    EXPECT_FALSE(editor->IsShown()) << "the check column";
    list->OnLButtonDblClk(0, InRow(*list, 2, 80));
    ASSERT_TRUE(editor->IsShown());
    EXPECT_EQ(editor->background, UserLightListBox::kUserLightEditorBackground);
    EXPECT_EQ(editor->rect.left, 10 + 30);
    EXPECT_EQ(editor->rect.right, 10 + 195 - 60);
    for (const Notice& notice : dialog->notices)
        EXPECT_NE(std::get<1>(notice), MCTL_DBLCLK);
    editor->text = "Sunset";
    Press(*list, InRow(*list, 2, 80));
    EXPECT_FALSE(editor->IsShown()) << "a press on the edited row ends it too";
    EXPECT_EQ(list->GetItemText(2), "Sunset");
}

TEST_F(Lists, TheSelectionIsKeptInViewWhenSetAndWhenMovedByKeys)
{
    auto* list = MakeList<ZKListBox>("ZKListBox");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->GetScrollVertical()->IsShown());
    // Ten rows of 36 pixels give a range of 360.
    EXPECT_EQ(list->GetScrollVertical()->GetScrollMaxRange(), 360);

    list->SetCurSel(9);
    // 360 pixels of rows in 180: the last row's bottom meets the list's bottom.
    EXPECT_EQ(list->GetPixelOffset(), 180);
    EXPECT_EQ(list->GetItemRect(9), CRect(0, 144, 195, 180));
    EXPECT_EQ(list->GetFirstVisibleRow(), 5);

    list->SetCurSel(2);
    // Row 2 was above the view, so it is scrolled to the top: 2 x 36 = 72.
    EXPECT_EQ(list->GetPixelOffset(), 72) << "row 2 at the top";

    // Keys move the selection only while the list has the focus.
    EXPECT_EQ(list->OnKeyDown(Ui::VK_DOWN, 1, 0), 0);
    // With offset 72, row 6 spans list y 144 to 180, the last visible row.
    Press(*list, InRow(*list, 6));
    ASSERT_EQ(list->GetCurSel(), 6);
    dialog->notices.clear();
    list->OnKeyDown(Ui::VK_DOWN, 1, 0);
    list->OnKeyDown(Ui::VK_DOWN, 1, 0);
    EXPECT_EQ(list->GetCurSel(), 8);
    // Row 8 spans 288 to 324 in the full list. The offset becomes 324 - 180 = 144, so its bottom
    // meets the list's bottom at 180 and no further.
    EXPECT_EQ(list->GetItemRect(8).bottom, 180) << "scrolled just far enough";
    list->OnKeyDown(Ui::VK_HOME, 1, 0);
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(list->GetPixelOffset(), 0);
    list->OnKeyDown(Ui::VK_UP, 1, 0);
    EXPECT_EQ(list->GetCurSel(), 0);
    // Up on row 0 keeps row 0. The last notice reports row 0 as pressed.
    EXPECT_EQ(dialog->notices.back(), Notice(31, MCTL_PRESSED, 0, 0));
}

TEST_F(Lists, TheWheelAndTheBarScrollTheRows)
{
    auto* list = MakeList<ZKListBox>("ZKListBox");
    ASSERT_NE(list, nullptr);
    // One downward step of the wheel.
    list->OnScroll(1, TRUE, { 60, 60 });
    // One step of a row height (36 of 360) moves (360 - 180) x 36 / 360 pixels.
    EXPECT_EQ(list->GetPixelOffset(), 18);
    EXPECT_EQ(dialog->notices.back(), Notice(1, MCTL_SCROLLED, 36, 0)) << "the bar's notice passed on";
    // The first row is moved up by the 18-pixel offset.
    EXPECT_EQ(list->GetItemRect(0).top, -18);
    // Dialog y 20 is list y 10, which at offset 18 still falls inside row 0 (list y -18 to 18).
    list->OnMouseMove(0, { 60, 20 });
    EXPECT_EQ(list->GetHotRow(), 0) << "the partly hidden first row";

    // Dragging the thumb (100 of 180 pixels) all the way down shows the last row.
    list->OnMouseMove(0, { 207, 20 });
    list->OnLButtonDown(0, { 207, 20 });
    // Dragging past the list's bottom edge (dialog y 190) pins the thumb at its end.
    list->OnMouseMove(0, { 207, 300 });
    list->OnLButtonUp(0, { 207, 300 });
    EXPECT_EQ(list->GetPixelOffset(), 180);
    EXPECT_EQ(list->GetLastVisibleRow(), 9);
}

TEST_F(Lists, ARecordedStepIsDraggedToAnotherPlace)
{
    auto* list = MakeList<CRecordList>("CRecordList");
    ASSERT_NE(list, nullptr);
    // CRecordList rows are 30 pixels high, not 36, and InRow follows that through GetItemRect.
    EXPECT_EQ(list->GetItemHeight(), 30);
    dialog->notices.clear();
    list->OnMouseMove(0, InRow(*list, 1));
    list->OnLButtonDown(0, InRow(*list, 1));
    list->OnMouseMove(0, InRow(*list, 2));
    // While the button is down, the drop row follows the pointer.
    EXPECT_EQ(list->GetDropRow(), 2);
    list->OnMouseMove(0, InRow(*list, 4));
    EXPECT_EQ(list->GetDropRow(), 4);
    list->OnLButtonUp(0, InRow(*list, 4));
    // The press on row 1 is reported first, then the move with the old row in wParam and the new
    // row in lParam.
    EXPECT_EQ(dialog->notices, (std::vector<Notice> { { 31, MCTL_PRESSED, 1, 0 }, { 31, MCTL_ITEMMOVED, 1, 4 } }));
    std::vector<LONG> order;
    for (int row = 0; row < 6; ++row)
        order.push_back(list->GetItemData(row));
    // Removing data 101 from index 1 closes the gap, and inserting it at index 4 pushes 105 on:
    // 100, 102, 103, 104, 101, 105.
    EXPECT_EQ(order, (std::vector<LONG> { 100, 102, 103, 104, 101, 105 })) << "the step moved, the others closed up";
    // The selection follows the moved row to its new place.
    EXPECT_EQ(list->GetCurSel(), 4);

    // A press that barely moves is a click; a drop back on its own row or beside the
    // list moves nothing.
    dialog->notices.clear();
    const CPoint start = InRow(*list, 0);
    list->OnLButtonDown(0, start);
    // A 2-pixel move stays a click, which raises only a press.
    list->OnMouseMove(0, { start.x, start.y + 2 });
    list->OnLButtonUp(0, { start.x, start.y + 2 });
    list->OnLButtonDown(0, start);
    list->OnMouseMove(0, InRow(*list, 3));
    // Released at dialog x 400, outside the list, so the drag moves nothing and only its press is
    // reported.
    list->OnLButtonUp(0, { 400, InRow(*list, 3).y });
    EXPECT_EQ(dialog->notices, (std::vector<Notice> { { 31, MCTL_PRESSED, 0, 0 }, { 31, MCTL_PRESSED, 0, 0 } }));
    EXPECT_EQ(list->GetItemData(0), 100);
}
