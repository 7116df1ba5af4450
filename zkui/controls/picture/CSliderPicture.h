#pragma once

#include "zkui/controls/base/MControlFont.h"

namespace ZKUI {

// A row of pictures shown one at a time, stretched over the control: the pictures are
// the frames of its skin strip. Going to another picture slides the current one out
// and the next one in, in steps timed by a control timer of the window.
class ZKUI_API CSliderPicture : public MControlFont {
public:
    static constexpr int kSlideSteps = 10;
    static constexpr UINT kStepMs = 20;

    CSliderPicture(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);
    ~CSliderPicture() override;

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlTimer() override;

    // Slides to picture index (towards the left when it lies after the current one);
    // out-of-range indexes and the picture already shown change nothing.
    void SlideTo(int index);
    // The picture shown, or being slid in.
    int GetCurrent() const { return m_current; }
    int IsSliding() const { return m_step < kSlideSteps; }

private:
    void DrawPicture(HDC dc, int index, int offset);
    void StopTimer();

    int m_current = 0;
    int m_previous = 0;
    int m_step = kSlideSteps;
};

} // namespace ZKUI
