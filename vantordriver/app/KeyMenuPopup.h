#pragma once

#include "zkui/controls/menu/MPopupWnd.h"

// A pop-up beside a row of the key menu: shown without taking the keyboard from the
// menu, and reporting to the window that owns it by posted messages.
class KeyMenuPopup : public ZKUI::MPopupWnd {
public:
    KeyMenuPopup() : ZKUI::MPopupWnd(nullptr) {}

protected:
    bool OpenAt(ZKUI::HWND owner, ZKUI::CRect screenRect);
    void PostToOwner(ZKUI::UINT message, ZKUI::LPARAM lParam) const;

private:
    ZKUI::HWND m_owner = nullptr;
};
