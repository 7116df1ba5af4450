/*
 * Animates a switch between frames of one skin strip. SlideTo records the old and new index and
 * resets a step counter, each timer tick advances it, and DrawControl draws both pictures shifted
 * by an eased offset until the counter reaches kSlideSteps. m_step equal to kSlideSteps means at
 * rest.
 */
#include "zkui/controls/picture/CSliderPicture.h"

#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

namespace ZKUI {

namespace {
constexpr UINT kSlideTimer = 1;
}

CSliderPicture::CSliderPicture(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
    m_imageCount = 1;
}

CSliderPicture::~CSliderPicture()
{
    if (m_manager)
        m_manager->KillTimer(this);
}

const char* CSliderPicture::GetClassNameW() const { return "ZKControl"; }

void CSliderPicture::SlideTo(int index)
{
    if (!m_image || index < 0 || index >= m_image->frames || index == m_current)
        return;
    m_previous = m_current;
    m_current = index;
    StopTimer();
    // Without a manager or a running timer the slide is skipped: m_step jumps to the end and the
    // new picture shows at once.
    if (!m_manager || !m_manager->SetTimer(this, kSlideTimer, kStepMs)) {
        m_step = kSlideSteps;
        RepaintWithNewCache();
        return;
    }
    m_step = 0;
}

void CSliderPicture::StopTimer()
{
    if (m_manager)
        m_manager->KillTimer(this, kSlideTimer);
}

int CSliderPicture::OnControlTimer()
{
    if (!IsSliding())
        return 0;
    // The tick that reaches the last step stops the timer but still repaints, so the resting
    // picture gets drawn.
    if (++m_step >= kSlideSteps)
        StopTimer();
    RepaintWithNewCache();
    return 1;
}

void CSliderPicture::DrawPicture(HDC dc, int index, int offset)
{
    CRect dest = m_rect;
    dest.OffsetRect(offset, 0);
    MRender::DrawImage(dc, m_image->image, dest, index * m_image->frameWidth, 0, m_image->frameWidth, m_image->frameHeight);
}

void CSliderPicture::DrawControl(HDC& dc, CRect)
{
    if (!m_image || !m_image->image)
        return;
    if (!IsSliding()) {
        DrawPicture(dc, m_current, 0);
        return;
    }
    // The travelled distance eases out, so the picture settles rather than stops.
    const double t = static_cast<double>(m_step) / kSlideSteps;
    const int width = m_rect.Width();
    // Ease-out. With t = 0.5 and width 100, travelled = 100 * (1 - 0.25) = 75.
    const int travelled = static_cast<int>(width * (1 - (1 - t) * (1 - t)));
    // Moving to a higher index pushes both pictures left; the new one starts one width off and
    // ends at offset 0.
    const int direction = m_current > m_previous ? -1 : 1;
    MRender::ClipRect(dc, m_rect);
    DrawPicture(dc, m_previous, direction * travelled);
    DrawPicture(dc, m_current, direction * (travelled - width));
    MRender::RestoreClip(dc);
}

} // namespace ZKUI
