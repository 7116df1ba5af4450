// The on-screen keyboard of every model on a real (virtual) X server, filled from the
// shipped layout file with the skin set's pictures: a rainbow in colour display per
// model, then the selector driven by the pointer (a tip, a frame, a click). Screenshots
// land in the test artifacts folder.
#include "platform/ui/InputSimulator.h"
#include "platform/ui/WindowSystem.h"
#include "tests/zkui/SteppedDialog.h"
#include "tests/zkui/XServerTest.h"
#include "vantordriver/keyboardview/KeyboardControlSink.h"
#include "vantordriver/layout/KeyboardLayout.h"
#include "vantordriver/store/ConfigDB.h"
#include "zkui/controls/keyboard/CKeyboardTips.h"
#include "zkui/controls/keyboard/VantorKeyboardCtrl.h"
#include "zkui/core/ControlNotify.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

constexpr UINT kKeyboardId = 300;
// This is where the dialog window is placed on the screen.
const CPoint kOrigin { 40, 40 };
// The main window's width; high enough for the keyboard's place in it.
constexpr int kWidth = 1060;
constexpr int kHeight = 420;
// These are the extra pixels around the keyboard in each screenshot.
constexpr int kMargin = 16;

struct Model {
    const char* name;
    int deviceType;
};

// Each model's device type is handed to the layout loader.
const Model kModels[] = { { "qt70", 301 }, { "qt60", 102 }, { "qt60e", 103 }, { "qt80", 201 } };
// Of each model's steps, the first loads and paints, the last takes the screenshot, and the two in
// between only return.
constexpr int kStepsPerModel = 4;

// A full turn of hue from the left edge to the right, as 0x00BBGGRR.
COLORREF RainbowAt(double position)
{
    // The hue runs from 0 to 6 over one turn, and fall rises from 0 to 1 and back every two units.
    // Position 0.25 gives hue 1.5 and fall 0.5, so case 1 sets red 0.5 and green 1, which is
    // 0x00FF80 once 127.5 rounds to 128.
    const double hue = std::fmod(position, 1.0) * 6.0;
    const double fall = 1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0: r = 1, g = fall; break;
    case 1: r = fall, g = 1; break;
    case 2: g = 1, b = fall; break;
    case 3: g = fall, b = 1; break;
    case 4: r = fall, b = 1; break;
    default: r = 1, b = fall; break;
    }
    const auto channel = [](double v) { return static_cast<COLORREF>(std::lround(v * 255)); };
    // Red goes into the low byte and blue into bits 16 to 23.
    return channel(r) | channel(g) << 8 | channel(b) << 16;
}

// A dialog driven one step at a time: it loads each model's layout into the keyboard control,
// paints it and shoots it, then works the selector with the simulated pointer. The public fields
// collect what the test checks after the run.
class KeyboardDialog : public ZkuiTest::SteppedDialog {
public:
    explicit KeyboardDialog(std::string layoutText)
        : m_layoutText(std::move(layoutText))
    {
    }

    void InitUI(CRect) override
    {
        GetPaintManager().SetBackColor(0x241D1B, 0x4A3D3A);
        // The cast gives null if the created control is of another type; OnStep then cancels, and
        // the test fails on the null pointer.
        keyboard = dynamic_cast<VantorKeyboardCtrl*>(CreateControl("VantorKeyboardCtrl", kKeyboardId, CRect(), ""));
        m_store.OpenInMemory();
    }

    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override
    {
        // Only notices from the keyboard control are kept, with wParam as the key index and lParam
        // as the value.
        if (id == kKeyboardId)
            notices.push_back({ code, static_cast<int>(static_cast<intptr_t>(wParam)), lParam });
        return 0;
    }

    bool Load(int deviceType)
    {
        KeyboardControlSink sink(*keyboard);
        // A sink bound to the keyboard control receives what the loader reads from the layout
        // text, and only LayoutStatus::Loaded counts as success.
        return m_layout.LoadLayoutText({ deviceType, 1, "" }, m_layoutText, "KeyboardLayout.xml", sink, m_store)
            == LayoutStatus::Loaded;
    }

    void PaintRainbow()
    {
        const int width = keyboard->GetRect().Width();
        for (const KEY_INFO* item : keyboard->GetKeyItems())
            keyboard->SetKeyColor(item->keyValue, RainbowAt((item->rect.left + item->rect.right) / 2.0 / width));
        keyboard->SetKeyboardType(VantorKeyboardCtrl::kColourDisplay);
    }

    // The centre of a key on the screen.
    CPoint KeyOnScreen(const std::string& name)
    {
        for (const KEY_INFO* item : keyboard->GetKeyItems())
            if (item->name == name) {
                const CRect at = keyboard->GetRect();
                // Key rectangles are relative to the control, so the control's top-left is added
                // before the point is turned into screen coordinates.
                return OnScreen({ at.left + (item->rect.left + item->rect.right) / 2,
                    at.top + (item->rect.top + item->rect.bottom) / 2 });
            }
        ADD_FAILURE() << "no key " << name;
        // A missing key records a failure but still returns a point, so the step can go on.
        return OnScreen({ 0, 0 });
    }

