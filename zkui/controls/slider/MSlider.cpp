/*
 * Runs a horizontal slider whose value is stored as an offset 0..Range() from the minimum.
 * LayoutThumbLeft turns an offset into the thumb's left pixel, and PlaceThumb applies it after
 * each change of value, range, size or thumb image. A press jumps the value to the pointer through
 * MoveThumbPos and grabs the thumb if it now lies under the pointer. Mouse moves drag the thumb
 * while it is grabbed and otherwise set the hover frame. The release ends the grab and notifies
 * the parent.
 */
#include "zkui/controls/slider/MSlider.h"

#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <algorithm>

namespace ZKUI {

namespace {
constexpr int kTrackTop = 5;
constexpr int kFilledOverhang = 10;
constexpr int kMinMarkSpacing = 4;
constexpr int kMarkGap = 3;
constexpr int kMarkLength = 4;
constexpr ARGB kMarkColour = 0xFF6A6D78;
} // namespace

MSlider::MSlider(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
    m_imageCount = 1;
}

const char* MSlider::GetClassNameW() const { return "ZKControl"; }

void MSlider::InitControl(PaintManager* manager)
{
    MControlFont::InitControl(manager);
    SetImage("img_slider_back.png", 1);
    SetThumbImage("img_thumb.png");
}

int MSlider::SetThumbImage(const std::string& file)
{
    // The thumb's size is taken from one of its four frames. A failed load keeps the old thumb and
    // size.
    ImgResInfo* thumb = m_manager ? m_manager->AddImgResInfo(file, 4) : nullptr;
    if (!thumb)
        return 0;
    m_thumb = thumb;
    m_thumbSize = { thumb->frameWidth, thumb->frameHeight };
    PlaceThumb();
    RepaintWithNewCache();
    return 1;
}

int MSlider::LayoutThumbLeft(int value) const
{
    const int width = m_rect.Width(), half = m_thumbSize.cx / 2;
    // Example: width 200, thumb 16, range 10: value 5 gives 192 × 5 / 10 - 8 = 88, and value 0
    // gives -8, clamped to 0. An empty range puts the thumb at 0.
    const int left = Range() > 0 ? (width - half) * value / Range() - half : 0;
    return std::clamp(left, 0, std::max(0, width - m_thumbSize.cx));
}

void MSlider::PlaceThumb() { m_thumbLeft = LayoutThumbLeft(m_value); }

void MSlider::SetControlRect(CRect rect)
{
    MControlFont::SetControlRect(rect);
    PlaceThumb();
}

int MSlider::SetProgress(int value)
{
    if (value < 0 || value == m_value)
        return m_value;
    m_value = std::min(value, std::max(Range(), 0));
    PlaceThumb();
    RepaintWithNewCache();
    return m_value;
}

void MSlider::SetMinProgress(int minimum)
{
    m_min = minimum;
    // The offset is kept and only clamped, so the reported value, min + offset, moves with the new
    // minimum.
    m_value = std::clamp(m_value, 0, std::max(Range(), 0));
    PlaceThumb();
    RepaintWithNewCache();
}

void MSlider::SetMaxProgress(int maximum)
{
    m_max = maximum;
    m_value = std::clamp(m_value, 0, std::max(Range(), 0));
    PlaceThumb();
    RepaintWithNewCache();
}

void MSlider::SetShowText(BOOL on)
{
    m_showText = on;
    RepaintWithNewCache();
}

void MSlider::SetScale(BOOL show, int step)
{
    m_scale = show;
    m_scaleStep = std::max(step, 1);
    RepaintWithNewCache();
}

std::vector<int> MSlider::ScaleMarks() const
{
    std::vector<int> marks;
    if (!m_scale || Range() <= 0)
        return marks;
    // Marks closer than a few pixels would merge into a bar; the step widens instead.
    int step = m_scaleStep;
    // Example: width 200 allows 50 intervals. Range 1000 with step 1 doubles the step to 32, which
    // gives 31 intervals.
    while (Range() / step > std::max(1, m_rect.Width() / kMinMarkSpacing))
        step *= 2;
    for (int value = 0; value <= Range(); value += step)
        marks.push_back(LayoutThumbLeft(value) + m_thumbSize.cx / 2);
    return marks;
}

void MSlider::MoveThumbPos(int x)
{
    const int width = m_rect.Width(), half = m_thumbSize.cx / 2;
    if (Range() <= 0 || width - half <= 0)
        return;
    // Example: width 200, thumb 16, range 10, pointer 96 pixels in: 10 × 96 / 192 = 5.
    const int value = std::clamp(Range() * (x - m_rect.left) / (width - half), 0, Range());
    if (value == m_value)
        return;
    m_value = value;
    // Follows the pointer a little more closely than the layout rule, which the next
    // layout or SetProgress applies again.
    const int left = (width + half) * value / Range() - half;
    // For value 5 in that example this gives 208 × 5 / 10 - 8 = 96, where the layout rule gives
    // 88.
    m_thumbLeft = left < 1 ? 0 : std::min(left, std::max(0, width - m_thumbSize.cx));
    RepaintWithNewCache();
    // Reports the full value, the minimum plus the offset.
    SendMessageW(MCTL_SCROLLED, m_min + m_value, 0);
}

CRect MSlider::ThumbRect() const
{
    const int left = m_rect.left + m_thumbLeft;
    return { left, m_rect.top, left + m_thumbSize.cx, m_rect.top + m_thumbSize.cy };
}

void MSlider::SetState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (m_visible)
        OnControlUpdate(m_rect, FALSE, this);
}

