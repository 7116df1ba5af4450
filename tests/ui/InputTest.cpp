/*
 * Drives the headless back end through the input simulator and checks the messages windows
 * receive. The cases cover activation and client points on a click, the double-click rules, hover
 * and leave tracking, the bit layout of key messages, Alt+F4, disabled windows, mouse capture and
 * a drag image the pointer passes through. Each test makes windows with the Recorder, pumps until
 * nothing is ready and clears the Recorder's log, so only the simulated input's messages remain;
 * it then reads that log by window and message. Time comes from the fixture's m_clock, which tests
 * advance by hand, so the double-click gap and the hover time are exact.
 */
#include "platform/ui/InputSimulator.h"
#include "platform/ui/VirtualKeys.h"
#include "tests/ui/RecorderWindow.h"

using namespace UiTest;

namespace {

class Input : public HeadlessTest {};

// Unpacks the signed x and y of a mouse lParam. The sign matters when a captured window gets
// points left of its client area.
POINT At(LPARAM lParam) { return { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) }; }

// Returns the recorded left, right and middle button messages for hwnd, in order; in Win32
// numbering these run without a gap from WM_LBUTTONDOWN to WM_MBUTTONDBLCLK.
std::vector<UINT> MouseButtonMessages(HWND hwnd)
{
    std::vector<UINT> buttons;
    for (UINT message : Recorder::Instance().Messages(hwnd))
        if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK)
            buttons.push_back(message);
    return buttons;
}

} // namespace

TEST_F(Input, ClickActivatesThenDeliversClientPointsAndButtonState)
{
    Recorder& recorder = Recorder::Instance();
    const HWND back = recorder.Create({ 0, 0, 50, 50 });
    const HWND hwnd = recorder.Create({ 100, 100, 300, 200 }, WS_POPUP | WS_VISIBLE);
    // Another window is made active first, so the click has to activate hwnd and report
    // WA_CLICKACTIVE.
    SetActiveWindow(back);
    PumpReady();
    recorder.Clear();

    Platform::Ui::Input().Click({ 150, 130 });
    PumpReady();
    const auto activations = recorder.Of(hwnd, WM_ACTIVATE);
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0].wParam, WA_CLICKACTIVE);
    const auto downs = recorder.Of(hwnd, WM_LBUTTONDOWN);
    const auto ups = recorder.Of(hwnd, WM_LBUTTONUP);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(downs[0].wParam, MK_LBUTTON);
    // Screen 150,130 minus the popup's origin at 100,100 gives client 50,30.
    EXPECT_EQ(At(downs[0].lParam).x, 50);
    EXPECT_EQ(At(downs[0].lParam).y, 30);
    // This is the button state after the release, when no button is down, so it is 0.
    EXPECT_EQ(ups[0].wParam, 0u);
    EXPECT_EQ(GetActiveWindow(), hwnd);
}

