/*
 * Checks the popup menu window with real input: a click on an item, the result of ShowModal,
 * disabled items and separators, checkable groups, sub-menus, keyboard walking, dismissal,
 * placement on the work area and widening for long titles. Each menu is made by MakeMenu and
 * belongs to an OwnerDialog, which records every message sent with kMenuMessage as a (wParam,
 * lParam) pair. Input is sent at screen points worked out by ItemCentre, and PumpReady lets the
 * windows handle it before anything is checked. A closed menu is detected by its window no longer
 * existing.
 */
#include "platform/ui/InputSimulator.h"
#include "platform/ui/WindowSystem.h"
#include "tests/zkui/PaintedDialog.h"
#include "zkui/controls/menu/MenuItem.h"
#include "zkui/controls/menu/MenuPlacement.h"
#include "zkui/controls/menu/VantorMenuWnd.h"
#include "zkui/core/ControlNotify.h"

#include <memory>
#include <tuple>

namespace Ui = Platform::Ui;
using namespace ZkuiTest;

namespace {

// The message id that menus made by MakeMenu send to the owner. The owner records only messages
// with this id.
constexpr UINT kMenuMessage = 7642;
constexpr uint32_t kKeyDown = 0xff54;
constexpr uint32_t kKeyRight = 0xff53;
constexpr uint32_t kKeyReturn = 0xff0d;
constexpr uint32_t kKeyEscape = 0xff1b;

// Only wParam and lParam are compared, because every recorded message has the same id.
struct Posted {
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Posted& other) const { return std::tie(wParam, lParam) == std::tie(other.wParam, other.lParam); }
};

// The window that owns the menus and keeps every menu message it receives.
class OwnerDialog : public PaintedDialog {
public:
    OwnerDialog() { CreateAt({ 100, 100, 900, 700 }); }

    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == kMenuMessage)
            posted.push_back({ wParam, lParam });
        // Passes the message on, so the dialog's usual handling still runs after recording.
        return PaintedDialog::OnWindowMessage(msg, wParam, lParam);
    }

    std::vector<Posted> posted;
};

class Menus : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        m_ownerWindow = std::make_unique<OwnerDialog>();
    }

    void TearDown() override
    {
        m_ownerWindow.reset();
        HeadlessTest::TearDown();
    }

    // A menu at (200, 150) with items 1 to 3, a separator and a disabled item 5.
    std::unique_ptr<VantorMenuWnd> MakeMenu(CPoint at = { 200, 150 })
    {
        auto menu = std::make_unique<VantorMenuWnd>(nullptr);
        // Menus here start 180 pixels wide, the width that AWideTitleWidensTheMenuToShowItWhole
        // expects to be exceeded.
        EXPECT_TRUE(menu->Create(m_ownerWindow->GetSafeHwnd(), at, kMenuMessage, "", 0, 180, 0));
        menu->AddMenu("Profile A", 1);
        menu->AddMenu("Profile B", 2);
        menu->AddMenu("Profile C", 3);
        menu->AddSeparator(4);
        menu->AddMenu("Disabled", 5);
        // Disabled after it is added, so it still takes a row and the keyboard must skip it.
        menu->GetItem(5)->SetEnabled(FALSE);
        return menu;
    }

    static POINT ItemCentre(MenuWnd& menu, UINT id)
    {
        POINT centre { menu.GetItem(id)->GetRect().CenterPoint().x, menu.GetItem(id)->GetRect().CenterPoint().y };
        // Item rects are in the menu's client area, but simulated input uses screen points.
        Ui::ClientToScreen(menu.GetSafeHwnd(), &centre);
        return centre;
    }

    static void Show(MenuWnd& menu)
    {
        menu.ShowWindow(Ui::SW_SHOW);
        // Lets the menu appear and become ready before any input is sent.
        PumpReady();
    }

    std::unique_ptr<OwnerDialog> m_ownerWindow;
};

TEST_F(Menus, AClickOnAnItemTellsTheOwnerItsIdAndClosesTheMenu)
{
    auto menu = MakeMenu();
    Show(*menu);
    Ui::Input().Click(ItemCentre(*menu, 2));
    PumpReady();
    EXPECT_FALSE(Ui::IsWindow(menu->GetSafeHwnd()));
    ASSERT_FALSE(m_ownerWindow->posted.empty());
    // A click reports MCTL_CLICKED with the item id in lParam.
    EXPECT_EQ(m_ownerWindow->posted.back(), (Posted { MCTL_CLICKED, 2 }));
    // Moving over the item on the way reported a hover of the same item.
    EXPECT_EQ(m_ownerWindow->posted.front(), (Posted { MCTL_HOVER, 2 }));
}

