/*
 * Drives the paint manager's mouse and keyboard handling on the headless window system through a
 * PaintedDialog whose TestControls log the events they receive. Simulated pointer and key input
 * goes through Ui::Input, and each action is followed by PumpReady before its effect is checked;
 * wheel and Tab messages are delivered directly instead. Dialogs are created at screen (100,100),
 * so each screen point here is its client point plus 100 on both axes.
 */
#include "platform/ui/InputSimulator.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowSystem.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/core/ControlNotify.h"

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

class Input : public HeadlessTest {};

constexpr uint32_t kControlKeysym = 0xffe3;
constexpr uint32_t kShiftKeysym = 0xffe1;

// The wheel delta goes in the high word of wParam and the screen point in lParam.
LRESULT SendWheel(HWND hwnd, int delta, POINT screen)
{
    return Ui::SendMessage(hwnd, Ui::WM_MOUSEWHEEL, Ui::MAKEWPARAM(0, delta), Ui::MAKELPARAM(screen.x, screen.y));
}

// Calls PreTranslateMessage directly, as the message loop would, and returns whether the dialog
// took the key (1) or not (0).
int SendTab(HWND hwnd, MDialog& dialog)
{
    Ui::MSG msg { hwnd, Ui::WM_KEYDOWN, Ui::VK_TAB, 0, 0, {} };
    return dialog.PreTranslateMessage(&msg);
}

} // namespace

TEST_F(Input, WheelDeltasBecomeWholeNotches)
{
    struct Case {
        int delta;
        std::vector<std::string> events;
    };
    // Each whole 120 of delta becomes one event in its direction; 60 and -119, each less than a
    // notch, give none.
    const Case cases[] = {
        { -240, { "scroll-down", "scroll-down" } },
        { 60, {} },
        { 120, { "scroll-up" } },
        { -119, {} },
    };
    PaintedDialog dialog;
    const HWND hwnd = dialog.CreateAt({ 100, 100, 400, 300 });
    TestControl* control = dialog.Add(1, { 0, 0, 300, 200 });
    for (const Case& c : cases) {
        control->events.clear();
        SendWheel(hwnd, c.delta, { 150, 150 });
        EXPECT_EQ(control->events, c.events) << "delta " << c.delta;
    }
}

// The press at screen (300,250), client (200,150), is on bare background; the 30 by 20 move shifts
// the window from (100,100) to (130,120), and the control in the corner must not be left with a
// press.
TEST_F(Input, APressOnTheBackgroundMovesTheWindow)
{
    PaintedDialog dialog;
    const HWND hwnd = dialog.CreateAt({ 100, 100, 400, 300 });
    TestControl* control = dialog.Add(1, { 0, 0, 50, 50 });
    PumpReady();
    Ui::Input().MoveMouse({ 300, 250 });
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Down);
    PumpReady();
    Ui::Input().MoveMouse({ 330, 270 });
    PumpReady();
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Up);
    PumpReady();
    RECT rect;
    Ui::GetWindowRect(hwnd, &rect);
    EXPECT_EQ(CRect(rect), CRect(130, 120, 430, 320));
    EXPECT_TRUE(control->events.empty() || control->events.back() != "down");

    // With dragging off, a press on the background at client (270,180) of the moved window leaves
    // it where it is.
    dialog.GetPaintManager().EnableWndDrag(FALSE);
    Ui::Input().MoveMouse({ 400, 300 });
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Down);
    PumpReady();
    Ui::Input().MoveMouse({ 420, 310 });
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Up);
    PumpReady();
    Ui::GetWindowRect(hwnd, &rect);
    EXPECT_EQ(CRect(rect), CRect(130, 120, 430, 320)) << "dragging switched off";
}

TEST_F(Input, AClickGoesToTheControlUnderThePointerWhichTakesTheFocus)
{
    PaintedDialog dialog;
    dialog.CreateAt({ 100, 100, 400, 300 });
    TestControl* left = dialog.Add(1, { 0, 0, 100, 100 });
    TestControl* right = dialog.Add(2, { 100, 0, 200, 100 });
    PumpReady();
    // Client (50,50): inside the left control only.
    Ui::Input().Click({ 150, 150 });
    PumpReady();
    EXPECT_EQ(left->events, (std::vector<std::string> { "move", "down", "up" }));
    EXPECT_EQ(dialog.GetPaintManager().GetFocusControl(), left);
    EXPECT_TRUE(left->IsFocused());

    // Client (150,50): over the right control.
    Ui::Input().MoveMouse({ 250, 150 });
    PumpReady();
    EXPECT_EQ(dialog.GetPaintManager().GetHoverControl(), right);
    // Outside the window altogether.
    Ui::Input().MoveMouse({ 600, 600 });
    PumpReady();
    EXPECT_EQ(dialog.GetPaintManager().GetHoverControl(), nullptr) << "leaving the window drops the hover control";
    EXPECT_EQ(right->events.back(), "move-away");
}

// A window's background picture lies under every control: once the pointer has been
// over its bare part, a control above it still becomes hot when the pointer reaches it.
TEST_F(Input, TheControlAboveTheBackgroundTakesTheHoverFromIt)
{
    PaintedDialog dialog;
    dialog.CreateAt({ 100, 100, 400, 300 });
    // The background covers the whole client; the button lies on it at (100,50)-(200,100) and is
    // added later. Client (20,20) is background only, and (150,70) is over both.
    TestControl* background = dialog.Add(1, { 0, 0, 300, 200 });
    TestControl* button = dialog.Add(2, { 100, 50, 200, 100 });
    PumpReady();
    Ui::Input().MoveMouse({ 120, 120 });
    PumpReady();
    EXPECT_EQ(dialog.GetPaintManager().GetHoverControl(), background);
    Ui::Input().MoveMouse({ 250, 170 });
    PumpReady();
    EXPECT_EQ(dialog.GetPaintManager().GetHoverControl(), button);
    EXPECT_EQ(button->events.back(), "move");
    Ui::Input().MoveMouse({ 120, 120 });
    PumpReady();
    EXPECT_EQ(dialog.GetPaintManager().GetHoverControl(), background) << "and gives it back off the control";
}

