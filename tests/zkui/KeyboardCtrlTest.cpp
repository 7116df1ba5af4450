/*
 * Exercises the keyboard control on a headless dialog: hit testing by clicks, frame selection with
 * the left and right buttons and Ctrl, per-key colours, the partial repaints a colour frame makes,
 * the hot key and the tip window. Every test uses the same six keys placed by KeyInControl and a
 * case picture that WritePictures draws into a per-test skin folder installed by the fixture.
 * KeyboardDialog builds the window, creates the control by class name, adds the keys and logs each
 * notification as a tuple for exact comparison. Rendered results are read through Paint or the
 * headless screen and, where they must be exact, compared pixel for pixel with a freshly built
 * window.
 */
#include "platform/ui/RectMath.h"
#include "platform/ui/headless/HeadlessScreen.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/controls/keyboard/CKeyboardTips.h"
#include "zkui/controls/keyboard/VantorKeyboardCtrl.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/paint/ControlFactory.h"

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>

#include <set>
#include <tuple>
#include <vector>

#include <unistd.h>

using namespace ZkuiTest;
namespace Ui = Platform::Ui;

namespace {

using Notice = std::tuple<UINT, UINT, WPARAM, LPARAM>;

// The id every notification from the keyboard carries.
constexpr UINT kId = 40;
// The index reported when a point hits no key: -1 as a WPARAM.
constexpr WPARAM kNone = static_cast<WPARAM>(static_cast<intptr_t>(-1));
// Case colour of both pictures; a pixel showing it is either between keys or on a solid cap.
constexpr ARGB kCase = 0xFF303030;
// The control sits at (40,30) in the window and is 400 by 200, the size of both pictures.
const CRect kControl { 40, 30, 440, 230 };
constexpr int kCap = 40;
constexpr int kPitch = 50;
// Keys start 10 pixels in from the control's corner, set through SetKeyPosition.
constexpr int kOffset = 10;

// Two rows of three 40-pixel keys, 10 pixels apart, with codes 4 to 9.
DWORD KeyValue(int index) { return static_cast<DWORD>(4 + index); }

// Index 4, for example, is column 1 and row 1: (50,50)-(90,90) in control coordinates.
CRect KeyInControl(int index)
{
    const int x = (index % 3) * kPitch, y = (index / 3) * kPitch;
    return { x, y, x + kCap, y + kCap };
}

// Where the key is in the window.
CRect KeyInWindow(int index)
{
    CRect rect = KeyInControl(index);
    // Adds the control's corner and the key offset, 50 across and 40 down, so key 0 is
    // (50,40)-(90,80) and key 5 (150,90)-(190,130).
    rect.OffsetRect(kControl.left + kOffset, kControl.top + kOffset);
    return rect;
}

// Key 0's centre is (70,60), key 4's (120,110).
CPoint CentreOf(int index)
{
    const CRect rect = KeyInWindow(index);
    return { rect.left + kCap / 2, rect.top + kCap / 2 };
}

// The selection look: an opaque case. The colour look: the same with see-through caps.
void WritePictures(const std::string& folder)
{
    // The colour picture replaces each cap, shifted by the same 10-pixel offset, with fully
    // transparent pixels, so its caps are see-through; the other keeps them solid.
    for (const bool colour : { false, true }) {
        Image picture = MRender::CreateARGB32Bitmap(kControl.Width(), kControl.Height());
        HDC dc = MRender::CreateDC(picture);
        MRender::ReplaceRect(dc, CRect(0, 0, kControl.Width(), kControl.Height()), kCase);
        for (int index = 0; colour && index < 6; ++index) {
            CRect cap = KeyInControl(index);
            cap.OffsetRect(kOffset, kOffset);
            MRender::ReplaceRect(dc, cap, 0);
        }
        MRender::FreeDC(dc);
        ASSERT_TRUE(MRender::SaveBitmapToFile(picture, folder + (colour ? "kb_test_rgb.png" : "kb_test.png")));
    }
}

class KeyboardDialog : public PaintedDialog {
public:
    // Window at screen (100,100), 500 by 300. If the factory gives back something other than the
    // keyboard, keyboard stays null and no keys are added, which the first test checks.
    KeyboardDialog()
    {
        CreateAt({ 100, 100, 600, 400 });
        keyboard = dynamic_cast<VantorKeyboardCtrl*>(CreateControl("VantorKeyboardCtrl", kId, kControl, ""));
        if (!keyboard)
            return;
        // A white back fill over the whole control; the colour tests' expected values are blends
        // over this white.
        keyboard->SetKBBackColor(0xFFFFFF, CRect(0, 0, kControl.Width(), kControl.Height()));
        keyboard->SetKeyboardImage("keyboard\\kb_test.png");
        keyboard->SetKeyPosition(kOffset, kOffset);
        // Names K0 to K5, descriptions "Key 0" to "Key 5", values 4 to 9.
        for (int index = 0; index < 6; ++index)
            keyboard->AddKeyItem("K" + std::to_string(index), "Key " + std::to_string(index), KeyValue(index),
                KeyInControl(index));
    }

