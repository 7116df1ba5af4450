#pragma once

#include "zkui/controls/base/MControlFont.h"

#include <vector>

namespace ZKUI {

// A row of colour swatches of which one is selected; choosing one reports its colour.
class ZKUI_API CColorSelect : public MControlFont {
public:
    CColorSelect(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;

    void SetColors(const std::vector<COLORREF>& colours);
    const std::vector<COLORREF>& GetColors() const { return m_colours; }
    // Selects the swatch; an index outside the row is ignored.
    void SetColorIndex(int index);
    int GetColorIndex() const { return m_index; }
    // Selects the swatch of that colour, or gives the selected swatch that colour.
    void SetSelectColor(COLORREF colour);
    COLORREF GetSelectColor() const;
    // The swatch's rectangle in window coordinates.
    CRect SwatchRect(int index) const;

private:
    int SwatchAt(CPoint point) const;

    std::vector<COLORREF> m_colours;
    int m_index = 0;
};

} // namespace ZKUI
