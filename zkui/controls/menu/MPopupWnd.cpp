/*
 * Creates a skinned pop-up tool window with a drop shadow and relays its events to a parent
 * object. The relayed events carry the id given at construction. With no parent object,
 * SendMessageToParent returns 0.
 */
#include "zkui/controls/menu/MPopupWnd.h"

#include "platform/core/Log.h"

using namespace Platform::Ui;

namespace ZKUI {
namespace {
constexpr const char* kTitle = "Popup Window";
} // namespace

MPopupWnd::MPopupWnd(MObject* parent, UINT id) : m_parentObject(parent), m_id(id) {}

const char* MPopupWnd::GetClassNameW() const { return "MPopupWnd"; }

HWND MPopupWnd::Create(HWND owner, CRect screenRect)
{
    const HWND hwnd = MWindow::Create(owner, kTitle, WS_POPUP, WS_EX_TOOLWINDOW, screenRect);
    if (!hwnd) {
        Platform::Log(Platform::LogLevel::Error, "zkui", "the pop-up window cannot be created");
        return nullptr;
    }
    // Dragging is turned off and the shadow is added only once the window exists.
    m_paintManager.EnableWndDrag(FALSE);
    CreateShadow(TRUE);
    return hwnd;
}

LRESULT MPopupWnd::SendMessageToParent(UINT code, WPARAM wParam, LPARAM lParam)
{
    return m_parentObject ? m_parentObject->OnBaseMessage(m_id, code, wParam, lParam) : 0;
}

} // namespace ZKUI
