/*
 * A scroll bar control over ScrollBarModel, which keeps range, page, step, position and thumb
 * geometry along one axis. Clicks become thumb drags or page jumps; after each move the bar
 * repaints and sends MCTL_SCROLLED with the new position. Optional arrow buttons are child
 * MButtons made once the arrow size is non-zero; their clicks come back through OnBaseMessage and
 * scroll one row.
 */
#include "zkui/controls/scroll/MScroll.h"

#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <utility>

namespace ZKUI {
namespace {

// Track, hot thumb, thumb: whatever frame count the image was loaded with.
constexpr int kStripFrames = 3;
constexpr int kTrackFrame = 0;
constexpr int kHotThumbFrame = 1;
constexpr int kThumbFrame = 2;
// Frame count passed when the strip comes from the manager's scroll resource id.
constexpr int kLibraryStripFrames = 4;

} // namespace

MScroll::MScroll(MObject* parent, UINT id, CRect rect, ScrollAxis axis, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, "", visible, enabled), m_axis(axis)
{
    SetControlRect(rect);
}

const char* MScroll::GetClassNameW() const { return "MScroll"; }

void MScroll::InitControl(PaintManager* manager)
{
    MControlFont::InitControl(manager);
    for (MButton* arrow : { m_arrowStart, m_arrowEnd })
        if (arrow) {
            arrow->SetManager(manager);
            arrow->InitControl(manager);
        }
    if (!manager)
        return;
    const bool vertical = m_axis == ScrollAxis::Vertical;
    const UINT library = vertical ? manager->GetScrollVID() : manager->GetScrollHID();
    // A scroll resource id set on the manager takes precedence; without one, a skin file chosen by
    // the axis is loaded.
    if (library != 0)
        TakeImage(manager->AddImgResInfo(library, "PNG", kLibraryStripFrames, FALSE));
    else
        SetImage(vertical ? "img_scroll_v.png" : "img_scroll_h.png", 1);
}

int MScroll::PtInRect(CPoint point) { return m_model.IsShown() && MControlFont::PtInRect(point); }

CRect MScroll::GetThumbRect() const
{
    // The thumb's start and length are coordinates along the axis; across the axis it spans the
    // whole rect.
    const int start = m_model.ThumbStart(), end = start + m_model.ThumbLength();
    return m_axis == ScrollAxis::Vertical ? CRect(m_rect.left, start, m_rect.right, end)
                                          : CRect(start, m_rect.top, end, m_rect.bottom);
}

void MScroll::DrawControl(HDC& dc, CRect)
{
    if (!m_model.IsShown() || !m_image || !m_image->image)
        return;
    // The image is cut into kStripFrames equal columns, whatever frame count it was loaded with; a
    // 30-pixel-wide strip gives 10-pixel frames.
    const int frameWidth = MRender::GetImageSize(m_image->image).cx / kStripFrames;
    const int frameHeight = MRender::GetImageSize(m_image->image).cy;
    if (frameWidth <= 0)
        return;
    MRender::DrawImage(dc, m_image->image, m_rect, kTrackFrame * frameWidth, 0, frameWidth, frameHeight);
    // State 1 (hovering over the thumb) shows the hot frame; 0 and 2 (dragging) show the plain
    // thumb.
    const int thumb = m_dragState == 1 ? kHotThumbFrame : kThumbFrame;
    MRender::DrawImage(dc, m_image->image, GetThumbRect(), thumb * frameWidth, 0, frameWidth, frameHeight);
}

void MScroll::SetControlRect(CRect rect)
{
    MControlFont::SetControlRect(rect);
    if (m_axis == ScrollAxis::Vertical)
        m_model.SetExtent(rect.top, rect.Height());
    else
        m_model.SetExtent(rect.left, rect.Width());
    PlaceArrows();
}

void MScroll::SetDragState(int state)
{
    // Repaints only on a change, so mouse moves within one state draw nothing.
    if (state == m_dragState)
        return;
    m_dragState = state;
    UpdateControl();
}

int MScroll::OnControlLButtonDown(UINT, CPoint point)
{
    if (!m_model.IsShown() || !m_enabled)
        return 0;
    switch (m_model.HitTest(Along(point))) {
    case ScrollBarModel::Part::Thumb:
        m_lastDrag = Along(point);
        SetDragState(2);
        break;
    case ScrollBarModel::Part::TrackBefore:
        MoveRange(-m_model.PageJump());
        break;
    case ScrollBarModel::Part::TrackAfter:
        MoveRange(m_model.PageJump());
        break;
    case ScrollBarModel::Part::None:
        return 0;
    }
    return 1;
}

int MScroll::OnControlMouseMove(UINT, CPoint point)
{
    if (m_dragState == 2) {
        // m_lastDrag advances only by how far the thumb actually moved. At the track's end, a
        // 15-pixel pull that moves nothing leaves the anchor where it was, so the thumb follows
        // again only once the pointer comes back past that point.
        m_lastDrag += MoveRange(Along(point) - m_lastDrag);
        return 1;
    }
    const bool over = PtInRect(point);
    SetDragState(over && m_model.HitTest(Along(point)) == ScrollBarModel::Part::Thumb ? 1 : 0);
    return over;
}

int MScroll::OnControlLButtonUp(UINT, CPoint point)
{
    const bool overThumb = PtInRect(point) && m_model.HitTest(Along(point)) == ScrollBarModel::Part::Thumb;
    // Read before SetDragState leaves state 2, so the return value tells whether this release
    // ended a drag.
    const bool wasDragging = m_dragState == 2;
    SetDragState(overThumb ? 1 : 0);
    return wasDragging;
}

int MScroll::MoveRange(int delta)
{
    // A zero result returns at once, with no repaint and no notification.
    const int moved = m_model.MoveThumb(delta);
    if (moved == 0)
        return 0;
    m_changing = TRUE;
    UpdateControl();
    SendMessageW(MCTL_SCROLLED, static_cast<WPARAM>(m_model.Position()), 0);
    m_changing = FALSE;
    return moved;
}

void MScroll::SetRange()
{
    // Re-applying the rect recomputes the model extent and the arrow places; the repaint is left
    // to SetRangeEx.
    SetControlRect(m_rect);
}

void MScroll::SetRangeEx()
{
    SetRange();
    UpdateControl();
}

void MScroll::SetScrollInfo(int range, int position, int pageSize, int step)
{
    // The range is set before the position; a zero page size or step keeps the old value.
    m_model.SetRange(range);
    if (pageSize != 0)
        m_model.SetPageSize(pageSize);
    if (step != 0)
        m_model.SetStep(step);
    m_model.SetPosition(position);
}

void MScroll::SetScrollMaxRange(int range) { m_model.SetRange(range); }

void MScroll::SetScrollCurrentPos(int position) { m_model.SetPosition(position); }

void MScroll::SetScrollCurrentPosEx(int position)
{
    m_model.SetPosition(position);
    UpdateControl();
}

void MScroll::SetScrollSize(int pageSize, int step)
{
    m_model.SetPageSize(pageSize);
    if (step != 0)
        m_model.SetStep(step);
}

void MScroll::SetArrowSize(int arrow)
{
    m_model.SetArrowSize(arrow);
    // At size zero both buttons are detached and handed to RemoveControl; the null pointers then
    // make PlaceArrows and OnBaseMessage skip them.
    if (m_model.ArrowSize() == 0) {
        for (MButton** button : { &m_arrowStart, &m_arrowEnd })
            if (MButton* gone = std::exchange(*button, nullptr))
                RemoveControl(gone);
        return;
    }
    if (!m_arrowStart) {
        const bool vertical = m_axis == ScrollAxis::Vertical;
        m_arrowStart = new MButton(this, vertical ? kArrowUp : kArrowLeft, {}, "", TRUE, TRUE);
        m_arrowEnd = new MButton(this, vertical ? kArrowDown : kArrowRight, {}, "", TRUE, TRUE);
        for (MButton* button : { m_arrowStart, m_arrowEnd }) {
            button->SetManager(m_manager);
            button->InitControl(m_manager);
            AddChild(button, false);
        }
    }
    PlaceArrows();
}

void MScroll::PlaceArrows()
{
    if (!m_arrowStart)
        return;
    const int arrow = m_model.ArrowSize();
    if (m_axis == ScrollAxis::Vertical) {
        m_arrowStart->SetControlRect({ m_rect.left, m_rect.top, m_rect.right, m_rect.top + arrow });
        m_arrowEnd->SetControlRect({ m_rect.left, m_rect.bottom - arrow, m_rect.right, m_rect.bottom });
    } else {
        m_arrowStart->SetControlRect({ m_rect.left, m_rect.top, m_rect.left + arrow, m_rect.bottom });
        m_arrowEnd->SetControlRect({ m_rect.right - arrow, m_rect.top, m_rect.right, m_rect.bottom });
    }
}

LRESULT MScroll::OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam)
{
    // Only clicks from the two arrow buttons are handled here; every other message goes to the
    // base class.
    const bool fromArrow = (m_arrowStart && id == m_arrowStart->GetControlID()) || (m_arrowEnd && id == m_arrowEnd->GetControlID());
    if (!fromArrow || code != MCTL_CLICKED)
        return MControlFont::OnBaseMessage(id, code, wParam, lParam);
    // The start arrow scrolls one row back and the end arrow one row forward; a click at the limit
    // sends nothing.
    if (m_model.ScrollRows(id == m_arrowStart->GetControlID() ? -1 : 1)) {
        m_changing = TRUE;
        UpdateControl();
        SendMessageW(MCTL_SCROLLED, static_cast<WPARAM>(m_model.Position()), 0);
        m_changing = FALSE;
    }
    return 0;
}

// Moves the model only: unlike an arrow click, no repaint or MCTL_SCROLLED follows.
BOOL MScroll::ScrollRow(int rows) { return m_model.ScrollRows(rows); }

} // namespace ZKUI
