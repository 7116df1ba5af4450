/*
 * Checks the modal loop of dialogs built on MDialog, on the headless screen: what ShowModal and
 * the window wrappers return with no window, how each close request ends the loop with its result,
 * how an owner is disabled around a modal child and reactivated after it, how a quit unwinds
 * nested loops, and where CenterWindow places a dialog. ShowModal blocks until its loop ends, so
 * each test queues work with WhenIdle first. Those callbacks run inside the loop, where they can
 * sample state or end it.
 */
#include "platform/ui/headless/HeadlessScreen.h"
#include "tests/zkui/TestDialog.h"

using namespace ZkuiTest;
namespace Ui = Platform::Ui;

namespace {

// Adds nothing of its own; the headless screen comes from HeadlessTest.
class Modal : public HeadlessTest {};

} // namespace

TEST_F(Modal, WithoutAWindowShowModalReturnsAllOnesAndTheWrappersDoNothing)
{
    TestDialog dialog;
    // 0xFFFFFFFF is the unsigned form of the -1 that AnimateShowModal returns for the same missing
    // window.
    EXPECT_EQ(dialog.ShowModal(Ui::SW_SHOW), 0xFFFFFFFFu);
    EXPECT_EQ(dialog.AnimateShowModal(0, 0), -1);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dialog.GetStyle(), 0u);
    EXPECT_FALSE(dialog.PostMessageW(Ui::WM_USER));
    EXPECT_EQ(dialog.SetTimer(1, 100), 0u);
    EXPECT_FALSE(dialog.DestroyWindow());
    // These return nothing; the test only requires that they run without a window.
    dialog.CenterWindow();
    dialog.BringToTop();

    const HWND hwnd = dialog.CreateAt({ 0, 0, 100, 100 });
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(dialog.CreateAt({ 0, 0, 50, 50 }), hwnd) << "a live window is returned, not replaced";
    ASSERT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << "the handle is cleared with the window";
    // After DestroyWindow the dialog is back in its no-window state, so ShowModal fails as it did
    // at the start.
    EXPECT_EQ(dialog.ShowModal(Ui::SW_SHOW), 0xFFFFFFFFu);
}

TEST_F(Modal, CloseRequestsEndTheLoopWithTheirResult)
{
    struct Case {
        const char* what;
        // The MDialog member that asks for the close, called on each fresh dialog through .*
        // below.
        void (MDialog::*request)();
        UINT result;
    };
    const Case cases[] = {
        { "DoOK", &MDialog::DoOK, Ui::IDOK },
        { "DoCancel", &MDialog::DoCancel, Ui::IDCANCEL },
        { "DoClose", &MDialog::DoClose, Ui::IDCANCEL },
        { "DoYes", &MDialog::DoYes, Ui::IDYES },
        { "DoNo", &MDialog::DoNo, Ui::IDNO },
    };
    for (const Case& c : cases) {
        TestDialog dialog;
        const HWND hwnd = dialog.CreateAt({ 0, 0, 200, 100 });
        // The request has to come from inside the loop. Queued as an idle callback, it fires after
        // ShowModal has started, and ShowModal then returns the request's result.
        Ui::Headless()->WhenIdle([&] { (dialog.*c.request)(); });
        EXPECT_EQ(dialog.ShowModal(Ui::SW_SHOW), c.result) << c.what;
        // A close request also destroys the window, unlike the quit in the nested-loop test.
        EXPECT_FALSE(Ui::IsWindow(hwnd)) << c.what;
    }
}

TEST_F(Modal, OwnerIsDisabledWhileAModalChildRunsAndActiveAgainAfter)
{
    TestDialog owner;
    const HWND ownerWindow = owner.CreateAt({ 0, 0, 400, 300 });
    TestDialog child;
    // Passing ownerWindow makes owner the owner, so child's ShowModal disables it for as long as
    // the loop runs.
    child.CreateAt({ 50, 50, 250, 150 }, ownerWindow);
    bool ownerEnabledInside = true;
    // Samples the owner's state while the child's loop is running, then closes the child.
    Ui::Headless()->WhenIdle([&] {
        ownerEnabledInside = Ui::IsWindowEnabled(ownerWindow);
        child.DoOK();
    });
    EXPECT_EQ(child.ShowModal(Ui::SW_SHOW), Ui::IDOK);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(Ui::IsWindowEnabled(ownerWindow));
    // Once the child closes, activation and focus go back to the owner.
    EXPECT_EQ(Ui::GetActiveWindow(), ownerWindow);
    EXPECT_EQ(Ui::GetFocus(), ownerWindow);
}

