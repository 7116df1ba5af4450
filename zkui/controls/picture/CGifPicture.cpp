/*
 * Plays a decoded GIF one frame at a time. SetImage loads the frames and restarts at frame 0. Each
 * timer tick advances the frame, re-arms the timer with that frame's own delay and repaints. Play,
 * visibility and an attached manager all gate ArmTimer, so the timer runs only while all three
 * hold.
 */
#include "zkui/controls/picture/CGifPicture.h"

#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

namespace ZKUI {

namespace {
// The only timer id this control uses, given to both SetTimer and KillTimer.
constexpr UINT kFrameTimer = 1;
}

CGifPicture::CGifPicture(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
}

CGifPicture::~CGifPicture()
{
    // The manager drops this control's timer before the control goes away, so no tick reaches it
    // afterwards.
    if (m_manager)
        m_manager->KillTimer(this);
}

const char* CGifPicture::GetClassNameW() const { return "ZKControl"; }

int CGifPicture::SetImage(const std::string& file, int)
{
    StopTimer();
    // A leading '/' marks an absolute path; anything else, an empty name included, is taken
    // relative to the skin folder.
    const std::string path = !file.empty() && file.front() == '/' ? file : PaintManager::GetSkinFolder() + file;
    m_gif = GifFrames::Load(path);
    m_frame = 0;
    ArmTimer();
    RepaintWithNewCache();
    return m_gif.frames.empty() ? 0 : 1;
}

void CGifPicture::Play(BOOL play)
{
    m_playing = play;
    if (play)
        ArmTimer();
    else
        StopTimer();
}

void CGifPicture::SetControlVisible(BOOL visible)
{
    MControlFont::SetControlVisible(visible);
    if (visible)
        ArmTimer();
    else
        StopTimer();
}

// Each frame has its own delay, so the timer is re-armed per frame.
void CGifPicture::ArmTimer()
{
    StopTimer();
    if (!m_manager || !m_playing || !m_visible || m_frame >= m_gif.frames.size())
        return;
    const unsigned delay = m_gif.frames[m_frame].delayMs;
    // A zero delay leaves the frame up with no timer, so the animation rests on that frame.
    if (delay == 0)
        return;
    // Records whether SetTimer succeeded; OnControlTimer ignores ticks while this is false.
    m_timerRunning = m_manager->SetTimer(this, kFrameTimer, delay) != 0;
}

void CGifPicture::StopTimer()
{
    if (m_timerRunning && m_manager)
        m_manager->KillTimer(this, kFrameTimer);
    m_timerRunning = false;
}

int CGifPicture::OnControlTimer()
{
    // A still picture (one frame) has nothing to advance to.
    if (!m_timerRunning || m_gif.frames.size() < 2)
        return 0;
    // Wraps to the first frame after the last; with 4 frames, 3 becomes 0.
    m_frame = (m_frame + 1) % m_gif.frames.size();
    ArmTimer();
    RepaintWithNewCache();
    return 1;
}

void CGifPicture::DrawControl(HDC& dc, CRect)
{
    if (m_frame >= m_gif.frames.size() || !m_gif.frames[m_frame].image)
        return;
    const CPoint at = MRender::GetOriginPoint(m_rect, m_gif.width, m_gif.height, m_align, m_vAlign);
    MRender::ClipRect(dc, m_rect);
    MRender::DrawImage(dc, m_gif.frames[m_frame].image, CRect(at.x, at.y, at.x + m_gif.width, at.y + m_gif.height), 0, 0,
        m_gif.width, m_gif.height);
    MRender::RestoreClip(dc);
}

} // namespace ZKUI
