/*
 * Tests the text controls, a spin button, a rich edit, a single-line edit and an editable combo,
 * through simulated input on the headless screen, after a unit test of SpinValue's range, stepping
 * and parsing. ControlDialog creates each control by class name under the id kId, turns client
 * points into screen clicks, types keys, and commits text through the headless text entry. It
 * pumps the message loop after every input, and records each notice the controls send so the tests
 * can compare their order and arguments.
 */
#include "platform/ui/InputSimulator.h"
#include "platform/ui/headless/HeadlessScreen.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/controls/combo/ComboDropDown.h"
#include "zkui/controls/combo/MComboBoxEdit.h"
#include "zkui/controls/edit/CSpinButton.h"
#include "zkui/controls/edit/MEditEx.h"
#include "zkui/controls/edit/MRichEdit.h"
#include "zkui/controls/edit/MSpinButton.h"
#include "zkui/controls/edit/SpinValue.h"
#include "zkui/core/ControlNotify.h"

#include <optional>
#include <tuple>

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

constexpr UINT kId = 4;
constexpr uint32_t kKeyUp = 0xff52;
constexpr uint32_t kKeyDown = 0xff54;
constexpr uint32_t kKeyReturn = 0xff0d;
// The dialog's screen rect; Click adds its top-left corner to client points.
const CRect kDialog { 100, 100, 500, 400 };

using Notice = std::tuple<UINT, UINT, WPARAM, LPARAM>;

class ControlDialog : public PaintedDialog {
public:
    ControlDialog() { CreateAt(kDialog); }

    // The cast yields null when the class name builds a control of a different type, which the
    // tests check before use.
    template <typename Control> Control* Make(const char* className, CRect rect, const std::string& title = {})
    {
        return dynamic_cast<Control*>(CreateControl(className, kId, rect, title));
    }

    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override
    {
        // Every notice is kept in arrival order; returning 0 is the only answer a control gets.
        notices.emplace_back(id, code, wParam, lParam);
        return 0;
    }

    void Click(CPoint client)
    {
        Ui::Input().Click({ kDialog.left + client.x, kDialog.top + client.y });
        PumpReady();
    }

    void Key(uint32_t keysym)
    {
        Ui::Input().PressKey(keysym);
        PumpReady();
    }

    void Commit(const std::string& text)
    {
        Ui::Headless()->CommitText(text);
        PumpReady();
    }

    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const Notice& notice : notices)
            codes.push_back(std::get<1>(notice));
        return codes;
    }

    std::vector<Notice> notices;
};

class TextControls : public HeadlessTest {};

TEST(SpinValues, TheValueStaysInItsRangeAndReportsOnlyChanges)
{
    SpinValue value;
    // With the bounds given in reverse order the range is still 0 to 10, and the call returns
    // false because the current value 0 already lies inside it.
    EXPECT_FALSE(value.SetRange(10, 0)) << "reversed, and 0 is inside";
    EXPECT_EQ(value.Max(), 10);
    struct Step {
        int delta;
        bool changed;
        int after;
    };
    // From 0: +3 gives 3, +20 stops at 10, +1 changes nothing and reports false, -11 stops at 0,
    // and a further -1 reports false.
    const Step steps[] = { { 3, true, 3 }, { 20, true, 10 }, { 1, false, 10 }, { -11, true, 0 }, { -1, false, 0 } };
    for (const Step& step : steps) {
        EXPECT_EQ(value.Step(step.delta), step.changed) << step.delta;
        EXPECT_EQ(value.Value(), step.after) << step.delta;
    }
    // The value 0 lies below the new range 5 to 8, so it moves up to 5 and the call reports a
    // change.
    EXPECT_TRUE(value.SetRange(5, 8)) << "the value moves into a new range";
    EXPECT_EQ(value.Value(), 5);

    // Text that is empty, a lone sign or followed by other characters does not parse, and a number
    // past the int range is held to 2147483647.
    const std::pair<std::string, std::optional<int>> texts[] = { { "42", 42 }, { "-7", -7 }, { "", std::nullopt },
        { "-", std::nullopt }, { "4x", std::nullopt }, { "99999999999", 2147483647 } };
    for (const auto& [text, parsed] : texts)
        EXPECT_EQ(SpinValue::Parse(text), parsed) << text;
}

