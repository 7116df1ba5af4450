#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/render/RenderTypes.h"

namespace ZKUI {

class ControlTree;
class MControl;
class PaintManager;

// Where the window's mouse and key input goes: the hover control (under the pointer),
// the focus control, and the button, capture and tracking state between messages.
// It decides and dispatches; it draws nothing.
class InputRouter {
public:
    // The vertical bar, as OnScroll's first argument.
    static constexpr int kVerticalBar = 1;

    InputRouter(PaintManager& manager, ControlTree& tree) : m_manager(manager), m_tree(tree) {}

    int OnMouseMove(UINT flags, CPoint point);
    int OnMouseLeave();
    int OnLButtonDown(UINT flags, CPoint point);
    int OnLButtonUp(UINT flags, CPoint point);
    int OnLButtonDblClk(UINT flags, CPoint point);
    int OnRButtonDown(UINT flags, CPoint point);
    int OnRButtonUp(UINT flags, CPoint point);
    int OnRButtonDblClk(UINT flags, CPoint point);
    // delta in wheel units (120 a notch); point in client coordinates.
    int OnMouseWheel(UINT flags, int delta, CPoint point);
    int OnKeyDown(UINT vk);
    void OnDeactivate();
    // Tab moves the focus: returns true when it consumed the key.
    bool OnTab();

    // The modifier code keys carry: Alt (18) or else Shift (16), OR-ed with Ctrl (17).
    static UINT ModifierState();

    MControl* GetHoverControl() const { return m_hover; }
    MControl* GetFocusControl() const { return m_focus; }
    void SetFocusControl(MControl* control);
    MControl* GetNextFocusableControl() const;
    MControl* GetPrevFocusableControl() const;
    bool IsLeftHeld() const { return m_leftHeld; }
    bool IsTracking() const { return m_tracking; }
    bool IsDragArmed() const { return m_dragArmed; }
    const Image& DragBitmap() const { return m_dragBitmap; }
    void EndDrag();
    // A control is going away: nothing may point at it afterwards.
    void Forget(MControl* control);

private:
    bool Takes(MControl* control, UINT flags, CPoint point) const;
    // Whether a control stacked above the hover control takes the point.
    bool TakenAboveHover(UINT flags, CPoint point) const;
    // Up and double-click: to the hover control, which is dropped when the point left
    // its rectangle or it stopped taking input.
    int ToHover(UINT flags, CPoint point, int (MControl::*handler)(UINT, CPoint));
    int ButtonDown(UINT flags, CPoint point, bool left);
    MControl* FocusableFrom(int step) const;

    PaintManager& m_manager;
    ControlTree& m_tree;
    MControl* m_hover = nullptr;
    MControl* m_focus = nullptr;
    bool m_tracking = false;
    bool m_leftHeld = false;
    bool m_rightHeld = false;
    bool m_leftDouble = false;
    bool m_rightDouble = false;
    bool m_dragArmed = false;
    Image m_dragBitmap;
    CPoint m_dragPoint;
};

} // namespace ZKUI
