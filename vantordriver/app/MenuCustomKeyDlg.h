#pragma once

#include "vantordriver/keys/KeyCapture.h"
#include "vantordriver/app/KeyMenuPopup.h"

// The key-capture pop-up of the key menu: the keys pressed while it has the keyboard
// show in its edit; "OK" posts the capture to the owner, "Cancel" starts over.
class MenuCustomKeyDlg : public KeyMenuPopup {
public:
    static constexpr int kWidth = 143;
    static constexpr int kHeight = 136;
    // Posted to the owner when the user confirms the captured keys.
    static constexpr ZKUI::UINT UM_KEY_CAPTURED = 1836;
    enum ControlId : unsigned { kCaptureEdit = 31, kHint = 32, kCancelButton = 33, kOkButton = 34 };

    // The pop-up at the screen point, shown without taking the keyboard from the menu.
    bool Open(ZKUI::HWND owner, ZKUI::CPoint screenPoint);
    const KeyCapture& Capture() const { return m_capture; }

    const char* GetClassNameW() const override { return "MenuCustomKeyDlg"; }
    void InitUI(ZKUI::CRect client) override;
    void UISize(ZKUI::CRect client) override;
    ZKUI::LRESULT OnMessage(ZKUI::UINT id, ZKUI::UINT code, ZKUI::WPARAM wParam, ZKUI::LPARAM lParam) override;
    ZKUI::LRESULT OnWindowMessage(ZKUI::UINT msg, ZKUI::WPARAM wParam, ZKUI::LPARAM lParam) override;

private:
    void StartCapture();
    void TakeKey(ZKUI::WPARAM virtualKey, ZKUI::LPARAM keyData);
    void ShowCapture();

    KeyCapture m_capture;
    bool m_capturing = false;
};
