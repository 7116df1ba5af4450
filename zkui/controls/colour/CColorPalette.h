#pragma once

#include "zkui/controls/base/MPanel.h"

#include <string>

namespace ZKUI {

class CColorButton;
class CSpinButton;
class MEdit;
class MPalette;

// The composite picker: preset swatches, a colour field with its lightness bar, the
// current colour, and the red, green and blue values with the colour's hexadecimal
// code, all kept in step; every change is reported as the new colour.
class ZKUI_API CColorPalette : public MPanel {
public:
    static constexpr UINT kPaletteId = 620;
    static constexpr UINT kCurrentId = 622;
    static constexpr UINT kFirstPresetId = 631;
    static constexpr UINT kPresetCount = 8;
    static constexpr UINT kRedId = 654;
    static constexpr UINT kGreenId = 655;
    static constexpr UINT kBlueId = 656;
    static constexpr UINT kHexId = 657;

    CColorPalette(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void InitControl(PaintManager* manager) override;
    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;

    void SetSelectColor(COLORREF colour);
    COLORREF GetSelectColor() const { return m_colour; }
    int SetThumbImage(const std::string& file);
    // Lays the parts out again over the control.
    void UpdateControlEx();
    // The colour's code as the hexadecimal entry shows it.
    static std::string HexText(COLORREF colour);

private:
    // Shows the colour everywhere but in the part it came from, and reports it.
    void Take(COLORREF colour, UINT from);
    void TakeHexText();

    COLORREF m_colour = 0x00E1FF;
    bool m_updating = false;
    MPalette* m_palette = nullptr;
    CColorButton* m_current = nullptr;
    CSpinButton* m_channels[3] {};
    MEdit* m_hex = nullptr;
};

} // namespace ZKUI