TEST_F(Menus, ShowModalReturnsTheChosenIdAndZeroWhenDismissed)
{
    auto menu = MakeMenu();
    Show(*menu);
    Ui::Input().Click(ItemCentre(*menu, 3));
    // The click is sent before ShowModal starts. Its loop handles that click and returns the
    // chosen id.
    EXPECT_EQ(menu->ShowModal(Ui::SW_SHOW), 3u);

    auto dismissed = MakeMenu();
    Show(*dismissed);
    Ui::Input().PressKey(kKeyEscape);
    EXPECT_EQ(dismissed->ShowModal(Ui::SW_SHOW), 0u);
    // Escape makes ShowModal return 0. The owner window stays enabled throughout.
    EXPECT_TRUE(Ui::IsWindowEnabled(m_ownerWindow->GetSafeHwnd())) << "a menu never disables its owner";
}

TEST_F(Menus, DisabledItemsAndSeparatorsTakeNoClick)
{
    auto menu = MakeMenu();
    Show(*menu);
    Ui::Input().Click(ItemCentre(*menu, 5));
    Ui::Input().Click(ItemCentre(*menu, 4));
    PumpReady();
    EXPECT_TRUE(Ui::IsWindow(menu->GetSafeHwnd()));
    // Neither click produced any message, and the menu stays open.
    EXPECT_TRUE(m_ownerWindow->posted.empty());
}

TEST_F(Menus, ACheckableItemReportsItsOldCheckOnPressAndStaysOpen)
{
    auto menu = MakeMenu();
    for (UINT id : { 1u, 2u })
        menu->GetItem(id)->SetCheckable(TRUE);
    menu->GetItem(3)->SetCheckable(TRUE);
    // An empty group name makes item 3 ungrouped, while items 1 and 2 share a group.
    menu->GetItem(3)->SetGroupName("");
    Show(*menu);

    // Grouped items stay checked on a second click and uncheck their siblings; an
    // ungrouped one toggles.
    struct Step {
        UINT id;
        Posted posted;
        std::vector<int> checks;
    };
    // Each press reports the item's check from before the press in wParam and the item id in
    // lParam. Item 1 stays checked on its second press. Checking 2 unchecks 1. Ungrouped item 3
    // toggles on and off without touching 2.
    const Step steps[] = {
        { 1, { 0, 1 }, { 1, 0, 0 } },
        { 1, { 1, 1 }, { 1, 0, 0 } },
        { 2, { 0, 2 }, { 0, 1, 0 } },
        { 3, { 0, 3 }, { 0, 1, 1 } },
        { 3, { 1, 3 }, { 0, 1, 0 } },
    };
    for (const Step& step : steps) {
        m_ownerWindow->posted.clear();
        Ui::Input().MoveMouse(ItemCentre(*menu, step.id));
        PumpReady();
        // Cleared again after the move, because the move itself posts a hover, and only the press
        // message is compared.
        m_ownerWindow->posted.clear();
        Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Down);
        PumpReady();
        EXPECT_EQ(m_ownerWindow->posted, std::vector<Posted> { step.posted }) << "press on " << step.id;
        Ui::Input().Button(Ui::MouseButton::Left, Ui::KeyDirection::Up);
        PumpReady();
        EXPECT_EQ((std::vector<int> { menu->GetItem(1)->GetCheck(), menu->GetItem(2)->GetCheck(),
                      menu->GetItem(3)->GetCheck() }),
            step.checks)
            << "after clicking " << step.id;
    }
    // Checkable items never close the menu.
    EXPECT_TRUE(Ui::IsWindow(menu->GetSafeHwnd()));
}

TEST_F(Menus, ASubMenuOpensOnHoverAndEscapeClosesOnlyTheInnermost)
{
    auto menu = MakeMenu();
    menu->AddMenu("More", 6, "", 1);
    VantorMenuWnd sub(nullptr);
    // Uses a different message id, so anything this sub-menu sends is not recorded by the owner.
    ASSERT_TRUE(sub.Create(m_ownerWindow->GetSafeHwnd(), { 0, 0 }, kMenuMessage + 1, "", 0, 160, 0));
    sub.AddMenu("Left Button", 82);
    sub.AddMenu("Right Button", 83);
    menu->GetItem(6)->SetPopupMenu(&sub);
    Show(*menu);

    Ui::Input().MoveMouse(ItemCentre(*menu, 6));
    PumpReady();
    ASSERT_TRUE(Ui::IsWindowVisible(sub.GetSafeHwnd()));
    EXPECT_EQ(menu->GetOpenSubMenu(), &sub);
    RECT subRect {};
    RECT menuRect {};
    Ui::GetWindowRect(sub.GetSafeHwnd(), &subRect);
    Ui::GetWindowRect(menu->GetSafeHwnd(), &menuRect);
    // The sub-menu opens at the parent's right edge, allowing 10 pixels of overlap.
    EXPECT_GE(subRect.left, menuRect.right - 10) << "beside its row";

    Ui::Input().PressKey(kKeyEscape);
    PumpReady();
    EXPECT_FALSE(Ui::IsWindow(sub.GetSafeHwnd()));
    EXPECT_TRUE(Ui::IsWindowVisible(menu->GetSafeHwnd()));
    // After the inner menu closes, the outer menu is active again, so the next Escape closes it.
    EXPECT_EQ(Ui::GetActiveWindow(), menu->GetSafeHwnd()) << "the keys go back to the outer menu";

    Ui::Input().PressKey(kKeyEscape);
    PumpReady();
    EXPECT_FALSE(Ui::IsWindow(menu->GetSafeHwnd()));
}

