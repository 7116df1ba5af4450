#pragma once

#include "zkui/core/MDialog.h"

namespace ZKUI {

// A small skinned pop-up with its own controls, owned by a window and reporting to a
// parent object, as a dialog reports to the program.
class ZKUI_API MPopupWnd : public MDialog {
public:
    explicit MPopupWnd(MObject* parent, UINT id = 0);

    const char* GetClassNameW() const override;
    // A hidden pop-up of the owner at the screen rectangle, with the drop shadow; null
    // when it cannot be made.
    HWND Create(HWND owner, CRect screenRect);
    // Hands an event of the pop-up on to the parent object under the pop-up's id.
    LRESULT SendMessageToParent(UINT code, WPARAM wParam, LPARAM lParam);
    void SetParent(MObject* parent) { m_parentObject = parent; }
    MObject* GetParent() const { return m_parentObject; }

private:
    MObject* m_parentObject = nullptr;
    UINT m_id = 0;
};

} // namespace ZKUI