    // Keeps every notification in order, with id, code and both parameters.
    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override
    {
        notices.emplace_back(id, code, wParam, lParam);
        return 0;
    }

    // The indexes of checked items, with order ignored.
    std::set<int> Checked() const
    {
        std::set<int> checked;
        for (const KEY_INFO* item : keyboard->GetKeyItems())
            if (item->checked)
                checked.insert(item->index);
        return checked;
    }

    // A press, one move with the button held, a release.
    void Drag(CPoint from, CPoint to, UINT extra = 0)
    {
        // The first move without a button makes the key under the start hot, as a real pointer
        // would before a press; extra carries modifiers such as MK_CONTROL through press, move and
        // release.
        keyboard->OnMouseMove(0, from);
        keyboard->OnLButtonDown(Ui::MK_LBUTTON | extra, from);
        keyboard->OnMouseMove(Ui::MK_LBUTTON | extra, to);
        keyboard->OnLButtonUp(extra, to);
    }

    VantorKeyboardCtrl* keyboard = nullptr;
    std::vector<Notice> notices;
};

class KeyboardCtrl : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // Tests run side by side, so each draws its pictures into a folder of its own.
        const std::string folder = FreshFolder(std::string("keyboard-")
            + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder + "keyboard");
        WritePictures(folder + "keyboard/");
        // The skin folder is global, so TearDown clears it again.
        PaintManager::SetSkinFolder(folder);
    }
    void TearDown() override
    {
        PaintManager::SetSkinFolder("");
        HeadlessTest::TearDown();
    }
};

// The pixels of dialog's screen that differ from what a new window made by build shows on
// its first paint.
int MismatchesWithANewWindow(KeyboardDialog& dialog, const std::function<void(KeyboardDialog&)>& build)
{
    // The fresh dialog is built the same way and its first paint is compared pixel by pixel, over
    // dialog's client area, with what dialog has presented; the painted alpha is forced opaque
    // before each comparison.
    KeyboardDialog fresh;
    build(fresh);
    const Image shown = fresh.Paint();
    cairo_surface_flush(shown.get());
    const unsigned char* data = cairo_image_surface_get_data(shown.get());
    const int stride = cairo_image_surface_get_stride(shown.get());
    const CRect client = dialog.GetLastClientRect();
    int wrong = 0;
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x)
            wrong += Ui::Headless()->PresentedPixel(dialog.GetSafeHwnd(), { x, y })
                != (reinterpret_cast<const uint32_t*>(data + y * stride)[x] | 0xFF000000);
    return wrong;
}

} // namespace

TEST_F(KeyboardCtrl, IsMadeByClassNameOnADialogAndMovesPublicKeysByTheOffset)
{
    KeyboardDialog dialog;
    ASSERT_NE(dialog.keyboard, nullptr);
    EXPECT_STREQ(dialog.keyboard->GetClassNameW(), "VantorKeyboardCtrl");
    // The class is registered for dialogs only, so asking for it in panel scope gives null.
    EXPECT_EQ(ControlFactory::Create(ControlFactory::Scope::Panel, &dialog, "VantorKeyboardCtrl", 3, kControl, "", 1, 1),
        nullptr)
        << "a dialog-only class";

    // A control without a parent, used only for its item list.
    VantorKeyboardCtrl fresh(nullptr, 1, kControl, "", TRUE, TRUE);
    EXPECT_EQ(fresh.AddKeyItem("Esc", "Escape", 0x29, { 0, 0, 40, 40 }), 0);
    EXPECT_EQ(fresh.AddKeyItem("1", "One", 0x1E, { 50, 0, 90, 40 }), 1);
    const std::vector<KEY_INFO*> items = fresh.GetKeyItems();
    ASSERT_EQ(items.size(), 2u);
    // Stored rects carry the key offset: (0,0)-(40,40) plus the default (50,40) gives
    // (50,40)-(90,80).
    EXPECT_EQ(items[0]->rect, CRect(50, 40, 90, 80)) << "the default key offset is (50, 40)";
    EXPECT_EQ(items[1]->description, "One");
    EXPECT_EQ(items[1]->colour, 0u);
    fresh.ClearItem();
    EXPECT_TRUE(fresh.GetKeyItems().empty());
}

