/*
 * Draws a progress bar as a background picture stretched over the control, with a piece of the
 * foreground picture on top. Normally that piece runs from the left edge to the progress. While
 * running, a band sweeps across instead, advanced by OnControlTimer. SetRun registers the control
 * with the timer through AddMTimer and removes it, and the destructor removes it too.
 */
#include "zkui/controls/slider/MProgress.h"

#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <algorithm>

namespace ZKUI {

MProgress::MProgress(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
}

MProgress::~MProgress()
{
    if (m_running && m_manager)
        m_manager->DeleteZKTimer(this);
}

const char* MProgress::GetClassNameW() const { return "ZKControl"; }

ImgResInfo* MProgress::Load(const std::string& file)
{
    // With no paint manager, or when the load fails, the current image stays as it was.
    ImgResInfo* image = m_manager ? m_manager->AddImgResInfo(file, 1) : nullptr;
    if (image)
        RepaintWithNewCache();
    return image;
}

int MProgress::SetBackGroundImage(const std::string& file)
{
    ImgResInfo* image = Load(file);
    if (image)
        m_back = image;
    return image != nullptr;
}

int MProgress::SetForeGroundImage(const std::string& file)
{
    ImgResInfo* image = Load(file);
    if (image)
        m_fore = image;
    return image != nullptr;
}

void MProgress::SetProgress(int progress)
{
    progress = std::clamp(progress, 0, std::max(m_max, 0));
    if (progress == m_progress)
        return;
    m_progress = progress;
    RepaintWithNewCache();
}

void MProgress::SetMaxProgress(int maximum)
{
    m_max = maximum;
    // The maximum itself is not checked; a negative one pins the progress at 0.
    m_progress = std::clamp(m_progress, 0, std::max(m_max, 0));
    RepaintWithNewCache();
}

void MProgress::EnableShowText(BOOL on)
{
    m_showText = on;
    RepaintWithNewCache();
}

void MProgress::SetRun(BOOL run, int step)
{
    // Stored even when the state stays the same, so a running band can change speed. It is at
    // least 1, so the band always moves.
    m_runStep = std::max(step, 1);
    if (static_cast<bool>(run) == m_running)
        return;
    m_running = run;
    m_runOffset = 0;
    SetRunTimer(run);
    if (run)
        AddMTimer();
    else if (m_manager)
        m_manager->DeleteZKTimer(this);
    RepaintWithNewCache();
}

int MProgress::OnControlTimer()
{
    if (!m_running)
        return 0;
    // The band leaves the bar entirely before it comes in again at the left.
    m_runOffset = (m_runOffset + m_runStep) % (m_rect.Width() + BandWidth());
    RepaintWithNewCache();
    return 1;
}

// The foreground is laid over the whole bar; part says which piece of it shows.
void MProgress::DrawForeground(HDC dc, CRect part)
{
    part.IntersectRect(part, m_rect);
    if (!m_fore || !m_fore->image || part.IsRectEmpty())
        return;
    const int width = m_rect.Width();
    // Maps the piece's span onto the same share of the frame width, so the picture is cut rather
    // than squeezed. Example: width 200, frame 400, and a piece at 50..100 reads from source x 100
    // with width 100.
    MRender::DrawImage(dc, m_fore->image, part, (part.left - m_rect.left) * m_fore->frameWidth / width, 0,
        part.Width() * m_fore->frameWidth / width, m_fore->frameHeight);
}

void MProgress::DrawControl(HDC& dc, CRect)
{
    if (m_back && m_back->image)
        MRender::DrawImage(dc, m_back->image, m_rect, 0, 0, m_back->frameWidth, m_back->frameHeight);
    if (m_running) {
        const int lead = m_rect.left + m_runOffset;
        DrawForeground(dc, CRect(lead - BandWidth(), m_rect.top, lead, m_rect.bottom));
        return;
    }
    if (m_max > 0 && m_progress > 0)
        DrawForeground(dc, CRect(m_rect.left, m_rect.top, m_rect.left + m_rect.Width() * m_progress / m_max, m_rect.bottom));
    if (m_showText && m_max > 0)
        MRender::DrawTextW(dc, m_rect, std::to_string(m_progress * 100 / m_max) + "%", m_textColor, GetDrawFont(),
            AlignCenter, VAlignCenter, false);
}

} // namespace ZKUI
