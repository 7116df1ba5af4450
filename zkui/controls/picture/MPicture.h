#pragma once

#include "zkui/controls/base/MControlFont.h"

namespace ZKUI {

// A picture from the skin folder or a host resource, shown one of six ways.
class ZKUI_API MPicture : public MControlFont {
public:
    enum ShowMode { Natural = 0, Tiled = 1, Stretched = 2, NineGrid = 3, NineGridBorders = 4, CustomPart = 5 };

    MPicture(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;

    void SetShowMode(int mode, int corner = 4);
    int GetShowMode() const { return m_mode; }
    void SetShowModeMID(int left, int top, int right, int bottom);
    // The part of the picture that mode 5 stretches over the control.
    void SetCustomRect(CRect source);

private:
    void DrawTiles(HDC dc);

    int m_mode = Natural;
    int m_corner = 4;
    CRect m_borders;
    CRect m_custom;
};

} // namespace ZKUI
