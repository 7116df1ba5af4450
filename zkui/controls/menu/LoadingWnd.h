#pragma once

#include "zkui/core/MDialog.h"

#include <string>

namespace ZKUI {

class CGifPicture;
class MPicture;

// A small layered window that shows work going on: a background picture, a turning
// animation played from a strip or an animated GIF, and a close button.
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
    // An animated GIF (skin file or absolute path) in place of the strip; it keeps its
    // own frame times. 0 when the window exists and the file cannot be decoded.
    int LoadGifImage(const std::string& file);
    int GetFrame() const { return m_frame; }

    void InitUI(CRect client) override;
    void UISize(CRect client) override;
    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT id) override;

private:
    void ShowFrame();
    int ShowGif();
    void PlaceAnimation(CRect client);

    std::string m_backImage = "logo/logo_loading.png";
    std::string m_animation = "loading/loading.png";
    int m_frames = 8;
    int m_frame = 0;
    // Set while a GIF is the animation.
    std::string m_gifFile;
    MPicture* m_picture = nullptr;
    CGifPicture* m_gif = nullptr;
};

} // namespace ZKUI