TEST_F(Menus, AChoiceInASubMenuClosesTheWholeChain)
{
    auto menu = MakeMenu();
    menu->AddMenu("More", 6, "", 1);
    VantorMenuWnd sub(nullptr);
    ASSERT_TRUE(sub.Create(m_ownerWindow->GetSafeHwnd(), { 0, 0 }, kMenuMessage, "", 0, 160, 0));
    sub.AddMenu("Left Button", 82);
    menu->GetItem(6)->SetPopupMenu(&sub);
    Show(*menu);
    Ui::Input().MoveMouse(ItemCentre(*menu, 6));
    PumpReady();
    ASSERT_TRUE(Ui::IsWindowVisible(sub.GetSafeHwnd()));
    Ui::Input().Click(ItemCentre(sub, 82));
    PumpReady();
    EXPECT_FALSE(Ui::IsWindow(sub.GetSafeHwnd()));
    EXPECT_FALSE(Ui::IsWindow(menu->GetSafeHwnd()));
    // The sub-menu's choice reaches the owner, and both the sub-menu and its parent are destroyed.
    EXPECT_EQ(m_ownerWindow->posted.back(), (Posted { MCTL_CLICKED, 82 }));
}

TEST_F(Menus, TheKeyboardWalksTheItemsOpensSubMenusAndChooses)
{
    auto menu = MakeMenu();
    menu->AddMenu("More", 6, "", 1);
    VantorMenuWnd sub(nullptr);
    ASSERT_TRUE(sub.Create(m_ownerWindow->GetSafeHwnd(), { 0, 0 }, kMenuMessage, "", 0, 160, 0));
    sub.AddMenu("Left Button", 82);
    sub.AddMenu("Right Button", 83);
    menu->GetItem(6)->SetPopupMenu(&sub);
    Show(*menu);

    // Down four times: A, B, C, then past the separator and the disabled row to More.
    for (int i = 0; i < 4; ++i)
        Ui::Input().PressKey(kKeyDown);
    PumpReady();
    EXPECT_TRUE(menu->GetItem(6)->IsHover());
    // Highlighting a row with the keyboard does not open its sub-menu. Right opens it.
    EXPECT_FALSE(Ui::IsWindowVisible(sub.GetSafeHwnd())) << "passing over a row opens nothing";
    Ui::Input().PressKey(kKeyRight);
    PumpReady();
    ASSERT_TRUE(Ui::IsWindowVisible(sub.GetSafeHwnd()));
    Ui::Input().PressKey(kKeyDown);
    Ui::Input().PressKey(kKeyReturn);
    PumpReady();
    // In the sub-menu, Down moves from the first item to "Right Button", and Return chooses it.
    // The choice closes the outer menu too.
    EXPECT_EQ(m_ownerWindow->posted.back(), (Posted { MCTL_CLICKED, 83 }));
    EXPECT_FALSE(Ui::IsWindow(menu->GetSafeHwnd()));
}

TEST_F(Menus, AClickOutsideOrFocusGoingElsewhereClosesTheMenus)
{
    auto menu = MakeMenu();
    Show(*menu);
    // Screen (700, 600) is on the owner dialog, outside the menu.
    Ui::Input().Click({ 700, 600 });
    PumpReady();
    EXPECT_FALSE(Ui::IsWindow(menu->GetSafeHwnd())) << "click on the owner";

    auto again = MakeMenu();
    again->AddMenu("More", 6, "", 1);
    VantorMenuWnd sub(nullptr);
    ASSERT_TRUE(sub.Create(m_ownerWindow->GetSafeHwnd(), { 0, 0 }, kMenuMessage, "", 0, 160, 0));
    sub.AddMenu("Left Button", 82);
    again->GetItem(6)->SetPopupMenu(&sub);
    Show(*again);
    Ui::Input().MoveMouse(ItemCentre(*again, 6));
    PumpReady();
    ASSERT_TRUE(Ui::IsWindowVisible(sub.GetSafeHwnd()));
    // Taking the activation away from every window closes both menus and reports no click.
    Ui::SetActiveWindow(nullptr);
    PumpReady();
    EXPECT_FALSE(Ui::IsWindow(sub.GetSafeHwnd()));
    EXPECT_FALSE(Ui::IsWindow(again->GetSafeHwnd()));
    EXPECT_TRUE(m_ownerWindow->posted.empty() || m_ownerWindow->posted.back().wParam != MCTL_CLICKED);
}

