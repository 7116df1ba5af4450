/*
 * Drags a control's picture with simulated mouse input on the headless window system and checks
 * where it lands. Draggable supplies a 20 by 10 red picture. DropTarget keeps every image that
 * arrives as STM_SETIMAGE with kImageBitmap, wrapping the surface passed in lParam. Drag presses
 * at one point and nudges the pointer, then leaves the move to the drop point and the release to
 * deferred input.
 */
#include "platform/ui/InputSimulator.h"
#include "platform/ui/WindowSystem.h"
#include "platform/ui/headless/HeadlessScreen.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/paint/DragDrop.h"

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

class DragAndDrop : public HeadlessTest {};

// A control whose picture can be dragged away.
class Draggable : public TestControl {
public:
    using TestControl::TestControl;
    Image GetControlDropBitmap() override
    {
        Image picture = MRender::CreateARGB32Bitmap(20, 10);
        HDC dc = MRender::CreateDC(picture);
        MRender::ReplaceRect(dc, CRect(0, 0, 20, 10), 0xFFFF0000);
        MRender::FreeDC(dc);
        return picture;
    }
};

// A dialog that keeps the pictures dropped on it.
class DropTarget : public PaintedDialog {
public:
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Only image messages of the bitmap kind are recorded; every message still goes on to
        // PaintedDialog's handling.
        if (msg == STM_SETIMAGE && wParam == kImageBitmap)
            dropped.push_back(MRender::WrapSurface(reinterpret_cast<cairo_surface_t*>(lParam)));
        return PaintedDialog::OnWindowMessage(msg, wParam, lParam);
    }
    std::vector<Image> dropped;
};

void Drag(POINT from, POINT to)
{
    Ui::Input().MoveMouse(from);
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Down);
    PumpReady();
    // The move to the drop point and the release are handed to WhenIdle rather than injected now.
    // Only the one-pixel nudge past the press point goes in directly.
    Ui::Headless()->WhenIdle([to] { Ui::Input().MoveMouse(to); });
    Ui::Headless()->WhenIdle([] { Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Up); });
    Ui::Input().MoveMouse({ from.x + 1, from.y + 1 });
    PumpReady();
}

} // namespace

TEST_F(DragAndDrop, AControlPictureDropsOnAnotherWindowOfTheProgram)
{
    DropTarget source;
    source.CreateAt({ 0, 0, 200, 200 });
    auto* draggable = new Draggable(&source, 1, { 10, 10, 60, 60 });
    draggable->SetDragDrop(1);
    source.GetPaintManager().AddControl(draggable);
    DropTarget target;
    target.CreateAt({ 300, 0, 500, 200 });
    TestControl* receiver = target.Add(2, { 0, 0, 100, 100 });
    PumpReady();

    // The drop point 350,50 lies in the target window at 300,0, at client 50,50, which is inside
    // the receiver's 0..100 rect.
    Drag({ 20, 20 }, { 350, 50 });
    ASSERT_EQ(target.dropped.size(), 1u);
    EXPECT_EQ(MRender::GetImageSize(target.dropped[0]), CSize(20, 10));
    EXPECT_EQ(MRender::GetPixel(target.dropped[0], 5, 5), 0xFFFF0000u);
    ASSERT_FALSE(receiver->events.empty());
    EXPECT_EQ(receiver->events.back(), "up") << "the control under the drop point sees the release";
    EXPECT_TRUE(source.dropped.empty());

    m_clock.Advance(2'000'000); // a second press at once would be a double click
    // 150,150 stays inside the source window, so this drop goes back to the source.
    Drag({ 20, 20 }, { 150, 150 });
    EXPECT_EQ(source.dropped.size(), 1u) << "a drop within the same window";
    EXPECT_EQ(target.dropped.size(), 1u);
}

TEST_F(DragAndDrop, AControlWithoutDraggingTakesAPlainPress)
{
    DropTarget dialog;
    dialog.CreateAt({ 0, 0, 200, 200 });
    TestControl* control = dialog.Add(1, { 10, 10, 60, 60 });
    PumpReady();
    Ui::Input().MoveMouse({ 20, 20 });
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Down);
    // Without SetDragDrop, moving one pixel with the button held leaves the release with the
    // control and drops nothing.
    Ui::Input().MoveMouse({ 21, 21 });
    Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Up);
    PumpReady();
    EXPECT_TRUE(dialog.dropped.empty());
    ASSERT_FALSE(control->events.empty());
    EXPECT_EQ(control->events.back(), "up");
}
