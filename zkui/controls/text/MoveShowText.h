#pragma once

#include "zkui/controls/base/MControlFont.h"

namespace ZKUI {

// A title that shows only while the pointer is over it; it reports every pointer move
// that reaches it with whether the point is inside.
class ZKUI_API MoveShowText : public MControlFont {
public:
    MoveShowText(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int IsShown() const { return m_inside; }

private:
    int m_inside = 0;
};

} // namespace ZKUI