TEST_F(Modal, QuitInsideANestedLoopEndsBothLoopsAndIsPostedAgain)
{
    TestDialog outer;
    const HWND outerWindow = outer.CreateAt({ 0, 0, 400, 300 });
    TestDialog inner;
    UINT innerResult = 99;
    bool ownerEnabledInside = true;
    bool ownerEnabledAfterInner = false;
    // Runs in the outer loop and starts the inner modal loop. It returns only when that loop ends,
    // so the second callback below runs in the inner loop's idle.
    Ui::Headless()->WhenIdle([&] {
        inner.CreateAt({ 50, 50, 250, 150 }, outerWindow);
        innerResult = inner.ShowModal(Ui::SW_SHOW);
        ownerEnabledAfterInner = Ui::IsWindowEnabled(outerWindow);
    });
    // The owner is sampled here and found disabled, which shows this runs inside the inner loop.
    // The quit is posted while both loops are live.
    Ui::Headless()->WhenIdle([&] {
        ownerEnabledInside = Ui::IsWindowEnabled(outerWindow);
        Ui::PostQuitMessage(4);
    });
    EXPECT_EQ(outer.ShowModal(Ui::SW_SHOW), 0u) << "no WM_CLOSE was seen";
    // The inner loop also sees no close, so it returns 0 and not the 99 it was seeded with.
    EXPECT_EQ(innerResult, 0u);
    EXPECT_FALSE(ownerEnabledInside);
    // The inner loop re-enables its owner even when a quit ended it.
    EXPECT_TRUE(ownerEnabledAfterInner);
    EXPECT_TRUE(Ui::IsWindow(outerWindow) && inner.GetSafeHwnd()) << "a quit ends loops, not windows";
    Ui::MSG msg;
    ASSERT_TRUE(Ui::PeekMessage(&msg, nullptr, 0, 0, Ui::PM_REMOVE));
    EXPECT_EQ(msg.message, Ui::WM_QUIT) << "posted again for the program's own loop";
    // The exit code given to PostQuitMessage comes back in wParam.
    EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(Modal, CenterWindowOnItsReferenceKeptInsideTheBounds)
{
    // The headless monitor is 1920 x 1080 with a work area of 1920 x 1040.
    enum class Owner { None, Visible, Hidden, Minimised };
    struct Case {
        const char* what;
        Owner owner;
        CRect ownerRect;
        CRect dialog;
        // When set, the dialog centres on other instead of on its owner or the work area.
        bool overOther;
        CPoint expected;
    };
    // Worked numbers: with no owner, (1920 − 400) / 2 = 760 and (1040 − 300) / 2 = 370. At the
    // corner, the owner's centre x of 1860 gives a left edge of 1660, pushed back to 1920 − 400 =
    // 1520, and the top of 50 − 150 = −100 is raised to 0. Over other, centre (1000, 700) less
    // half of 100 gives (950, 650).
    const Case cases[] = {
        { "no owner: the work area", Owner::None, {}, { 0, 0, 400, 300 }, false, { 760, 370 } },
        { "over a visible owner", Owner::Visible, { 100, 100, 500, 400 }, { 0, 0, 400, 300 }, false, { 100, 100 } },
        { "owner at the corner: pulled inside", Owner::Visible, { 1800, 0, 1920, 100 }, { 0, 0, 400, 300 }, false,
            { 1520, 0 } },
        { "hidden owner counts as none", Owner::Hidden, { 100, 100, 500, 400 }, { 0, 0, 400, 300 }, false, { 760, 370 } },
        { "minimised owner counts as none", Owner::Minimised, { 100, 100, 500, 400 }, { 0, 0, 400, 300 }, false,
            { 760, 370 } },
        { "larger than the work area: left and top edges win", Owner::None, {}, { 0, 0, 2000, 1100 }, false, { 0, 0 } },
        { "over another window", Owner::Visible, { 100, 100, 500, 400 }, { 0, 0, 100, 100 }, true, { 950, 650 } },
    };
    for (const Case& c : cases) {
        TestDialog owner, other, dialog;
        HWND ownerWindow = nullptr;
        if (c.owner != Owner::None) {
            ownerWindow = owner.CreateAt(c.ownerRect);
            if (c.owner == Owner::Hidden)
                owner.ShowWindow(Ui::SW_HIDE);
            if (c.owner == Owner::Minimised)
                owner.ShowWindow(Ui::SW_MINIMIZE);
        }
        // Created in every case, so only overOther decides whether it is the reference.
        other.CreateAt({ 900, 600, 1100, 800 });
        dialog.CreateAt(c.dialog, ownerWindow);
        dialog.CenterWindow(c.overOther ? &other : nullptr);
        CRect rect;
        dialog.GetWindowRect(&rect);
        EXPECT_EQ(rect.TopLeft(), c.expected) << c.what << ": got " << rect.left << "," << rect.top;
        // Centring only moves the dialog: it is never resized, even when larger than the work
        // area.
        EXPECT_EQ(rect.Width(), c.dialog.Width()) << c.what;
    }

    TestDialog parent;
    // The parent's client area is 300 × 200, at (300, 300) on the screen.
    const HWND parentWindow = parent.CreateAt({ 300, 300, 600, 500 });
    struct ChildCase {
        const char* what;
        CRect child;
        CPoint expected;
    };
    // Worked numbers: (300 − 100) / 2 = 100 and (200 − 50) / 2 = 75. The 400-wide child would
    // start at −50, so its left edge is held at 0.
    const ChildCase childCases[] = {
        { "child: centred in the parent's client area", { 0, 0, 100, 50 }, { 100, 75 } },
        { "child wider than the parent", { 0, 0, 400, 50 }, { 0, 75 } },
    };
    for (const ChildCase& c : childCases) {
        TestDialog child;
        // As a WS_CHILD window, the child centres within its parent rather than on the monitor.
        child.CreateAt(c.child, parentWindow, Ui::WS_CHILD | Ui::WS_VISIBLE);
        child.CenterWindow();
        CRect rect;
        child.GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates, so subtracting the parent's origin of 300 gives
        // the offset inside the parent.
        EXPECT_EQ(rect.left - 300, c.expected.x) << c.what;
        EXPECT_EQ(rect.top - 300, c.expected.y) << c.what;
    }
}