int MSlider::OnControlMouseMove(UINT, CPoint point)
{
    if (!m_enabled)
        return 0;
    if (m_held) {
        MoveThumbPos(point.x);
        return 1;
    }
    SetState(ThumbRect().PtInRect(point) ? StateHot : StateNormal);
    return m_rect.PtInRect(point);
}

int MSlider::OnControlLButtonDown(UINT, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    MoveThumbPos(point.x);
    // Checked after the jump, so a press on the track that brings the thumb under the pointer
    // grabs it too.
    m_held = ThumbRect().PtInRect(point);
    if (m_held)
        SetState(StateHeld);
    return 1;
}

int MSlider::OnControlLButtonUp(UINT, CPoint point)
{
    if (!m_enabled)
        return 0;
    m_held = false;
    SetState(ThumbRect().PtInRect(point) ? StateHot : StateNormal);
    // Sent on every release while the slider is enabled, wherever the press began.
    SendMessageW(MCTL_CLICKED, 0, 0);
    return 1;
}

void MSlider::DrawControl(HDC& dc, CRect)
{
    // The track picture's upper half is the filled part and its lower half the empty part. The
    // empty part spans the whole bar, then the filled part is drawn over it up to 10 pixels past
    // the thumb's left edge.
    if (m_image && m_image->image && m_frameHeight >= 2) {
        const int half = m_frameHeight / 2, top = m_rect.top + kTrackTop;
        const CRect empty(m_rect.left, top, m_rect.right, top + half);
        MRender::DrawImageFrame(dc, m_image->image, empty, 0, half, m_frameWidth, half, half / 2);
        const CRect filled(m_rect.left, top, std::min<int>(m_rect.right, m_rect.left + m_thumbLeft + kFilledOverhang), top + half);
        MRender::DrawImageFrame(dc, m_image->image, filled, 0, 0, m_frameWidth, half, half / 2);
    }
    for (int x : ScaleMarks()) {
        // The marks start below the drawn track, which is half the frame tall.
        const int top = m_rect.top + kTrackTop + m_frameHeight / 2 + kMarkGap;
        MRender::DrawLine(dc, { m_rect.left + x, top }, { m_rect.left + x, top + kMarkLength }, kMarkColour);
    }
    const CRect thumb = ThumbRect();
    if (m_thumb && m_thumb->image)
        MRender::DrawImage(dc, m_thumb->image, thumb, m_state * m_thumb->frameWidth, 0, m_thumb->frameWidth,
            m_thumb->frameHeight);
    if (m_showText) {
        const CRect text(thumb.left - 20, thumb.bottom, thumb.right + 20, m_rect.bottom);
        MRender::DrawTextW(dc, text, std::to_string(m_min + m_value), m_textColor, GetDrawFont(), AlignCenter, VAlignTop,
            false);
    }
}

} // namespace ZKUI
