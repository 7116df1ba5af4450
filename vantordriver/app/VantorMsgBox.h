#pragma once

#include "zkui/core/MDialog.h"

#include <string>

// The program's only message box: a borderless toast with one line of text that closes
// itself after two seconds.
class VantorMsgBox : public ZKUI::MDialog {
public:
    static constexpr ZKUI::UINT kCloseTimer = 100;
    static constexpr ZKUI::UINT kShowMs = 2000;
    static constexpr int kHeight = 50;

    VantorMsgBox(ZKUI::HWND owner, std::string text);

    int OnInitDialog() override;
    void InitUI(ZKUI::CRect client) override;
    void UISize(ZKUI::CRect client) override;
    ZKUI::LRESULT OnMessage(ZKUI::UINT id, ZKUI::UINT code, ZKUI::WPARAM wParam, ZKUI::LPARAM lParam) override;
    void OnTimer(ZKUI::UINT id) override;

    const std::string& Text() const { return m_text; }

private:
    ZKUI::HWND m_owner = nullptr;
    std::string m_text;
};

// One copy of the routine that shows the box. While a box raised through a copy is
// open, the same copy shows nothing more, so boxes never stack on each other; other
// copies (other groups of callers) are not held back.
class ToastRoutine {
public:
    // The modal result, or 1 at once while this copy's box is showing.
    int ShowToast(const std::string& text, ZKUI::HWND owner, int width);
    bool IsShowing() const { return m_showing; }

private:
    bool m_showing = false;
};