TEST_F(Input, DoubleClicksNeedTheClassStyleAndAQuickCloseSecondPress)
{
    // Three clicks: the second after gapMs and moved pixels, the third 100 ms after
    // the second at the same place.
    constexpr UINT D = WM_LBUTTONDOWN, U = WM_LBUTTONUP, DD = WM_LBUTTONDBLCLK;
    struct Case {
        const char* what;
        const char* className;
        uint64_t gapMs;
        int moved;
        std::vector<UINT> expected;
    };
    // The cases show the limits: a move of 2 pixels still pairs and a move of 3 does not, and a
    // gap of 300 ms pairs while 501 ms does not. After a double-click, the next press starts a new
    // pair.
    const Case cases[] = {
        { "quick second press; the third starts over", "Recorder", 300, 0, { D, U, DD, U, D, U } },
        { "small wobble", "Recorder", 300, 2, { D, U, DD, U, D, U } },
        { "moved too far; the third pairs with the second", "Recorder", 300, 3, { D, U, D, U, DD, U } },
        { "too slow", "Recorder", 501, 0, { D, U, D, U, DD, U } },
        { "class without CS_DBLCLKS", "PlainRecorder", 100, 0, { D, U, D, U, D, U } },
    };
    for (const Case& c : cases) {
        Recorder& recorder = Recorder::Instance();
        const HWND hwnd = recorder.Create({ 0, 0, 100, 100 }, WS_POPUP | WS_VISIBLE, nullptr, 0, c.className);
        PumpReady();
        recorder.Clear();
        Platform::Ui::Input().Click({ 10, 10 });
        // Advance takes microseconds, hence milliseconds × 1000.
        m_clock.Advance(c.gapMs * 1000);
        Platform::Ui::Input().Click({ 10 + c.moved, 10 });
        m_clock.Advance(100'000);
        Platform::Ui::Input().Click({ 10 + c.moved, 10 });
        PumpReady();
        EXPECT_EQ(MouseButtonMessages(hwnd), c.expected) << c.what;
        DestroyWindow(hwnd);
        // A full second between cases keeps one case's last click from pairing with the next
        // case's first.
        m_clock.Advance(1'000'000);
    }
}

TEST_F(Input, HoverAfterTheHoverTimeAndLeaveOnceWhenThePointerGoes)
{
    Recorder& recorder = Recorder::Instance();
    const HWND hwnd = recorder.Create({ 0, 0, 100, 100 });
    PumpReady();
    Platform::Ui::Input().MoveMouse({ 40, 40 });
    TRACKMOUSEEVENT track { TME_HOVER | TME_LEAVE, hwnd, HOVER_DEFAULT };
    ASSERT_TRUE(TrackMouseEvent(&track));
    const uint64_t start = m_clock.NowMs();
    m_clock.Advance(200'000);
    Platform::Ui::Input().MoveMouse({ 42, 41 }); // within the hover rectangle: keeps counting
    MSG msg;
    do
        GetMessage(&msg, nullptr, 0, 0);
    while (msg.message != WM_MOUSEHOVER);
    // Hover comes 400 ms after tracking began even though the pointer moved at 200 ms. A move
    // inside the hover rectangle does not restart the count, and waiting in GetMessage lets the
    // clock run on to the deadline.
    EXPECT_EQ(m_clock.NowMs() - start, 400u);
    // The hover point is where the pointer was when tracking began, not the later 42,41.
    EXPECT_EQ(At(msg.lParam).x, 40);
    EXPECT_EQ(At(msg.lParam).y, 40);

    Platform::Ui::Input().MoveMouse({ 500, 500 });
    Platform::Ui::Input().MoveMouse({ 40, 40 });
    Platform::Ui::Input().MoveMouse({ 600, 600 });
    recorder.Clear();
    PumpReady();
    EXPECT_EQ(recorder.Of(hwnd, WM_MOUSELEAVE).size(), 1u) << "tracking ends with the first leave";
    EXPECT_TRUE(recorder.Of(hwnd, WM_MOUSEHOVER).empty());

    recorder.Clear();
    TRACKMOUSEEVENT outside { TME_LEAVE, hwnd, HOVER_DEFAULT };
    TrackMouseEvent(&outside);
    PumpReady();
    EXPECT_EQ(recorder.Of(hwnd, WM_MOUSELEAVE).size(), 1u) << "asked for while outside: at once";
}

TEST_F(Input, KeyMessagesCarryVirtualKeysScanCodesAndCharacters)
{
    Recorder& recorder = Recorder::Instance();
    const HWND hwnd = recorder.Create({ 0, 0, 100, 100 });
    PumpReady();
    recorder.Clear();
    InputSimulator& input = Platform::Ui::Input();
    // The arguments are keysym, hardware keycode and direction; a second Down with no Up in
    // between counts as an auto-repeat.
    input.Key('a', 38, KeyDirection::Down);
    input.Key('a', 38, KeyDirection::Down); // auto-repeat
    input.Key('a', 38, KeyDirection::Up);
    input.PressKey(0xff8d, 104); // keypad Enter
    PumpReady();

    const auto downs = recorder.Of(hwnd, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 3u);
    // A letter's virtual key is its upper-case code, while WM_CHAR below carries the lower-case
    // 'a' that was typed.
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>('A'));
    // This is the Win32 keystroke layout: repeat count 1 in the low 16 bits and scan code 0x1E in
    // bits 16 to 23. Bit 24 marks an extended key, bit 30 the key's previous state and bit 31 a
    // release.
    EXPECT_EQ(static_cast<uint32_t>(downs[0].lParam), 0x001E0001u);
    EXPECT_EQ(static_cast<uint32_t>(downs[1].lParam), 0x401E0001u) << "repeat: previous state down";
    EXPECT_EQ(downs[2].wParam, VK_RETURN);
    EXPECT_EQ(static_cast<uint32_t>(downs[2].lParam), 0x011C0001u) << "keypad Enter is extended";
    const auto ups = recorder.Of(hwnd, WM_KEYUP);
    ASSERT_EQ(ups.size(), 2u);
    // A release sets both bit 30, previously down, and bit 31, going up.
    EXPECT_EQ(static_cast<uint32_t>(ups[0].lParam), 0xC01E0001u);
    const auto chars = recorder.Of(hwnd, WM_CHAR);
    // There are two for the 'a' presses, the repeat included, and one for Enter, which types
    // carriage return 13.
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('a'));
    EXPECT_EQ(chars[2].wParam, 13u);

    recorder.Clear();
    input.Key(0xffe3, 37, KeyDirection::Down); // Ctrl+C gives the control character
    input.PressKey('c', 54);
    input.Key(0xffe3, 37, KeyDirection::Up);
    PumpReady();
    const auto control = recorder.Of(hwnd, WM_CHAR);
    ASSERT_EQ(control.size(), 1u);
    // With Control held, a letter gives its place in the alphabet, so 'c' gives 3. The Ctrl key
    // types nothing itself, hence only one WM_CHAR.
    EXPECT_EQ(control[0].wParam, 3u);
    // Zero after the Up shows that the release cleared the key state.
    EXPECT_TRUE(GetAsyncKeyState(VK_CONTROL) == 0);
}

