#pragma once

#include "zkui/controls/base/MControlFont.h"

#include <string>

namespace ZKUI {

// The skinned push button: a strip of four state frames (normal, hot, pressed,
// disabled) stretched nine-grid over the control, with the title centred on it. The
// other buttons reuse its pointer handling and replace the look or the click.
class ZKUI_API MButton : public MControlFont {
public:
    enum State { StateNormal = 0, StateHot = 1, StatePressed = 2, StateDisabled = 3 };

    MButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    void SetControlEnabled(BOOL enabled) override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;

    // A second strip drawn with the title; 0 when the file cannot be loaded.
    int SetIconImage(const std::string& file, int frames);
    void SetFrameSize(int corner);
    // Where the title goes, relative to the control; empty for the whole control.
    void SetTextRect(CRect rect);
    int GetState() const { return m_state; }

protected:
    virtual int StateCount() const { return 4; }
    // Draws one state into its slot of the state cache.
    virtual void RenderState(HDC cache, int state, CRect slot);
    // A release over the control; pressedHere says the press began on it.
    virtual void OnReleaseInside(bool pressedHere);
    virtual int IdleState() const { return StateNormal; }
    virtual int HotState() const { return StateHot; }
    virtual int DisabledState() const { return StateDisabled; }
    virtual int PressedState() const { return StatePressed; }
    // Whether a press is reported before the release.
    virtual bool ReportsPress() const { return true; }
    // What the face shows as the title.
    virtual std::string DisplayedTitle() const { return m_title; }
    // Switches the shown state; repaints without re-rendering the cache.
    void SetState(int state);
    // Frame of a strip for a state: the state itself, the last frame for short strips.
    static int FrameFor(const ImgResInfo* strip, int state);
    void DrawStripFrame(HDC dc, const ImgResInfo* strip, const CRect& dest, int frame, bool nineGrid);
    CRect TitleRect(CRect slot) const;
    static CRect Box(CPoint at, int width, int height);

    int m_state = StateNormal;
    bool m_down = false;
    int m_frameCorner = 8;
    CRect m_textRect;
    ImgResInfo* m_icon = nullptr;
};

} // namespace ZKUI