TEST_F(KeyboardCtrl, AClickMakesTheKeyCurrentAndReportsItsIndexAndValue)
{
    struct Case {
        const char* where;
        CPoint point;
        WPARAM index;
        LPARAM value;
    };
    // The bottom-right pixel (189,129) is inside key 5 because right and bottom are exclusive;
    // (95,60) is in the gap between keys 0 and 1, and (140,110) is key 4's right edge, which
    // belongs to no key. Misses report kNone with value 0.
    const Case cases[] = {
        { "first key", CentreOf(0), 0, 4 },
        { "last key, bottom-right pixel", { KeyInWindow(5).right - 1, KeyInWindow(5).bottom - 1 }, 5, 9 },
        { "gap between keys", { KeyInWindow(0).right + 5, CentreOf(0).y }, kNone, 0 },
        { "just past a key", { KeyInWindow(4).right, CentreOf(4).y }, kNone, 0 },
    };
    for (const Case& c : cases) {
        // A fresh dialog per case, so notices holds only this click's notifications.
        KeyboardDialog dialog;
        dialog.keyboard->OnMouseMove(0, c.point);
        dialog.keyboard->OnLButtonDown(Ui::MK_LBUTTON, c.point);
        dialog.keyboard->OnLButtonUp(0, c.point);
        EXPECT_EQ(dialog.notices,
            (std::vector<Notice> { { kId, MCTL_PRESSED, c.index, c.value }, { kId, MCTL_CLICKED, c.index, c.value } }))
            << c.where;
        EXPECT_EQ(dialog.keyboard->GetCurrentKeyValue(), static_cast<DWORD>(c.value)) << c.where;
        EXPECT_EQ(dialog.keyboard->GetCurrentKey(), static_cast<int>(static_cast<intptr_t>(c.index))) << c.where;
    }
}

TEST_F(KeyboardCtrl, AFrameChecksExactlyTheKeysItsRectangleMeets)
{
    struct Case {
        const char* name;
        CPoint from;
        CPoint to;
        std::set<int> checked;
    };
    const CPoint topLeft { kControl.left + 2, kControl.top + 2 };
    // From key 0's centre (70,60) to key 4's (120,110) the frame meets keys 0, 1, 3 and 4. A frame
    // from x 102 to 151 reaches key 2's first column at 150, while one ending at 150 does not. A
    // frame only five pixels across in one direction checks nothing, even lying over key 0. The
    // last case starts at y 135, below the second row's bottom of 130.
    const Case cases[] = {
        { "over all six keys", topLeft, { KeyInWindow(5).right + 4, KeyInWindow(5).bottom + 4 }, { 0, 1, 2, 3, 4, 5 } },
        { "from the first key into the fifth", CentreOf(0), CentreOf(4), { 0, 1, 3, 4 } },
        { "touching the third key's left edge", { KeyInWindow(1).left + 2, CentreOf(1).y },
            { KeyInWindow(2).left + 1, CentreOf(4).y }, { 1, 2, 4, 5 } },
        { "ending a pixel short of the third key", { KeyInWindow(1).left + 2, CentreOf(1).y },
            { KeyInWindow(2).left, CentreOf(4).y }, { 1, 4 } },
        { "5 pixels wide", CentreOf(0), { CentreOf(0).x + 5, CentreOf(3).y }, {} },
        { "5 pixels high", CentreOf(0), { CentreOf(2).x, CentreOf(0).y + 5 }, {} },
        { "below every key", { kControl.left + 5, KeyInWindow(5).bottom + 5 }, { kControl.right - 5, kControl.bottom - 5 },
            {} },
    };
    for (const Case& c : cases) {
        KeyboardDialog dialog;
        // The hop past the step is what shows a frame: every move in the cases is
        // further than 20 pixels one way or the other.
        dialog.Drag(c.from, c.to);
        EXPECT_EQ(dialog.Checked(), c.checked) << c.name;
        EXPECT_FALSE(dialog.keyboard->IsFrameActive()) << c.name << ": the release ends the frame";
    }
}

TEST_F(KeyboardCtrl, MovesWithinTheStepDoNotChangeTheFrame)
{
    // A move of exactly 20 both ways stays within the step: no frame and nothing checked until the
    // pointer reaches key 4's centre.
    KeyboardDialog dialog;
    dialog.keyboard->OnLButtonDown(Ui::MK_LBUTTON, CentreOf(0));
    dialog.keyboard->OnMouseMove(Ui::MK_LBUTTON, { CentreOf(0).x + 20, CentreOf(0).y + 20 });
    EXPECT_FALSE(dialog.keyboard->IsFrameActive());
    EXPECT_TRUE(dialog.Checked().empty());
    dialog.keyboard->OnMouseMove(Ui::MK_LBUTTON, CentreOf(4));
    EXPECT_TRUE(dialog.keyboard->IsFrameActive());
    EXPECT_EQ(dialog.Checked(), (std::set<int> { 0, 1, 3, 4 }));
}

