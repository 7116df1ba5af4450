#pragma once

#include "zkui/controls/base/MControl.h"

namespace ZKUI {

// A background panel: a fill colour that fades from one transparency at the top to
// another at the bottom (or left to right), or an opaque fill with an optional frame.
class ZKUI_API CArea : public MControl {
public:
    CArea(MObject* parent, UINT id, CRect rect, BOOL visible);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;

    // Percentages of transparency at the first and the last row.
    void SetTransparent(int topPercent, int bottomPercent, COLORREF colour);
    void SetFrame(BOOL on, ARGB colour);
    void SetVertical(bool vertical) { m_vertical = vertical; }

private:
    COLORREF m_fill = 0xFFFFFF;
    int m_topPercent = 80;
    int m_bottomPercent = 80;
    bool m_vertical = true;
    bool m_frame = false;
    ARGB m_frameColor = 0xFE050505;
};

} // namespace ZKUI
