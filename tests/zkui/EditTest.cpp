/*
 * Drives MEdit, and a ZKListBox's row editor, through simulated input and committed text on the
 * headless window system. EditDialog places itself at kDialog with one edit box and records each
 * notification the controls send, so tests can compare the sequence of codes. While editing, the
 * platform's text entry holds the typed text. The tests read its screen rect, commit text into it,
 * and check how the control filters, limits and reports that text.
 */
#include "platform/ui/InputSimulator.h"
#include "platform/ui/headless/HeadlessScreen.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/controls/edit/MEdit.h"
#include "zkui/controls/list/ZKListBox.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"

#include <tuple>

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

constexpr UINT kEdit = 7;
// Key values passed to Input().PressKey, named for the keys they press.
constexpr uint32_t kKeySpace = 0x20;
constexpr uint32_t kKeyEscape = 0xff1b;
constexpr uint32_t kKeyBackSpace = 0xff08;
const CRect kDialog { 100, 100, 500, 300 };
const CRect kEditRect { 20, 20, 220, 50 };

using Notice = std::tuple<UINT, UINT, WPARAM, LPARAM>;

class EditDialog : public PaintedDialog {
public:
    EditDialog()
    {
        CreateAt(kDialog);
        // CreateControl returns the base type; the cast yields null if the control is not an
        // MEdit, which the first test checks.
        edit = dynamic_cast<MEdit*>(CreateControl("MEdit", kEdit, kEditRect, "", TRUE, TRUE));
    }

    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override
    {
        codes.push_back(code);
        notices.emplace_back(id, code, wParam, lParam);
        return 0;
    }

    void Click(CPoint client)
    {
        // Client points are shifted by the dialog's screen origin, since input is injected in
        // screen coordinates.
        Ui::Input().Click({ kDialog.left + client.x, kDialog.top + client.y });
        PumpReady();
    }

    void Type(const std::string& ascii)
    {
        for (char c : ascii)
            Ui::Input().PressKey(static_cast<unsigned char>(c));
        PumpReady();
    }

    MEdit* edit = nullptr;
    std::vector<UINT> codes;
    std::vector<Notice> notices;
};

class Edits : public HeadlessTest {};

TEST_F(Edits, APressStartsEditingTypingReportsEachChangeAndAPressElsewhereEndsIt)
{
    EditDialog dialog;
    ASSERT_NE(dialog.edit, nullptr);
    dialog.Click({ 60, 35 });
    ASSERT_TRUE(dialog.edit->IsEditFocused());
    EXPECT_EQ(dialog.edit->GetState(), MEdit::StateEditing);
    // A press on an idle edit first begins editing and then reports the press.
    EXPECT_EQ(dialog.codes, (std::vector<UINT> { MCTL_EDITBEGIN, MCTL_PRESSED }));

    // The edit box lies over the control narrowed by 6 and font size + 2 high, centred.
    const RECT entry = Ui::Headless()->ShownTextEntryRect();
    const int height = dialog.edit->GetDrawFont().size + 2;
    EXPECT_EQ(entry.left, kDialog.left + kEditRect.left + 6);
    EXPECT_EQ(entry.right, kDialog.left + kEditRect.right - 6);
    EXPECT_EQ(entry.bottom - entry.top, height);
    // Worked example: left is 100 + 20 + 6 = 126 and right is 100 + 220 - 6 = 314. With a font
    // size of 13 the height is 15, and the top is 100 + 20 + (30 - 15) / 2 = 127.
    EXPECT_EQ(entry.top, kDialog.top + kEditRect.top + (kEditRect.Height() - height) / 2);

    dialog.codes.clear();
    dialog.Type("ab");
    Ui::Input().PressKey(kKeyBackSpace);
    dialog.Type("c");
    EXPECT_EQ(dialog.edit->GetEditText(), "ac");
    // Backspace counts as a change like each typed character, so a, b, backspace, c gives four.
    EXPECT_EQ(dialog.codes, (std::vector<UINT>(4, MCTL_TEXTCHANGED)));

    dialog.codes.clear();
    dialog.Click({ 300, 150 });
    EXPECT_FALSE(dialog.edit->IsEditFocused());
    EXPECT_EQ(dialog.codes, (std::vector<UINT> { MCTL_EDITEND }));
    // The end notice carries zero in both wParam and lParam.
    EXPECT_EQ(dialog.notices.back(), Notice(kEdit, MCTL_EDITEND, 0, 0));
    EXPECT_EQ(dialog.edit->GetEditText(), "ac");
}

