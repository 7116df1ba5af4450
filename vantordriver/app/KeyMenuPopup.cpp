/*
 * Shows the pop-up without activating it, so the menu keeps keyboard focus, and posts its messages
 * to the owner recorded by OpenAt.
 */
#include "vantordriver/app/KeyMenuPopup.h"

#include "platform/ui/WindowSystem.h"

namespace Ui = Platform::Ui;
using namespace ZKUI;

bool KeyMenuPopup::OpenAt(HWND owner, CRect screenRect)
{
    m_owner = owner;
    if (!Create(owner, screenRect))
        return false;
    ShowWindow(Ui::SW_SHOWNOACTIVATE);
    return true;
}

void KeyMenuPopup::PostToOwner(UINT message, LPARAM lParam) const
{
    if (m_owner)
        Ui::PostMessage(m_owner, message, 0, lParam);
}
