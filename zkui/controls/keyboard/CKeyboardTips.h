#pragma once

#include "zkui/core/MWindow.h"
#include "zkui/render/RenderTypes.h"

#include <string>

namespace ZKUI {

// The small pop-up above an annotated key of the on-screen keyboard: the key's
// description as its title and the note under it, on the skin's tip background.
class ZKUI_API CKeyboardTips : public MWindow {
public:
    static constexpr const char* kTitle = "KeyboardTip Window";
    static constexpr const char* kBackground = "img_tip_bk.png";
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 80;
    static constexpr BYTE kWindowAlpha = 245;
    static constexpr ARGB kTitleColour = 0xFF4BA5C9;
    static constexpr ARGB kTextColour = 0xFFFFFFFF;

    const char* GetWindowClassName() const override;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // A visible, layered pop-up owned by owner (kept hidden until the first message).
    bool CreateFor(HWND owner);
    // Nothing when all four equal what is shown. Otherwise stores them and, with a
    // title, puts the window's bottom centre at point (screen coordinates) and repaints.
    void SetAirBladderMsg(const std::string& title, const std::string& subtitle, const std::string& text, CPoint point);

    const std::string& GetTitle() const { return m_title; }
    const std::string& GetSubtitle() const { return m_subtitle; }
    const std::string& GetText() const { return m_text; }

private:
    void Paint();

    std::string m_title;
    std::string m_subtitle;
    std::string m_text;
    CPoint m_point;
    Image m_background;
};

} // namespace ZKUI