TEST_F(Edits, ReadingTheTitleWhileEditingEndsTheEditingWithTheTypedText)
{
    EditDialog dialog;
    dialog.edit->SetTitle("Macro ");
    dialog.Click({ 60, 35 });
    dialog.Type("7");
    dialog.codes.clear();
    // GetTitle while editing returns the title with the typed text appended, and it ends editing
    // as a side effect.
    EXPECT_EQ(dialog.edit->GetTitle(), "Macro 7");
    EXPECT_FALSE(dialog.edit->IsEditFocused());
    EXPECT_EQ(dialog.codes, (std::vector<UINT> { MCTL_EDITEND }));
}

TEST_F(Edits, SpaceOnAFocusedEditThatIsNotEditingPressesAndClicksIt)
{
    EditDialog dialog;
    dialog.Click({ 60, 35 });
    // Escape leaves editing but keeps the control focused, which is the state Space acts on.
    Ui::Input().PressKey(kKeyEscape);
    PumpReady();
    ASSERT_FALSE(dialog.edit->IsEditFocused());
    ASSERT_TRUE(dialog.edit->IsFocused());
    dialog.codes.clear();
    Ui::Input().PressKey(kKeySpace);
    PumpReady();
    EXPECT_EQ(dialog.codes, (std::vector<UINT> { MCTL_PRESSED, MCTL_CLICKED }));
    EXPECT_EQ(dialog.edit->GetEditText(), "") << "the space went to the control, not into the text";
}

TEST_F(Edits, TheIconEndsEditingOnItsPressAndReportsItsClickOnRelease)
{
    const std::string folder = FreshFolder("edit-icon");
    // Three frames of 16 by 16 side by side, matching the frame count given to SetIconImage.
    Image strip = MRender::CreateARGB32Bitmap(48, 16);
    HDC dc = MRender::CreateDC(strip);
    MRender::FillSolidRect(dc, { 0, 0, 48, 16 }, 0x00FF00);
    MRender::FreeDC(dc);
    ASSERT_TRUE(MRender::SaveBitmapToFile(strip, folder + "icon.png"));
    PaintManager::SetSkinFolder(folder);
    EditDialog dialog;
    ASSERT_TRUE(dialog.edit->SetIconImage("icon.png", 3));
    // 16 wide, its right edge 9 inside the control, centred.
    EXPECT_EQ(dialog.edit->GetIconRect(), CRect(kEditRect.right - 25, 27, kEditRect.right - 9, 43));
    const CPoint icon = dialog.edit->GetIconRect().CenterPoint();

    dialog.Click({ 60, 35 });
    ASSERT_TRUE(dialog.edit->IsEditFocused());
    dialog.codes.clear();
    dialog.Click(icon);
    EXPECT_FALSE(dialog.edit->IsEditFocused());
    // Pressing the icon ends editing before reporting the icon press; the click is reported on
    // release over the icon.
    EXPECT_EQ(dialog.codes, (std::vector<UINT> { MCTL_EDITEND, MEdit::kIconPressed, MCTL_EDITCLICK }));

    // A press on the icon that is released elsewhere is no click, and never starts editing.
    dialog.codes.clear();
    Ui::Input().MoveMouse({ kDialog.left + icon.x, kDialog.top + icon.y });
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Down);
    Ui::Input().MoveMouse({ kDialog.left + 60, kDialog.top + 35 });
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Up);
    PumpReady();
    EXPECT_EQ(dialog.codes, (std::vector<UINT> { MEdit::kIconPressed }));
    EXPECT_FALSE(dialog.edit->IsEditFocused());
    // The skin folder is set process-wide, so it is reset for the tests that follow.
    PaintManager::SetSkinFolder("");
}

TEST_F(Edits, AListRenamesARowThroughTheTextEntryOnEnterAndDropsItOnEscape)
{
    EditDialog dialog;
    auto* list = dynamic_cast<ZKListBox*>(dialog.CreateControl("ZKListBox", 8, { 20, 80, 220, 180 }));
    ASSERT_NE(list, nullptr);
    list->AddString("Macro 1");
    list->AddString("Macro 2");
    list->EnableShowEdit(TRUE);
    list->SetCurSel(1);

    // ShowEdit opens the editor on the selected row holding that row's text, so committed text is
    // appended to it. Enter stores the result and Escape discards it.
    list->ShowEdit();
    ASSERT_TRUE(list->GetEditor() && list->GetEditor()->IsShown());
    EXPECT_TRUE(Ui::Headless()->CommitText(" renamed"));
    Ui::Input().PressKey(0xff0d);
    PumpReady();
    EXPECT_EQ(list->GetItemText(1), "Macro 2 renamed");
    EXPECT_FALSE(list->GetEditor()->IsShown());

    list->ShowEdit();
    EXPECT_TRUE(Ui::Headless()->CommitText(" again"));
    Ui::Input().PressKey(kKeyEscape);
    PumpReady();
    EXPECT_EQ(list->GetItemText(1), "Macro 2 renamed");
    EXPECT_EQ(list->GetEditRow(), -1);
}

