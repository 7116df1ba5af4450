#pragma once

#include "zkui/controls/base/MControlFont.h"
#include "zkui/controls/colour/ColorHsl.h"

namespace ZKUI {

// A colour field with a lightness bar at its right edge: across the field the hue, down
// it the saturation; down the bar the lightness of the chosen hue and saturation.
// Moving the field's thumb or the bar's marker reports the new colour.
class ZKUI_API MPalette : public MControlFont {
public:
    static constexpr int kBarWidth = 16;
    static constexpr int kBarGap = 8;

    MPalette(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;

    void SetSelectColor(COLORREF colour);
    COLORREF GetSelectColor() const { return HslToRgb(m_hsl.h, m_hsl.s, m_hsl.l); }
    Hsl GetHsl() const { return m_hsl; }
    // A skin file for the field's thumb in place of the drawn ring.
    int SetThumbImage(const std::string& file);
    // Height of the field and the bar; 0 takes the control's height.
    void SetPalletHeight(int height);
    int GetPalletHeight() const { return m_palletHeight; }
    // Where the field and the bar are, in window coordinates.
    CRect FieldRect() const;
    CRect BarRect() const;

private:
    enum class Grip { None, Field, Bar };
    void Follow(CPoint point);
    void Select(Hsl hsl);

    Hsl m_hsl { 180, 200, 120 };
    int m_palletHeight = 150;
    Grip m_grip = Grip::None;
    ImgResInfo* m_thumbImage = nullptr;
};

} // namespace ZKUI