TEST_F(Input, AltF4IsASystemKeyThatClosesTheWindow)
{
    Recorder& recorder = Recorder::Instance();
    const HWND hwnd = recorder.Create({ 0, 0, 100, 100 });
    PumpReady();
    recorder.Clear();
    InputSimulator& input = Platform::Ui::Input();
    input.Key(0xffe9, 64, KeyDirection::Down);
    // The high bit set means down now; the left Alt is reported under both the generic and the
    // left-hand code.
    EXPECT_TRUE(GetAsyncKeyState(VK_MENU) & 0x8000);
    EXPECT_TRUE(GetAsyncKeyState(VK_LMENU) & 0x8000);
    input.PressKey(0xffc1, 70); // F4
    input.Key(0xffe9, 64, KeyDirection::Up);
    PumpReady();
    const auto system = recorder.Of(hwnd, WM_SYSKEYDOWN);
    // With Alt held, both key downs become system keys: the Alt press itself and F4.
    ASSERT_EQ(system.size(), 2u);
    EXPECT_EQ(system[0].wParam, VK_MENU);
    EXPECT_EQ(system[1].wParam, VK_F4);
    EXPECT_TRUE(static_cast<uint32_t>(system[1].lParam) & (1u << 29)) << "Alt context bit";
    // Alt+F4 leads to exactly one WM_CLOSE, and the window is destroyed by the time the queue is
    // empty.
    EXPECT_EQ(recorder.Of(hwnd, WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(Input, DisabledWindowsGetNoInputAndCaptureRedirectsIt)
{
    Recorder& recorder = Recorder::Instance();
    const HWND left = recorder.Create({ 0, 0, 100, 100 });
    const HWND right = recorder.Create({ 200, 0, 300, 100 });
    PumpReady();
    // The window is disabled after the pump; both the click at 10,10 inside it and the key press
    // must then send it nothing.
    EnableWindow(left, FALSE);
    recorder.Clear();
    Platform::Ui::Input().Click({ 10, 10 });
    Platform::Ui::Input().PressKey('x');
    PumpReady();
    EXPECT_TRUE(MouseButtonMessages(left).empty());
    EXPECT_TRUE(recorder.Of(left, WM_KEYDOWN).empty());

    // With capture, mouse messages go to right even while the pointer is over left.
    SetCapture(right);
    recorder.Clear();
    Platform::Ui::Input().MoveMouse({ 50, 20 });
    Platform::Ui::Input().Wheel(-240);
    PumpReady();
    const auto moves = recorder.Of(right, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    // Screen x 50 minus right's left edge at 200 gives client x -150.
    EXPECT_EQ(At(moves[0].lParam).x, -150) << "left of the captured window: negative";
    const auto wheels = recorder.Of(right, WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 1u);
    // The delta arrives unchanged: -240 is two WHEEL_DELTA steps of 120.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -240);
    EXPECT_EQ(At(wheels[0].lParam).x, 50) << "wheel points are screen points";
    ReleaseCapture();
    // Releasing capture notifies the window that held it.
    EXPECT_EQ(recorder.Of(right, WM_CAPTURECHANGED).size(), 1u);
}

TEST_F(Input, ADragImageWindowLetsThePointerThroughToTheWindowBelow)
{
    Recorder& recorder = Recorder::Instance();
    const HWND target = recorder.Create({ 100, 100, 300, 300 });
    // What a drag and drop shows under the pointer: layered, transparent to the
    // pointer, never active, above everything.
    const HWND image = recorder.Create({ 140, 140, 200, 200 }, WS_POPUP | WS_VISIBLE, nullptr,
        WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    // Being topmost puts the image first among top-level windows. Yet WindowFromPoint passes over
    // it because it is layered and transparent to the pointer, and WS_EX_NOACTIVATE left the
    // target active when the image appeared.
    EXPECT_EQ(GetTopLevelWindows().front(), image);
    EXPECT_EQ(WindowFromPoint({ 150, 150 }), target);
    EXPECT_EQ(GetActiveWindow(), target);
    recorder.Clear();
    Platform::Ui::Input().Click({ 150, 150 });
    PumpReady();
    EXPECT_EQ(recorder.Of(target, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_TRUE(recorder.Of(image, WM_LBUTTONDOWN).empty());

    // Following the pointer keeps it where it is in the z-order and the activation.
    ASSERT_TRUE(SetWindowPos(image, nullptr, 160, 170, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    // SWP_NOZORDER and SWP_NOACTIVATE made the move change only the window's position.
    EXPECT_EQ(GetTopLevelWindows().front(), image);
    EXPECT_EQ(GetActiveWindow(), target);
}