TEST_F(KeyboardCtrl, CtrlKeepsTheEarlierSelectionUntilTheFrameReplacesIt)
{
    KeyboardDialog dialog;
    dialog.Drag(CentreOf(0), CentreOf(4));
    ASSERT_EQ(dialog.Checked(), (std::set<int> { 0, 1, 3, 4 }));

    dialog.keyboard->OnMouseMove(0, CentreOf(5));
    // The Ctrl press on key 5 keeps the earlier checks; the frame from (170,110) back to (120,60),
    // drawn right to left and upwards, then checks keys 1, 2, 4 and 5 in their place.
    dialog.keyboard->OnLButtonDown(Ui::MK_LBUTTON | Ui::MK_CONTROL, CentreOf(5));
    EXPECT_EQ(dialog.Checked(), (std::set<int> { 0, 1, 3, 4 })) << "with Ctrl the press keeps the selection";
    dialog.keyboard->OnMouseMove(Ui::MK_LBUTTON | Ui::MK_CONTROL, CentreOf(1));
    EXPECT_EQ(dialog.Checked(), (std::set<int> { 1, 2, 4, 5 })) << "the frame replaces it";
    dialog.keyboard->OnLButtonUp(Ui::MK_CONTROL, CentreOf(1));

    // A plain press clears all checks at once.
    dialog.keyboard->OnLButtonDown(Ui::MK_LBUTTON, CentreOf(2));
    EXPECT_TRUE(dialog.Checked().empty()) << "without Ctrl a press clears it";
}

TEST_F(KeyboardCtrl, TheRightButtonCancelsAFrameAndOtherwiseReportsARightClick)
{
    {
        KeyboardDialog dialog;
        // A right drag ended by its release reports only MCTL_CANCELED, with both parameters 0.
        dialog.keyboard->OnRButtonDown(Ui::MK_RBUTTON, CentreOf(0));
        dialog.keyboard->OnMouseMove(Ui::MK_RBUTTON, CentreOf(4));
        EXPECT_TRUE(dialog.keyboard->IsFrameActive()) << "a right-drag opens a frame";
        dialog.keyboard->OnRButtonUp(0, CentreOf(4));
        EXPECT_EQ(dialog.notices, (std::vector<Notice> { { kId, MCTL_CANCELED, 0, 0 } }));
        EXPECT_FALSE(dialog.keyboard->IsFrameActive());
    }
    {
        KeyboardDialog dialog;
        dialog.keyboard->OnMouseMove(0, CentreOf(0));
        dialog.keyboard->OnLButtonDown(Ui::MK_LBUTTON, CentreOf(0));
        dialog.keyboard->OnMouseMove(Ui::MK_LBUTTON, CentreOf(4));
        // A right press during a left drag must leave the cancel as the last notice.
        dialog.keyboard->OnRButtonDown(Ui::MK_LBUTTON | Ui::MK_RBUTTON, CentreOf(4));
        dialog.keyboard->OnRButtonUp(Ui::MK_LBUTTON, CentreOf(4));
        EXPECT_EQ(std::get<1>(dialog.notices.back()), MCTL_CANCELED) << "a right click while dragging cancels";
    }
    {
        KeyboardDialog dialog;
        // Key 3 has value 7, so the right click reports index 3 and value 7.
        dialog.keyboard->OnMouseMove(0, CentreOf(3));
        dialog.keyboard->OnRButtonDown(Ui::MK_RBUTTON, CentreOf(3));
        dialog.keyboard->OnRButtonUp(0, CentreOf(3));
        EXPECT_EQ(dialog.notices, (std::vector<Notice> { { kId, MCTL_RCLICK, 3, 7 } }));
    }
}

