#pragma once

#include "zkui/controls/base/MControlFont.h"

#include <vector>

namespace ZKUI {

// A horizontal slider: a track whose upper half is the filled part and lower half the
// empty part, and a thumb of four state frames. The value is kept as an offset from the
// minimum; moving the thumb reports minimum + offset.
class ZKUI_API MSlider : public MControlFont {
public:
    enum State { StateNormal = 0, StateHot = 1, StateHeld = 2 };

    MSlider(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& dc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;

    // A skin file of four frames; the thumb keeps its size when it cannot be loaded.
    int SetThumbImage(const std::string& file);
    // Capped at the range, ignored when negative or unchanged; returns the stored value.
    int SetProgress(int value);
    int GetProgress() const { return m_value; }
    void SetMinProgress(int minimum);
    void SetMaxProgress(int maximum);
    int GetMinProgress() const { return m_min; }
    int GetMaxProgress() const { return m_max; }
    void SetShowText(BOOL on);
    // Marks under the track at every step-th value, where the thumb would centre on it.
    void SetScale(BOOL show, int step = 1);
    // Where the marks stand, relative to the control; empty while hidden.
    std::vector<int> ScaleMarks() const;
    // Follows the pointer; reports a changed value to the parent.
    void MoveThumbPos(int x);
    // The thumb's left edge relative to the control.
    int GetThumbLeft() const { return m_thumbLeft; }
    int GetState() const { return m_state; }

private:
    int Range() const { return m_max - m_min; }
    int LayoutThumbLeft(int value) const;
    void PlaceThumb();
    CRect ThumbRect() const;
    void SetState(int state);

    int m_min = 0;
    int m_max = 10;
    int m_value = 0;
    int m_thumbLeft = 0;
    CSize m_thumbSize { 16, 27 };
    ImgResInfo* m_thumb = nullptr;
    int m_state = StateNormal;
    bool m_held = false;
    bool m_showText = true;
    bool m_scale = false;
    int m_scaleStep = 1;
};

} // namespace ZKUI
