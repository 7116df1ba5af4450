#pragma once

#include "zkui/core/MDialog.h"

#include <string>

namespace ZKUI {

class MPicture;

// A small layered window that shows work going on: a background picture, a turning
// animation played from a strip, and a close button.
class ZKUI_API LoadingWnd : public MDialog {
public:
    static constexpr UINT kAnimationTimer = 1;
    static constexpr UINT kFrameMs = 90;
    static constexpr UINT kCloseId = 1;

    LoadingWnd();

    const char* GetClassNameW() const override;
    // A hidden window of the owner at the screen rectangle; null when it cannot be made.
    HWND CreateDlg(HWND owner, CRect screenRect);
    // Before CreateDlg: the background picture and the animation strip (skin files).
    void SetBackImage(const std::string& file) { m_backImage = file; }
    int LoadAnimateImage(const std::string& file, int frames);
    int GetFrame() const { return m_frame; }

    void InitUI(CRect client) override;
    void UISize(CRect client) override;
    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT id) override;

private:
    void ShowFrame();

    std::string m_backImage = "logo/logo_loading.png";
    std::string m_animation = "loading/loading.png";
    int m_frames = 8;
    int m_frame = 0;
    MPicture* m_picture = nullptr;
};

} // namespace ZKUI