TEST_F(KeyboardCtrl, KeyColoursShowThroughTheCapsOnlyInColourDisplay)
{
    KeyboardDialog dialog;
    // In COLORREF byte order 0x0000FF is red, 0x00FF00 green and 0xFF0000 blue.
    dialog.keyboard->SetKeyColor(KeyValue(0), 0x0000FF); // red
    dialog.keyboard->SetKeyColor(0x77, 0x00FF00);         // no such key
    dialog.keyboard->SetKeyboardType(VantorKeyboardCtrl::kColourDisplay);
    Image shown = dialog.Paint();
    // Red at alpha 0xC8 over the white back fill; a key without a colour in translucent grey.
    EXPECT_LE(ColourDistance(MRender::GetPixel(shown, CentreOf(0).x, CentreOf(0).y), 0xFFFF3737), 2);
    EXPECT_LE(ColourDistance(MRender::GetPixel(shown, CentreOf(1).x, CentreOf(1).y), 0xFFD3D3D3), 2);
    // (95,60) lies in the gap between keys 0 and 1.
    EXPECT_EQ(MRender::GetPixel(shown, KeyInWindow(0).right + 5, CentreOf(0).y), kCase) << "the case covers the gaps";

    dialog.keyboard->SetKeyboardType(0);
    shown = dialog.Paint();
    EXPECT_EQ(MRender::GetPixel(shown, CentreOf(0).x, CentreOf(0).y), kCase) << "the selector's caps are solid";

    dialog.keyboard->SetKeyboardType(VantorKeyboardCtrl::kColourDisplay);
    // Clicking key 2 makes it current, and key 4 is checked through its value 8.
    dialog.keyboard->OnMouseMove(0, CentreOf(2));
    dialog.keyboard->OnLButtonDown(Ui::MK_LBUTTON, CentreOf(2));
    dialog.keyboard->OnLButtonUp(0, CentreOf(2));
    dialog.keyboard->SetKeyCheck(KeyValue(4), 1);
    dialog.keyboard->SetAllSelectColor(0xFF0000); // blue to the current and the checked key
    shown = dialog.Paint();
    for (const int index : { 2, 4 })
        EXPECT_LE(ColourDistance(MRender::GetPixel(shown, CentreOf(index).x, CentreOf(index).y), 0xFF3737FF), 2) << index;
    // Key 0 is neither current nor checked, so it keeps its red.
    EXPECT_LE(ColourDistance(MRender::GetPixel(shown, CentreOf(0).x, CentreOf(0).y), 0xFFFF3737), 2);

    // Resetting every colour to 0 also drops the current key, and key 0 returns to the uncoloured
    // grey.
    dialog.keyboard->ResetAllItemsColor(0);
    EXPECT_EQ(dialog.keyboard->GetCurrentKey(), -1);
    shown = dialog.Paint();
    EXPECT_LE(ColourDistance(MRender::GetPixel(shown, CentreOf(0).x, CentreOf(0).y), 0xFFD3D3D3), 2);
}

// Music gives every key a colour thirty times a second while most keep theirs: only the
// keys whose colour changed are painted again, and only in colour display.
TEST_F(KeyboardCtrl, AColourFrameRepaintsOnlyTheKeysWhoseColourChanged)
{
    KeyboardDialog dialog;
    const HWND hwnd = dialog.GetSafeHwnd();
    // shownAt reads what the headless screen presents; pending gives the region still queued for
    // painting, without asking for an erase.
    const auto shownAt = [&](int index) { return Ui::Headless()->PresentedPixel(hwnd, CentreOf(index)); };
    const auto pending = [&] {
        Ui::RECT rect {};
        return Ui::GetUpdateRect(hwnd, &rect, FALSE) ? CRect(rect) : CRect();
    };
    // Keys 0 and 1 take first and keys 2 to 5 rest; UpdateChangedKeys then queues the repaints.
    const auto showFrame = [&](COLORREF first, COLORREF rest) {
        for (int index = 0; index < 6; ++index)
            dialog.keyboard->SetKeyColor(KeyValue(index), index < 2 ? first : rest);
        dialog.keyboard->UpdateChangedKeys();
    };
    dialog.keyboard->SetKeyboardType(VantorKeyboardCtrl::kColourDisplay);
    showFrame(0x0000FF, 0x00FF00);
    PumpReady();
    EXPECT_LE(ColourDistance(shownAt(0), 0xFFFF3737), 2);
    EXPECT_LE(ColourDistance(shownAt(5), 0xFF37FF37), 2);

    showFrame(0xFF0000, 0x00FF00); // keys 0 and 1 turn blue, the rest stay green
    CRect changed;
    changed.UnionRect(KeyInWindow(0), KeyInWindow(1));
    // Only keys 0 and 1 changed, so the queued region is their union (50,40)-(140,80), which takes
    // in the gap between them.
    EXPECT_EQ(pending(), changed);
    PumpReady();
    for (const int index : { 0, 1 })
        EXPECT_LE(ColourDistance(shownAt(index), 0xFF3737FF), 2) << index;
    for (const int index : { 2, 3, 4, 5 })
        EXPECT_LE(ColourDistance(shownAt(index), 0xFF37FF37), 2) << index;
    // The gap inside that union still shows the case after the repaint.
    EXPECT_EQ(Ui::Headless()->PresentedPixel(hwnd, { KeyInWindow(0).right + 5, CentreOf(0).y }), kCase);

    // Keys at opposite corners: the two of them reach the screen, and nothing between.
    const CRect client = dialog.GetLastClientRect();
    const auto screen = [&] {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x)
                pixels.push_back(Ui::Headless()->PresentedPixel(hwnd, { x, y }));
        return pixels;
    };
    const std::vector<uint32_t> before = screen();
    dialog.keyboard->SetKeyColor(KeyValue(0), 0x00FF00);
    dialog.keyboard->SetKeyColor(KeyValue(5), 0xFF0000);
    dialog.keyboard->UpdateChangedKeys();
    PumpReady();
    // The two keys reach the screen as two separate parts, not as their bounding rectangle
    // (50,40)-(190,130).
    EXPECT_EQ(Ui::Headless()->LastPresentedParts(hwnd), (std::vector<Ui::RECT> { KeyInWindow(0), KeyInWindow(5) }));
    EXPECT_LE(ColourDistance(shownAt(0), 0xFF37FF37), 2);
    EXPECT_LE(ColourDistance(shownAt(5), 0xFF3737FF), 2);
    const std::vector<uint32_t> after = screen();
    size_t changedOutside = 0, changedInside = 0;
    for (int y = 0; y < client.Height(); ++y) {
        for (int x = 0; x < client.Width(); ++x) {
            const bool differs = before[y * client.Width() + x] != after[y * client.Width() + x];
            const bool inKey = KeyInWindow(0).PtInRect({ x, y }) || KeyInWindow(5).PtInRect({ x, y });
            (inKey ? changedInside : changedOutside) += differs;
        }
    }
    EXPECT_EQ(changedOutside, 0u) << "pixels outside the two keys changed";
    EXPECT_GT(changedInside, 0u);
    // Restores the earlier frame and lets it paint, so the next identical frame really changes
    // nothing.
    showFrame(0xFF0000, 0x00FF00);
    PumpReady();

    showFrame(0xFF0000, 0x00FF00);
    EXPECT_TRUE(pending().IsRectEmpty()) << "an unchanged frame paints nothing";

    // After switching to the selector and pumping, colours set there must queue nothing.
    dialog.keyboard->SetKeyboardType(0);
    PumpReady();
    showFrame(0x0000FF, 0x0000FF);
    EXPECT_TRUE(pending().IsRectEmpty()) << "the selector shows no colours";
    dialog.keyboard->SetKeyboardType(VantorKeyboardCtrl::kColourDisplay);
    PumpReady();
    // Key 5 was set to 0x0000FF while in the selector, which shows as red once colour display
    // returns.
    EXPECT_LE(ColourDistance(shownAt(5), 0xFFFF3737), 2) << "colours set meanwhile show in colour display";
}