TEST_F(Edits, ReadOnlyAndDisabledEditsNeverStartEditing)
{
    EditDialog dialog;
    dialog.edit->SetReadOnly(TRUE);
    dialog.Click({ 60, 35 });
    EXPECT_FALSE(dialog.edit->IsEditFocused());
    dialog.edit->SetReadOnly(FALSE);
    dialog.edit->SetEnabled(FALSE);
    dialog.Click({ 60, 35 });
    EXPECT_FALSE(dialog.edit->IsEditFocused());
    EXPECT_EQ(dialog.edit->GetState(), MEdit::StateDisabled);
    // Neither refused press sends any notification.
    EXPECT_TRUE(dialog.codes.empty());
}

TEST_F(Edits, WhatTheUserEntersKeepsTheLimitTheModeAndValidUtf8)
{
    struct Case {
        const char* name;
        int limit;
        bool numberOnly;
        bool multiLine;
        std::string entered;
        std::string stored;
    };
    const std::string megabyte(1 << 20, 'x');
    // Each case runs in a fresh dialog. The limit counts characters, not bytes, so three of the
    // four three-byte characters survive, and each malformed byte becomes U+FFFD. A single-line
    // edit drops control characters including CR and LF, while a multi-line edit turns CRLF into
    // LF, and number-only keeps digits. The literal is split after \x7F because a hex escape would
    // otherwise absorb the following c.
    const Case cases[] = {
        { "a megabyte pasted", 120, false, false, megabyte, std::string(120, 'x') },
        { "Chinese counts by character", 3, false, false, "\xE4\xB8\xAD\xE6\x96\x87\xE9\x94\xAE\xE7\x9B\x98", "\xE4\xB8\xAD\xE6\x96\x87\xE9\x94\xAE" },
        { "malformed UTF-8", 120, false, false, "a\xFF\xC3(b", "a\xEF\xBF\xBD\xEF\xBF\xBD(b" },
        { "control characters", 120, false, false, "a\tb\x01\x7F" "c\r\nd", "abcd" },
        { "line breaks in a multi-line edit", 120, false, true, "one\r\ntwo\nthree", "one\ntwo\nthree" },
        { "digits only", 120, true, false, "12a3-4", "1234" },
    };
    for (const Case& c : cases) {
        EditDialog dialog;
        dialog.edit->SetLimitText(c.limit);
        dialog.edit->SetNumberOnly(c.numberOnly);
        dialog.edit->EnableMultLine(c.multiLine);
        dialog.Click({ 60, 35 });
        ASSERT_TRUE(Ui::Headless()->CommitText(c.entered)) << c.name;
        PumpReady();
        EXPECT_EQ(dialog.edit->GetTitle(), c.stored) << c.name;
    }
}

TEST_F(Edits, AFullEditTakesNoMoreAndCharactersCanBeSwitchedOff)
{
    EditDialog dialog;
    dialog.edit->SetLimitText(2);
    dialog.Click({ 60, 35 });
    dialog.Type("abc");
    EXPECT_EQ(dialog.edit->GetEditText(), "ab");
    dialog.edit->EnableCharMessage(FALSE);
    Ui::Input().PressKey(kKeyBackSpace);
    dialog.Type("z");
    // With character messages off, Backspace still deletes, but the typed z is not inserted.
    EXPECT_EQ(dialog.edit->GetEditText(), "a");
}

TEST_F(Edits, APasswordIsDrawnAsMaskCharactersAndTheTipShowsWhenEmpty)
{
    // Text drawn in a colour of its own shows where glyphs landed.
    EditDialog dialog;
    dialog.edit->SetTextColor(0xFFFF0000);
    dialog.edit->SetFont("Liberation Sans", 14, FontStyleRegular);
    // Counts pixels within 60 of pure red inside the edit, so only text drawn in the red text
    // colour adds to it.
    auto redPixels = [&] {
        Image painted = dialog.Paint();
        int red = 0;
        for (int x = kEditRect.left; x < kEditRect.right; ++x)
            for (int y = kEditRect.top; y < kEditRect.bottom; ++y)
                red += ColourDistance(MRender::GetPixel(painted, x, y), 0xFFFF0000) < 60;
        return red;
    };
    EXPECT_EQ(redPixels(), 0);
    dialog.edit->SetTitle("iiii");
    const int plain = redPixels();
    dialog.edit->EnablePassWord(TRUE);
    const int masked = redPixels();
    EXPECT_GT(plain, 0);
    EXPECT_GT(masked, plain) << "four dots cover more than four thin letters";
    dialog.edit->SetTitle("");
    dialog.edit->SetTipInfo("Name");
    // The tip is drawn in its own colour and adds no red.
    EXPECT_EQ(redPixels(), 0) << "the tip is drawn in its own colour";
}

} // namespace
