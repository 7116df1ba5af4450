#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/paint/DrawnPopup.h"

#include <string>

namespace ZKUI {

// The pop-up that shows a control's tooltip: a small topmost window owned by the
// dialog, drawn by us, shown under the pointer after a short rest.
class TooltipWindow {
public:
    static constexpr int kMaxWidth = 256;
    static constexpr COLORREF kBackground = 0xF5F5F5;
    static constexpr UINT kShowDelayMs = 500;

    explicit TooltipWindow(HWND owner);
    TooltipWindow(const TooltipWindow&) = delete;
    TooltipWindow& operator=(const TooltipWindow&) = delete;

    // Sets the text and shows it after the delay; empty text hides it.
    void Activate(const std::string& text);
    void Deactivate();
    HWND Handle() const { return m_window.Handle(); }
    const std::string& Text() const { return m_text; }

private:
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    bool EnsureWindow();
    void ShowAtPointer();
    void Paint();

    HWND m_owner = nullptr;
    DrawnPopup m_window;
    std::string m_text;
};

} // namespace ZKUI