TEST_F(KeyboardCtrl, AColourReachesEveryKeyWithTheValueAndNoOther)
{
    VantorKeyboardCtrl keyboard(nullptr, 1, kControl, "", TRUE, TRUE);
    const auto colours = [&] {
        std::vector<COLORREF> shown;
        for (const KEY_INFO* item : keyboard.GetKeyItems())
            shown.push_back(item->colour);
        return shown;
    };
    // A model may list one key code twice (a key drawn in two places).
    for (const DWORD value : { 0x29u, 0x1Eu, 0x29u, 0x1Fu })
        keyboard.AddKeyItem("", "", value, { 0, 0, 10, 10 });
    // Value 0x29 is listed at indexes 0 and 2, so both take the colour.
    keyboard.SetKeyColor(0x29, 0x0000FF);
    keyboard.SetKeyColor(0x1F, 0x00FF00);
    keyboard.SetKeyColor(0x30, 0xFF0000); // no such key
    EXPECT_EQ(colours(), (std::vector<COLORREF> { 0x0000FF, 0, 0x0000FF, 0x00FF00 }));
    // Checking by value checks both items with 0x29, so the count is 2.
    keyboard.SetKeyCheck(0x29, 1);
    EXPECT_EQ(keyboard.GetCheckItemCount(), 2);

    keyboard.ClearItem();
    keyboard.AddKeyItem("", "", 0x1F, { 0, 0, 10, 10 });
    keyboard.SetKeyColor(0x29, 0x0000FF);
    keyboard.SetKeyColor(0x1F, 0x123456);
    EXPECT_EQ(colours(), (std::vector<COLORREF> { 0x123456 })) << "the keys cleared away take no colour";
}