TEST_F(TextControls, ASpinStepsByButtonsWheelAndKeysAndTakesTypedNumbersInRange)
{
    // Both class names are expected to give a control that works as a CSpinButton and reports its
    // own class name.
    for (const char* className : { "CSpinButton", "MSpinButton" }) {
        ControlDialog dialog;
        auto* spin = dialog.Make<CSpinButton>(className, { 20, 20, 120, 50 });
        ASSERT_NE(spin, nullptr) << className;
        EXPECT_STREQ(spin->GetClassNameW(), className);
        spin->SetRange(10, 15);
        EXPECT_EQ(spin->GetTitle(), "10");

        const CRect up = spin->UpRect(), down = spin->DownRect();
        dialog.Click(up.CenterPoint());
        dialog.Click(up.CenterPoint());
        dialog.Click(down.CenterPoint());
        EXPECT_EQ(spin->GetValue(), 11);
        dialog.Click(down.CenterPoint());
        dialog.Click(down.CenterPoint());
        EXPECT_EQ(spin->GetValue(), 10) << "the bottom of the range holds";
        Ui::Input().MoveMouse({ kDialog.left + 40, kDialog.top + 35 });
        Ui::Input().Wheel(Ui::WHEEL_DELTA);
        PumpReady();
        dialog.Key(kKeyUp);
        EXPECT_EQ(spin->GetValue(), 12);

        // Up, up and down give 11, 12 and 11; two downs give 10 and then nothing, because the
        // value is already at the bottom; the wheel gives 11 and the up key gives 12. Six notices
        // in all, none for the click that changed nothing.
        const std::vector<Notice> expected = { { kId, MCTL_VALUECHANGED, 11, 0 }, { kId, MCTL_VALUECHANGED, 12, 0 },
            { kId, MCTL_VALUECHANGED, 11, 0 }, { kId, MCTL_VALUECHANGED, 10, 0 }, { kId, MCTL_VALUECHANGED, 11, 0 },
            { kId, MCTL_VALUECHANGED, 12, 0 } };
        std::vector<Notice> values;
        for (const Notice& notice : dialog.notices)
            if (std::get<1>(notice) == MCTL_VALUECHANGED)
                values.push_back(notice);
        EXPECT_EQ(values, expected) << className;

        // Typing: "1" is on its way to "14" and waits; "99" is put back in range.
        dialog.Click({ 40, 35 });
        ASSERT_TRUE(spin->IsEditing());
        dialog.Key(0xff08);
        dialog.Key(0xff08);
        // Alone, 1 is below the range, so the value stays at 12 while more digits may follow;
        // adding 4 makes 14, which is in range.
        dialog.Commit("1");
        EXPECT_EQ(spin->GetValue(), 12);
        dialog.Commit("4");
        EXPECT_EQ(spin->GetValue(), 14);
        // The last digit takes the typed number past 15, and after the return key the value and
        // the title rest at the top of the range.
        dialog.Commit("9");
        dialog.Key(kKeyReturn);
        EXPECT_EQ(spin->GetValue(), 15);
        EXPECT_EQ(spin->GetTitle(), "15");
    }
}

TEST_F(TextControls, ARichEditEditsInPlaceAndReportsPressAndClick)
{
    ControlDialog dialog;
    auto* rich = dialog.Make<MRichEdit>("MRichEdit", { 20, 20, 220, 120 }, "Line one");
    ASSERT_NE(rich, nullptr);
    // The limit holds the whole text to 20 characters.
    rich->SetLimitText(20);
    dialog.Click({ 60, 60 });
    // One click sends a press notice and then a click notice, and leaves the control editing.
    EXPECT_EQ(dialog.Codes(), (std::vector<UINT> { MCTL_PRESSED, MCTL_CLICKED }));
    ASSERT_TRUE(rich->IsEditing());
    const RECT entry = Ui::Headless()->ShownTextEntryRect();
    // The text entry covers the control's 100-pixel height, less the padding on both sides.
    EXPECT_EQ(entry.bottom - entry.top, 100 - 2 * MRichEdit::kPadding) << "several lines";
    // The committed "\r\n" becomes a single "\n", and the text stops at 20 characters: "Line one"
    // is 8 and "\nLine two is" is 12.
    dialog.Commit("\r\nLine two is long enough to pass the limit");
    EXPECT_EQ(rich->GetText(), "Line one\nLine two is");
    EXPECT_FALSE(rich->IsEditing());

    auto* single = dialog.Make<MEditEx>("MEditEx", { 20, 140, 220, 170 });
    dialog.Click({ 60, 155 });
    dialog.Commit("a\nb");
    // The line break is dropped rather than ending the text, so both letters are kept.
    EXPECT_EQ(single->GetText(), "ab") << "a single-line edit keeps no line break";
}

TEST_F(TextControls, AnEditableComboEditsItsTextAndStillPicksFromItsList)
{
    ControlDialog dialog;
    auto* combo = dialog.Make<MComboBoxEdit>("MComboBoxEdit", { 20, 20, 220, 50 });
    ASSERT_NE(combo, nullptr);
    combo->AddItem("Static");
    combo->AddItem("Wave");
    combo->SetCurSel(0);

    // A click on the text part, away from the right end, starts editing and leaves the list
    // closed.
    dialog.Click({ 60, 35 });
    ASSERT_TRUE(combo->IsEditing());
    EXPECT_FALSE(combo->IsDropped());
    dialog.Commit(" 2");
    dialog.Key(kKeyReturn);
    EXPECT_EQ(combo->GetTitle(), "Static 2");
    // "Static 2" matches no item, so nothing stays selected.
    EXPECT_EQ(combo->GetCurSel(), -1) << "typed text that is no item's";
    EXPECT_EQ(dialog.Codes(), (std::vector<UINT> { MCTL_EDITBEGIN, MCTL_EDITEND }));

    dialog.notices.clear();
    // A click near the control's right edge at 220 opens the list instead.
    dialog.Click({ 210, 35 });
    ASSERT_TRUE(combo->IsDropped());
    RECT list {};
    Ui::GetWindowRect(combo->GetDropDown()->GetSafeHwnd(), &list);
    // The point lands on the second item of the list, the one the index 1 in the click notice and
    // the title Wave name.
    Ui::Input().Click({ list.left + 30, list.top + 6 + 30 + 15 });
    PumpReady();
    EXPECT_EQ(combo->GetTitle(), "Wave");
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { kId, MCTL_CLICKED, 1, 0 } }));
}

} // namespace