    void OnStep(int stepFromOne) override
    {
        if (!keyboard) {
            DoCancel();
            return;
        }
        const int step = stepFromOne - 1;
        // Steps 1 to 16 cover the four models; step 6, for example, is zero-based 5, which is
        // model 1 at position 1, so nothing happens.
        const int model = step / kStepsPerModel;
        if (model < static_cast<int>(std::size(kModels))) {
            if (step % kStepsPerModel == 0) {
                loaded += Load(kModels[model].deviceType);
                PaintRainbow();
            } else if (step % kStepsPerModel == kStepsPerModel - 1) {
                shots.push_back(ShootKeyboard(std::string("keyboard_") + kModels[model].name + "_colours.png"));
            }
            return;
        }
        // The pointer's events reach the window when the X server and a loaded machine
        // get to them: each step waits for what the last one caused before going on.
        switch (step - static_cast<int>(std::size(kModels)) * kStepsPerModel) {
        case 0:
            // The qt70 layout is loaded again, outside colour display, with a tip and a
            // description set for key value 0x1A.
            Load(301);
            keyboard->SetKeyboardType(0);
            keyboard->SetTipKey(0x1A, "", "Macro: run forward");
            keyboard->SetKeyDesc(0x1A, "W key");
            Ui::Input().MoveMouse(KeyOnScreen("W"));
            break;
        case 1: {
            if (Awaiting(HotName() == "W"))
                break;
            const CPoint w = KeyOnScreen("W");
            // A second motion a few pixels inside W, once the control has taken W as its hot key.
            Ui::Input().MoveMouse({ w.x + 2, w.y + 1 });
            break;
        }
        case 2:
            if (Awaiting(TipVisible()))
                break;
            // The flags record the state read at this step, and the test checks them after the
            // run.
            tipShown = TipVisible();
            shots.push_back(ShootKeyboard("keyboard_selection_tip.png"));
            Ui::Input().MoveMouse(KeyOnScreen("A"));
            break;
        case 3:
            if (Awaiting(HotName() == "A"))
                break;
            tipHiddenAway = !TipVisible();
            // Pressing over A starts the drag that the move to N turns into a selection frame.
            Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Down);
            break;
        case 4:
            if (Awaiting(!notices.empty()))
                break;
            Ui::Input().MoveMouse(KeyOnScreen("N"));
            break;
        case 5:
            if (Awaiting(keyboard->IsFrameActive()))
                break;
            frameShown = keyboard->IsFrameActive();
            shots.push_back(ShootKeyboard("keyboard_selection_frame.png"));
            Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Up);
            break;
        case 6:
            if (Awaiting(!keyboard->IsFrameActive()))
                break;
            // The number of keys the frame checked; notices are cleared so that only the Esc
            // click's notices are compared.
            framed = keyboard->GetCheckItemCount();
            notices.clear();
            Ui::Input().MoveMouse(KeyOnScreen("Esc"));
            break;
        case 7:
            if (Awaiting(HotName() == "Esc"))
                break;
            Ui::Input().Click(KeyOnScreen("Esc"));
            break;
        case 8:
            if (Awaiting(notices.size() >= 2))
                break;
            shots.push_back(ShootKeyboard("keyboard_selection_click.png"));
            DoOK();
            break;
        default:
            break;
        }
    }

    std::string HotName()
    {
        const std::vector<KEY_INFO*> items = keyboard->GetKeyItems();
        const int hot = keyboard->GetHotKey();
        // GetHotKey is an index into the key items, and anything outside them, such as a negative
        // value, gives an empty name.
        return hot >= 0 && hot < static_cast<int>(items.size()) ? items[hot]->name : std::string();
    }

    bool TipVisible() const { return keyboard->GetTipWindow() && keyboard->GetTipWindow()->IsWindowVisible(); }

    // The keyboard and a margin around it on the screen, and beside it what the paint
    // manager paints offscreen.
    std::string ShootKeyboard(const std::string& name)
    {
        CRect around = keyboard->GetRect();
        around.InflateRect(kMargin, kMargin);
        // Shoot's result is kept, and the test expects each one to be non-empty.
        return Shoot(name, around);
    }

    struct Notice {
        UINT code;
        int index;
        LPARAM value;
        bool operator==(const Notice&) const = default;
    };

    VantorKeyboardCtrl* keyboard = nullptr;
    // Counts the models whose layout loaded, since each bool from Load adds 0 or 1.
    int loaded = 0;
    bool tipShown = false;
    bool tipHiddenAway = false;
    bool frameShown = false;
    int framed = 0;
    std::vector<Notice> notices;
    std::vector<std::string> shots;

private:
    std::string m_layoutText;
    ConfigDB m_store;
    KeyboardLayout m_layout;
};

} // namespace

using GtkKeyboard = ZkuiTest::XServerTest;

TEST_F(GtkKeyboard, EveryModelShowsItsColoursAndTheSelectorAnswersThePointer)
{
    const auto layout = Platform::ReadWholeFile(SHIPPED_LAYOUT_FILE);
    ASSERT_TRUE(layout);
    KeyboardDialog dialog(*layout);
    EXPECT_EQ(dialog.Run("Vantor keyboard", CRect(kOrigin.x, kOrigin.y, kOrigin.x + kWidth, kOrigin.y + kHeight)), Ui::IDOK);
    ASSERT_NE(dialog.keyboard, nullptr);
    // All four models must load.
    EXPECT_EQ(dialog.loaded, 4);
    EXPECT_TRUE(dialog.tipShown) << "the annotated key's tip";
    EXPECT_TRUE(dialog.tipHiddenAway) << "hidden over a plain key";
    EXPECT_TRUE(dialog.frameShown);
    // From A to N the frame meets the A row's keys and the next row's up to N.
    EXPECT_GE(dialog.framed, 8);
    using Notice = KeyboardDialog::Notice;
    // Pressing and releasing on Esc yields a pressed notice and then a clicked one, both for index
    // 0 with the same value.
    EXPECT_EQ(dialog.notices, (std::vector<Notice> { { MCTL_PRESSED, 0, 0x29 }, { MCTL_CLICKED, 0, 0x29 } }));
    for (const std::string& shot : dialog.shots)
        EXPECT_FALSE(shot.empty());
}
