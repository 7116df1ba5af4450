#pragma once

#include "zkui/controls/edit/MRichEdit.h"
#include "zkui/controls/edit/SpinValue.h"

namespace ZKUI {

// A number in a single-line edit with up and down buttons at the right. The buttons,
// the wheel over the control and the arrow keys while it has the focus step the
// number; typing sets it once the typed number is inside the range, and editing ends
// with the number put back in range. Every change raises MCTL_VALUECHANGED with the
// value in wParam.
class ZKUI_API CSpinButton : public MRichEdit {
public:
    static constexpr int kButtonWidth = 16;

    CSpinButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;
    // Quick presses on a button step once each, the second of a double click too.
    int OnControlLButtonDblClk(UINT flags, CPoint point) override;
    int OnControlScroll(int bar, UINT towardsUser, CPoint point) override;
    int OnControlKeyDown(UINT vk, UINT repeat, UINT modifier) override;

    void SetRange(int min, int max);
    int GetMin() const { return m_value.Min(); }
    int GetMax() const { return m_value.Max(); }
    // Sets the number (kept in range) without a notification.
    void SetValue(int value);
    int GetValue() const { return m_value.Value(); }
    CRect UpRect() const;
    CRect DownRect() const;

protected:
    enum Button { None, Up, Down };

    CRect TextRect() const override;
    void OnTextEdited() override;
    void OnEditEnded() override;
    Button ButtonAt(CPoint point) const;
    void StepBy(int delta);
    void ShowValue();
    void DrawButton(HDC dc, const ImgResInfo* strip, CRect rect, Button button) const;

    SpinValue m_value;
    ImgResInfo* m_upImage = nullptr;
    ImgResInfo* m_downImage = nullptr;
    Button m_hot = None;
    Button m_pressed = None;
};

} // namespace ZKUI
