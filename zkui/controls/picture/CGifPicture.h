#pragma once

#include "zkui/controls/base/MControlFont.h"
#include "zkui/render/GifFrames.h"

namespace ZKUI {

// An animated picture (GIF): each frame is shown for its own delay, timed by a control
// timer of the window; the animation rests while the control is hidden. A still
// picture shows as its one frame. The picture sits at its natural size, placed by the
// alignment.
class ZKUI_API CGifPicture : public MControlFont {
public:
    CGifPicture(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);
    ~CGifPicture() override;

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlTimer() override;
    void SetControlVisible(BOOL visible) override;

    // A file of the skin folder, or an absolute path; frames is ignored (the file says
    // how many it has). 0 when it cannot be decoded (the control then shows nothing).
    int SetImage(const std::string& file, int frames) override;
    using MControlFont::SetImage;
    // Stops or resumes the animation where it stands.
    void Play(BOOL play);
    int IsPlaying() const { return m_playing; }
    int GetFrameCount() const { return static_cast<int>(m_gif.frames.size()); }
    int GetCurrentFrame() const { return static_cast<int>(m_frame); }
    CSize GetPictureSize() const { return { m_gif.width, m_gif.height }; }

private:
    void ArmTimer();
    void StopTimer();

    GifFrames m_gif;
    size_t m_frame = 0;
    bool m_playing = true;
    bool m_timerRunning = false;
};

} // namespace ZKUI