TEST(MenuPlacement, APopUpStaysOnTheWorkArea)
{
    const CRect work(0, 0, 1920, 1040);
    struct Case {
        CPoint anchor;
        CSize size;
        CPoint flipTo;
        CPoint expected;
    };
    // The work area is 1920 x 1040. A menu at x 1850 would end at 2030, so it opens to the left:
    // 1850 - 180 = 1670. At y 1000 it would end at 1200, so it opens above: 1000 - 200 = 800. The
    // sub-menu case places its right edge at flipTo x: 1600 - 180 = 1420, and keeps the anchor's
    // y. A 1200-pixel-tall menu is pinned to top 0. Negative anchors are moved to (0, 0).
    const Case cases[] = {
        { { 100, 100 }, { 180, 200 }, { 100, 100 }, { 100, 100 } }, // fits
        { { 1850, 100 }, { 180, 200 }, { 1850, 100 }, { 1670, 100 } }, // opens to the left of the pointer
        { { 100, 1000 }, { 180, 200 }, { 100, 1000 }, { 100, 800 } }, // opens above
        { { 1800, 100 }, { 180, 200 }, { 1600, 136 }, { 1420, 100 } }, // a sub-menu flips to its parent's left
        { { 40, 1000 }, { 180, 1200 }, { 40, 1000 }, { 40, 0 } }, // taller than the screen: its top shows
        { { -50, -20 }, { 180, 200 }, { -50, -20 }, { 0, 0 } }, // off the top left
    };
    for (const Case& c : cases) {
        const CPoint at = ZKUI::PlaceOnWorkArea(c.anchor, c.size, work, c.flipTo);
        EXPECT_EQ(at.x, c.expected.x) << c.anchor.x << "," << c.anchor.y;
        EXPECT_EQ(at.y, c.expected.y) << c.anchor.x << "," << c.anchor.y;
    }
}

TEST_F(Menus, AMenuNearTheScreenCornerOpensInsideTheWorkArea)
{
    // Near the bottom-right corner the menu opens to the left of and above the point, so its right
    // edge stays at or before 1900 and its bottom at or before 1030.
    auto menu = MakeMenu({ 1900, 1030 });
    RECT rect {};
    Ui::GetWindowRect(menu->GetSafeHwnd(), &rect);
    EXPECT_LE(rect.right, 1900);
    // 12 + 144 + 4 + 12 = 172 pixels.
    EXPECT_LE(rect.bottom, 1030);
    EXPECT_GE(rect.top, 0);
    // Five rows, a separator and the margins.
    EXPECT_EQ(rect.bottom - rect.top, 12 + 4 * 36 + 4 + 12);
}

TEST_F(Menus, AWideTitleWidensTheMenuToShowItWhole)
{
    auto menu = MakeMenu();
    const CRect before = menu->GetItem(1)->GetRect();
    menu->AddMenu("Save to custom mode 5 and keep the lights as they are now", 9);
    MenuItem* wide = menu->GetItem(9);
    // Adding the long title widens the menu past its starting 180.
    EXPECT_GT(menu->GetMenuWidth(), 180);
    EXPECT_GE(wide->GetRect().Width(), wide->ContentWidth());
    // Item 1 is widened too, so every row shares the new width.
    EXPECT_GT(menu->GetItem(1)->GetRect().Width(), before.Width()) << "every row follows the width";
}

TEST_F(Menus, GetItemScreenPointIsTheRowsTopRightOrTheCursor)
{
    auto menu = MakeMenu();
    Ui::Input().MoveMouse({ 333, 444 });
    PumpReady();
    // Id 77 does not exist, so the point falls back to the cursor position set just above.
    const CPoint missing = menu->GetItemScreenPoint(77);
    EXPECT_EQ(missing, CPoint(333, 444));
    const CRect row = menu->GetItem(2)->GetRect();
    // The menu's client area starts at (200, 150), where MakeMenu put it. The point is that origin
    // plus the row's top-right corner.
    EXPECT_EQ(menu->GetItemScreenPoint(2), CPoint(200 + row.right, 150 + row.top));
}

} // namespace
