#pragma once

#include "zkui/controls/base/MControlFont.h"
#include "zkui/controls/colour/ColorHsl.h"

namespace ZKUI {

// The shade bar: every saturation of one hue at one lightness, full colour at the top
// and grey at the bottom. Dragging moves the thumb; a release picks the shade shown
// under the pointer.
class ZKUI_API MPaletteBar : public MControlFont {
public:
    static constexpr int kShadeColumns = 400;
    static constexpr int kShadeRows = 200;

    MPaletteBar(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& dc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;

    // Takes the colour's hue and lightness for the shades; the thumb goes back to the
    // corner.
    void SetSelectColor(COLORREF colour);
    COLORREF GetSelectColor() const { return m_selected; }
    void SetPalletHeight(int height) { m_palletHeight = height; }
    int GetPalletHeight() const { return m_palletHeight; }
    Hsl GetHsl() const { return m_hsl; }
    CPoint GetThumbPoint() const { return m_thumb; }
    // The colour the bar shows at a point of the window (what a release there picks).
    COLORREF ColourAt(CPoint point) const;

private:
    void UpdateBarData();
    void RenderShown();
    void MoveThumb(CPoint point);

    Hsl m_hsl { 180, 200, 120 };
    COLORREF m_selected = HslToRgb(180, 200, 120);
    CPoint m_thumb;
    int m_palletHeight = 0;
    bool m_dragging = false;
    // The shades, one row per saturation from 199 down to 0.
    Image m_shades;
    // The shades as stretched over the control: what is drawn and what a pick reads.
    Image m_shown;
};

} // namespace ZKUI
