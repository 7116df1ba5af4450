#pragma once

#include "zkui/controls/base/MControlFont.h"

#include <string>

namespace ZKUI {

// A level bar: one segment per step of the range, lit up to the level, with a tip
// text under each end. A click on a segment sets the level it stands for and reports
// it (MCTL_CLICKED, wParam = level).
class ZKUI_API MLevelCtrl : public MControlFont {
public:
    static constexpr int kSegmentGap = 3;

    MLevelCtrl(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;

    // Clamped to the range; no notification.
    void SetProgress(int level);
    int GetProgress() const { return m_level; }
    // An empty range (max <= min) is refused.
    void SetRangeValue(int minimum, int maximum);
    int GetMinValue() const { return m_min; }
    int GetMaxValue() const { return m_max; }
    // The texts under the low and the high end.
    void SetTipText(const std::string& low, const std::string& high);
    // The level a press at x (window coordinates) stands for.
    int LevelAt(int x) const;

private:
    CRect BarRect(CRect slot) const;

    int m_min = 0;
    int m_max = 10;
    int m_level = 0;
    std::string m_lowTip;
    std::string m_highTip;
};

} // namespace ZKUI