TEST_F(Input, AControlRemovedByItsOwnClickLeavesNothingBehind)
{
    // Removes whichever control sent a notification, from inside that control's own handler.
    struct Remover : PaintedDialog {
        LRESULT OnMessage(UINT id, UINT, WPARAM, LPARAM) override
        {
            GetPaintManager().RemoveControl(GetControl(id));
            return 0;
        }
    } dialog;
    dialog.CreateAt({ 100, 100, 400, 300 });
    struct SelfReporting : TestControl {
        using TestControl::TestControl;
        // Sends the click notification during its own button-up, so its removal happens while it
        // is still handling the click.
        int OnControlLButtonUp(UINT, CPoint) override { return static_cast<int>(SendMessageW(MCTL_CLICKED)); }
    };
    auto* control = new SelfReporting(&dialog, 1, { 0, 0, 100, 100 });
    dialog.GetPaintManager().AddControl(control);
    PumpReady();
    Ui::Input().Click({ 150, 150 });
    PumpReady();
    EXPECT_TRUE(dialog.GetPaintManager().GetControls().empty());
    EXPECT_EQ(dialog.GetPaintManager().GetHoverControl(), nullptr);
    EXPECT_EQ(dialog.GetPaintManager().GetFocusControl(), nullptr);
    // A later move must find no hover or focus still pointing at the removed control.
    Ui::Input().MoveMouse({ 160, 160 });
    PumpReady();
}

TEST_F(Input, TabSkipsInvisibleAndDisabledControlsAndCtrlTabDoesNothing)
{
    PaintedDialog dialog;
    const HWND hwnd = dialog.CreateAt({ 100, 100, 400, 300 });
    TestControl* first = dialog.Add(1, { 0, 0, 10, 10 });
    TestControl* hidden = dialog.Add(2, { 20, 0, 30, 10 });
    TestControl* disabled = dialog.Add(3, { 40, 0, 50, 10 });
    TestControl* last = dialog.Add(4, { 60, 0, 70, 10 });
    // All four are tab stops; only the hidden and disabled ones should be passed over.
    for (TestControl* control : { first, hidden, disabled, last })
        control->SetTabStop(1);
    hidden->SetVisible(FALSE);
    disabled->SetEnabled(FALSE);
    PaintManager& manager = dialog.GetPaintManager();
    manager.SetFocusControl(first);

    EXPECT_EQ(SendTab(hwnd, dialog), 1);
    EXPECT_EQ(manager.GetFocusControl(), last);
    EXPECT_EQ(SendTab(hwnd, dialog), 1);
    EXPECT_EQ(manager.GetFocusControl(), first) << "wraps at the end of the list";

    // The Shift press is pumped before the Tab so the dialog sees it held, and released afterwards
    // so later keys carry no modifier.
    Ui::Input().Key(kShiftKeysym, 0, Ui::KeyDirection::Down);
    PumpReady();
    EXPECT_EQ(SendTab(hwnd, dialog), 1);
    EXPECT_EQ(manager.GetFocusControl(), last) << "Shift+Tab goes backwards";
    Ui::Input().Key(kShiftKeysym, 0, Ui::KeyDirection::Up);

    Ui::Input().Key(kControlKeysym, 0, Ui::KeyDirection::Down);
    PumpReady();
    // With Control held the Tab is left unhandled, and the focus stays where it was.
    EXPECT_EQ(SendTab(hwnd, dialog), 0);
    EXPECT_EQ(manager.GetFocusControl(), last);
    Ui::Input().Key(kControlKeysym, 0, Ui::KeyDirection::Up);
    PumpReady();
}

TEST_F(Input, KeysGoToTheHoverControlFirstWithTheModifierCode)
{
    PaintedDialog dialog;
    const HWND hwnd = dialog.CreateAt({ 100, 100, 400, 300 });
    TestControl* first = dialog.Add(1, { 0, 0, 100, 100 });
    TestControl* hovered = dialog.Add(2, { 100, 0, 200, 100 });
    // takesKeys makes the hovered control accept keys, so the key should stop there rather than
    // reach the first control.
    hovered->takesKeys = true;
    PumpReady();
    Ui::Input().MoveMouse({ 250, 150 });
    Ui::Input().Key(kControlKeysym, 0, Ui::KeyDirection::Down);
    Ui::Input().Key(kShiftKeysym, 0, Ui::KeyDirection::Down);
    PumpReady();
    // 'A' arrives as code 65 together with both held modifiers combined.
    Ui::SendMessage(hwnd, Ui::WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(hovered->events.back(), "key 65");
    EXPECT_EQ(hovered->keyModifiers.back(), Ui::VK_SHIFT | Ui::VK_CONTROL);
    EXPECT_TRUE(first->keyModifiers.empty()) << "the hover control took the key";
    Ui::Input().Key(kShiftKeysym, 0, Ui::KeyDirection::Up);
    Ui::Input().Key(kControlKeysym, 0, Ui::KeyDirection::Up);
    PumpReady();
}
