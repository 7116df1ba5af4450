#pragma once

#include "zkui/controls/base/MControlFont.h"
#include "zkui/controls/button/MButton.h"
#include "zkui/controls/scroll/ScrollBarModel.h"

#include <string>

namespace ZKUI {

enum class ScrollAxis { Vertical, Horizontal };

// A scroll bar: a track with a thumb that the user drags or pages with a press beside
// it. It tells its parent (a panel, a list, a drop-down) the new position with
// MCTL_SCROLLED; the parent moves its content.
class ZKUI_API MScroll : public MControlFont {
public:
    MScroll(MObject* parent, UINT id, CRect rect, ScrollAxis axis, BOOL visible = TRUE, BOOL enabled = TRUE);

    // The arrow buttons' ids: at the top and the bottom of a vertical bar, at the left
    // and the right of a horizontal one.
    static constexpr UINT kArrowUp = 6;
    static constexpr UINT kArrowDown = 7;
    static constexpr UINT kArrowLeft = 4;
    static constexpr UINT kArrowRight = 5;

    const char* GetClassNameW() const override;
    // A click on an arrow button moves the thumb by one step.
    LRESULT OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;
    // The library's own strip when the paint manager names one, else the skin file.
    void InitControl(PaintManager* manager) override;
    int PtInRect(CPoint point) override;
    void DrawControl(HDC& dc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;

    // Zero page size or step keep the current ones.
    void SetScrollInfo(int range, int position, int pageSize, int step);
    void SetScrollMaxRange(int range);
    // Re-lays the thumb for the position.
    void SetScrollCurrentPos(int position);
    // The same, and repaints the bar.
    void SetScrollCurrentPosEx(int position);
    // 0 page size: computed from the visible extent.
    void SetScrollSize(int pageSize, int step);
    // Arrow buttons of that thickness at both ends (0: none, as on the framework's own
    // bars); their look is set through GetArrowButton.
    void SetArrowSize(int arrow);
    // The button towards the start (first) or the end of the bar; null without arrows.
    MButton* GetArrowButton(bool towardsStart) const { return towardsStart ? m_arrowStart : m_arrowEnd; }
    // position + rows × step within 0..range; true when it changed.
    BOOL ScrollRow(int rows);
    int GetScrollCurrentPos() const { return m_model.Position(); }
    int GetScrollMaxRange() const { return m_model.Range(); }
    int GetScrollPageSize() const { return m_model.PageSize(); }
    int GetScrollStep() const { return m_model.Step(); }
    BOOL IsChangeing() const { return m_changing; }
    bool IsShown() const { return m_model.IsShown(); }
    CRect GetThumbRect() const;
    // 0 idle, 1 the pointer over the thumb, 2 dragging.
    int GetDragState() const { return m_dragState; }

    // Moves the thumb by delta pixels, takes the position from it and tells the parent;
    // returns the distance moved.
    virtual int MoveRange(int delta);
    // Lays the thumb out for the current range, page and position.
    virtual void SetRange();
    // The same, and repaints the bar.
    virtual void SetRangeEx();

protected:
    int Along(CPoint point) const { return m_axis == ScrollAxis::Vertical ? point.y : point.x; }
    void SetDragState(int state);
    void PlaceArrows();

    ScrollAxis m_axis;
    ScrollBarModel m_model;
    int m_dragState = 0;
    int m_lastDrag = 0;
    BOOL m_changing = FALSE;
    MButton* m_arrowStart = nullptr;
    MButton* m_arrowEnd = nullptr;
};

} // namespace ZKUI
