#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/core/ZKUIExport.h"
#include "zkui/paint/DrawnPopup.h"

#include <string>

namespace ZKUI {

class PaintManager;
struct ImgResInfo;

// Which side of the balloon points at its point; a sticky balloon points up and stays
// until it is hidden, every other one hides itself after five seconds.
enum AIRBLADDER_TYPE : int {
    AirBladderArrowLeft = 0,
    AirBladderArrowRight = 1,
    AirBladderArrowTop = 2,
    AirBladderNoArrow = 3,
    AirBladderSticky = 4,
};

// How the text reads: a plain hint or a warning.
enum AIRBLADDER_MODE : int { AirBladderInfo = 0, AirBladderWarning = 1 };

// The balloon tip of a dialog: a pop-up beside a point with a short text and an arrow
// towards the point, drawn from the skin's tip images.
class ZKUI_API MAirBladder {
public:
    static constexpr UINT kHideTimer = 10;
    static constexpr UINT kHideAfterMs = 5000;
    static constexpr int kMaxTextWidth = 260;

    MAirBladder(HWND owner, PaintManager& skins);
    ~MAirBladder();
    MAirBladder(const MAirBladder&) = delete;
    MAirBladder& operator=(const MAirBladder&) = delete;

    // point: on the screen. Nothing happens when all four equal what is shown; else
    // the balloon fits itself to the text and shows.
    void SetAirBladderMsg(const std::string& text, POINT point, AIRBLADDER_TYPE type, AIRBLADDER_MODE mode);
    void Show(bool show);
    bool IsShown() const;
    AIRBLADDER_TYPE GetType() const { return m_type; }
    const std::string& GetText() const { return m_text; }
    HWND Handle() const { return m_window.Handle(); }

private:
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    bool EnsureWindow();
    void Layout();
    void Paint();
    CSize ArrowSize() const;

    HWND m_owner = nullptr;
    PaintManager& m_skins;
    DrawnPopup m_window;
    std::string m_text;
    POINT m_point { -1, -1 };
    AIRBLADDER_TYPE m_type = AirBladderArrowLeft;
    AIRBLADDER_MODE m_mode = AirBladderInfo;
    bool m_set = false;
    ImgResInfo* m_background = nullptr;
    ImgResInfo* m_arrow = nullptr;
    // Where the bubble and the arrow sit in the window.
    CRect m_bubble;
    CRect m_arrowRect;
};

} // namespace ZKUI
