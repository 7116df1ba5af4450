/*
 * Builds the step list's right-click menu, adding the delete item only when row is 0 or more, and
 * keeps the row for Row() once the choice arrives; a new Open and the destructor both go through
 * Close first.
 */
#include "vantordriver/app/MacroStepMenu.h"

#include "platform/ui/WindowSystem.h"
#include "vantordriver/shell/Texts.h"

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

constexpr int kTextInsertDelay = 376;
constexpr int kTextDelete = 377;

} // namespace

MacroStepMenu::~MacroStepMenu() { Close(); }

bool MacroStepMenu::Open(HWND owner, int row, CPoint screenPoint)
{
    // A second right click replaces the open menu instead of leaving two of them.
    Close();
    m_row = row;
    m_menu = CustomKeyMenu::MakeMenu(owner, screenPoint, UM_STEP_MENU);
    if (!m_menu)
        return false;
    m_menu->AddMenu(GetText(kTextInsertDelay), kInsertDelayItem);
    if (row >= 0)
        m_menu->AddMenu(GetText(kTextDelete), kDeleteStepItem);
    m_menu->ShowWindow(Ui::SW_SHOW);
    return true;
}

void MacroStepMenu::Close()
{
    // After a choice the menu has destroyed its window itself.
    if (m_menu && Ui::IsWindow(m_menu->GetSafeHwnd()))
        m_menu->DestroyWindow();
    m_menu.reset();
}

std::vector<MacroStepMenu::ShownItem> MacroStepMenu::ShownItems() const
{
    std::vector<ShownItem> shown;
    if (m_menu)
        CustomKeyMenu::AddShownItems(*m_menu, m_menu->GetPaintManager(), shown);
    return shown;
}
