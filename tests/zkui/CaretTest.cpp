/*
 * Checks the paint manager's caret by painting the dialog and looking for the caret's light
 * colour. A new caret is hidden until shown, and it toggles on each caret-timer tick. Moving it
 * shows it at once, and hiding it stops the blinking.
 */
#include "tests/zkui/PaintedDialog.h"
#include "zkui/core/PaintManager.h"

#include <algorithm>

using namespace ZkuiTest;

namespace {

class Carets : public HeadlessTest {};

constexpr ARGB kBackground = 0xFF2A2D37;

TEST_F(Carets, TheCaretBlinksOnItsTimerFollowsItsPositionAndStopsWhenHidden)
{
    PaintedDialog dialog;
    dialog.CreateAt({ 100, 100, 400, 300 });
    // A dark fill under the whole dialog makes any caret pixel stand out.
    dialog.Add(1, { 0, 0, 300, 200 }, kBackground);
    PaintManager& manager = dialog.GetPaintManager();
    auto* owner = reinterpret_cast<MRichEdit*>(&dialog);
    auto caretAt = [&](CPoint point) {
        return ColourDistance(MRender::GetPixel(dialog.Paint(), point.x, point.y), 0xFFE6E6E6) < 8;
    };
    // Counts the caret-timer ticks the dialog has recorded; each tick toggles the caret.
    auto blinks = [&] { return std::count(dialog.timers.begin(), dialog.timers.end(), PaintManager::kCaretTimer); };

    EXPECT_FALSE(manager.ShowCaret(TRUE)) << "no caret made yet";
    ASSERT_TRUE(manager.CreateCaret(nullptr, 2, 16));
    ASSERT_TRUE(manager.SetCaretPos(owner, 50, 40));
    EXPECT_FALSE(caretAt({ 50, 48 })) << "a new caret is hidden";
    ASSERT_TRUE(manager.ShowCaret(TRUE));
    EXPECT_EQ(manager.GetCurrentCaretObject(), owner);
    // The caret at (50, 40), 2 wide and 16 high, covers x 50 to 51 and y 40 to 55.
    EXPECT_TRUE(caretAt({ 50, 48 }));
    EXPECT_TRUE(caretAt({ 51, 55 }));
    EXPECT_FALSE(caretAt({ 52, 48 })) << "two pixels wide";

    ASSERT_TRUE(PumpUntil([&] { return blinks() == 1; }));
    EXPECT_FALSE(caretAt({ 50, 48 }));
    ASSERT_TRUE(PumpUntil([&] { return blinks() == 2; }));
    EXPECT_TRUE(caretAt({ 50, 48 }));

    // The third tick hides the caret again, so the move below is seen to show it.
    ASSERT_TRUE(PumpUntil([&] { return blinks() == 3; }));
    manager.SetCaretPos(owner, 120, 40);
    EXPECT_TRUE(caretAt({ 120, 48 })) << "moving shows the caret at once";
    EXPECT_FALSE(caretAt({ 50, 48 }));

    manager.ShowCaret(FALSE);
    EXPECT_FALSE(caretAt({ 120, 48 }));
    EXPECT_FALSE(PumpUntil([&] { return blinks() == 4; }, 2000)) << "a hidden caret does not blink";
}

} // namespace