// The colour display keeps the window's pixels beneath it, so that a music frame does
// not paint the window's layers under its keys again. Whatever changes beneath must still
// show through the caps: after each change and a frame, the screen holds exactly what a
// new window in the same state shows on its first paint.
TEST_F(KeyboardCtrl, ChangesBeneathTheKeyboardShowThroughItsCaps)
{
    // Scene holds the state both windows are built in; each change below updates the live dialog
    // and the matching field together, so the fresh window can be built to match.
    struct Scene {
        ARGB beneathColour = 0xFF2060C0;
        // The picture spans the control's width from its top down to y 72, eight pixels above key
        // 0's bottom at 80, so the top row's caps lie partly over it.
        CRect beneathRect { kControl.left, kControl.top, kControl.right, KeyInWindow(0).bottom - 8 };
        BOOL beneathVisible = TRUE;
        COLORREF backColour = 0x050505;
        CRect keyboardRect = kControl;
        std::vector<COLORREF> keyColours = std::vector<COLORREF>(6, 0);
    };
    // A page picture under the top row of keys; no back fill, so the caps show it.
    const auto build = [](KeyboardDialog& dialog, const Scene& scene) {
        // The picture gets id 41 and its colour, rect and visibility from the scene; build returns
        // it for the changes below.
        auto* beneath = new TestControl(&dialog, 41, scene.beneathRect, scene.beneathColour);
        beneath->SetControlVisible(scene.beneathVisible);
        dialog.GetPaintManager().AddControl(beneath, true);
        dialog.GetPaintManager().SetBackColor(scene.backColour, 0x575757);
        dialog.keyboard->SetControlRect(scene.keyboardRect);
        dialog.keyboard->SetKBBackColor(0, CRect());
        dialog.keyboard->SetKeyboardType(VantorKeyboardCtrl::kColourDisplay);
        for (int index = 0; index < 6; ++index)
            dialog.keyboard->SetKeyColor(KeyValue(index), scene.keyColours[index]);
        return beneath;
    };
    Scene scene;
    KeyboardDialog dialog;
    TestControl* beneath = build(dialog, scene);
    // Each frame adds 0x102030 to the colours of keys 0 and 4, in the scene as well, so every
    // frame really changes them and a fresh window gets the same colours.
    const auto frame = [&] {
        for (const int index : { 0, 4 })
            dialog.keyboard->SetKeyColor(KeyValue(index), scene.keyColours[index] += 0x102030);
        dialog.keyboard->UpdateChangedKeys();
        PumpReady();
    };
    const auto mismatches = [&] { return MismatchesWithANewWindow(dialog, [&](KeyboardDialog& fresh) { build(fresh, scene); }); };
    PumpReady();
    frame();
    ASSERT_EQ(mismatches(), 0);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The picture moves to (40,82)-(300,180), under the second row; the keyboard moves 20 right
    // and 10 down to (60,40)-(460,240).
    const Change changes[] = {
        { "nothing beneath", [] {} },
        { "the picture beneath takes another colour",
            [&] {
                beneath->colour = scene.beneathColour = 0xFFC04020;
                beneath->UpdateControl(TRUE);
            } },
        { "the picture beneath moves",
            [&] { beneath->SetRect(scene.beneathRect = CRect(kControl.left, KeyInWindow(3).top - 8, 300, 180)); } },
        { "the picture beneath is hidden, as on a page change", [&] { beneath->SetVisible(scene.beneathVisible = FALSE); } },
        { "the window's background",
            [&] { dialog.GetPaintManager().SetBackColor(scene.backColour = 0x4080F0, 0x575757); } },
        { "the keyboard moves over another background",
            [&] { dialog.keyboard->SetRect(scene.keyboardRect = CRect(60, 40, 460, 240)); } },
    };
    // Each change is pumped and followed by two frames before the screen is compared.
    for (const Change& change : changes) {
        change.make();
        PumpReady();
        frame();
        frame();
        EXPECT_EQ(mismatches(), 0) << change.what;
    }
}

// Where the keyboard's back fill ends inside a key, that key shows the fill on one side and
// the picture beneath on the other; a pop-up lying over a key stays over it. After frames
// changing those keys the screen holds what a new window in that state shows.
TEST_F(KeyboardCtrl, AFrameAcrossTheBackFillsEdgeAndUnderAPopUpShowsAsANewWindow)
{
    std::vector<COLORREF> colours(6, 0x102030);
    // build captures colours by reference, so every fresh window takes the colours reached so far.
    const auto build = [&](KeyboardDialog& dialog) {
        auto* beneath = new TestControl(&dialog, 41, kControl, 0xFF2060C0);
        dialog.GetPaintManager().AddControl(beneath, true);
        // The fill ends 80 pixels into the control, the middle of key 1 at control x 60 to 100, so
        // keys 1 and 4 lie half over the fill and half over the picture.
        dialog.keyboard->SetKBBackColor(0x405060, CRect(0, 0, kOffset + kPitch + kCap / 2, kControl.Height()));
        dialog.keyboard->SetKeyboardType(VantorKeyboardCtrl::kColourDisplay);
        for (int index = 0; index < 6; ++index)
            dialog.keyboard->SetKeyColor(KeyValue(index), colours[index]);
        const CRect key = KeyInWindow(0);
        // The pop-up at (60,50)-(105,100) covers part of key 0, the gap after it and edges of keys
        // 1 and 3, and is added after the keyboard.
        auto* popup = new TestControl(&dialog, 42, CRect(key.left + 10, key.top + 10, key.right + 15, key.bottom + 20), 0xFFE0E0E0);
        dialog.GetPaintManager().AddControl(popup);
    };
    KeyboardDialog dialog;
    build(dialog);
    PumpReady();
    // Each frame adds 0x203010 times index plus one, so keys 0, 1, 4 and 5 change by different
    // amounts.
    for (int frame = 0; frame < 3; ++frame) {
        for (const int index : { 0, 1, 4, 5 })
            dialog.keyboard->SetKeyColor(KeyValue(index), colours[index] += 0x203010 * (index + 1));
        dialog.keyboard->UpdateChangedKeys();
        PumpReady();
        EXPECT_EQ(MismatchesWithANewWindow(dialog, build), 0) << "frame " << frame;
    }
}

TEST_F(KeyboardCtrl, TheHotKeyFollowsThePointerAndClearsOnLeave)
{
    KeyboardDialog dialog;
    // True when the key's centre shows something other than the case colour, as the hot look does
    // in the selection picture.
    const auto green = [&](const Image& shown, int index) {
        return MRender::GetPixel(shown, CentreOf(index).x, CentreOf(index).y) != kCase;
    };
    dialog.keyboard->OnMouseMove(0, CentreOf(0));
    // The first move already makes key 0 hot.
    EXPECT_EQ(dialog.keyboard->GetHotKey(), 0);
    Image shown = dialog.Paint();
    EXPECT_TRUE(green(shown, 0));

    dialog.keyboard->OnMouseMove(0, CentreOf(1));
    EXPECT_EQ(dialog.keyboard->GetHotKey(), 1);
    // Only the two keys are painted again, as the window would after a hover.
    CRect changed;
    changed.UnionRect(KeyInWindow(0), KeyInWindow(1));
    shown = dialog.Paint(changed);
    EXPECT_FALSE(green(shown, 0));
    EXPECT_TRUE(green(shown, 1));

    // (143,60) lies in the gap after key 1.
    dialog.keyboard->OnMouseMove(0, { KeyInWindow(1).right + 3, CentreOf(1).y });
    EXPECT_EQ(dialog.keyboard->GetHotKey(), -1) << "between keys";
    dialog.keyboard->OnMouseMove(0, CentreOf(2));
    dialog.keyboard->OnMouseMove(0, { -1, -1 }); // what the window sends on leave
    EXPECT_EQ(dialog.keyboard->GetHotKey(), -1);
    EXPECT_FALSE(green(dialog.Paint(), 2));
}

TEST_F(KeyboardCtrl, ATipShowsAboveAnAnnotatedKeyOnly)
{
    KeyboardDialog dialog;
    // Key 1 (value 5) gets a tip text and a description, which becomes the tip's title.
    dialog.keyboard->SetTipKey(KeyValue(1), "", "Play / Pause");
    dialog.keyboard->SetKeyDesc(KeyValue(1), "Media key");
    const auto tipShown = [&] {
        return dialog.keyboard->GetTipWindow() && dialog.keyboard->GetTipWindow()->IsWindowVisible();
    };
    dialog.keyboard->OnMouseMove(0, CentreOf(1));
    EXPECT_FALSE(tipShown()) << "the first move only makes the key hot";
    dialog.keyboard->OnMouseMove(0, { CentreOf(1).x + 1, CentreOf(1).y });
    ASSERT_TRUE(tipShown());
    CKeyboardTips* tips = dialog.keyboard->GetTipWindow();
    EXPECT_EQ(tips->GetTitle(), "Media key");
    EXPECT_EQ(tips->GetText(), "Play / Pause");
    CRect window;
    tips->GetWindowRect(&window);
    POINT keyTop { CentreOf(1).x, KeyInWindow(1).top };
    Ui::ClientToScreen(dialog.GetSafeHwnd(), &keyTop);
    // The tip is 150 wide and 80 high, centred on the key's top centre with its bottom on the
    // key's top edge.
    EXPECT_EQ(window, CRect(keyTop.x - 75, keyTop.y - 80, keyTop.x + 75, keyTop.y)) << "above the key's top edge";

    // Two moves on key 2, since on key 1 the second move is the one that showed the tip.
    for (const CPoint plain : { CentreOf(2), CentreOf(2) }) {
        dialog.keyboard->OnMouseMove(0, plain);
        EXPECT_FALSE(tipShown()) << "a plain key";
    }
    dialog.keyboard->OnMouseMove(0, CentreOf(1));
    dialog.keyboard->OnMouseMove(0, CentreOf(1));
    EXPECT_TRUE(tipShown());
    dialog.keyboard->OnMouseMove(0, { -1, -1 });
    EXPECT_FALSE(tipShown()) << "leaving hides it";

    dialog.keyboard->SetKeyDesc(KeyValue(1), "");
    EXPECT_EQ(dialog.keyboard->GetKeyItems()[1]->description, "K1") << "an empty description gives the name back";
    dialog.keyboard->ResetTipKey();
    dialog.keyboard->OnMouseMove(0, CentreOf(1));
    dialog.keyboard->OnMouseMove(0, CentreOf(1));
    EXPECT_FALSE(tipShown()) << "no longer annotated";
}
