#pragma once

#include "zkui/controls/base/MControlFont.h"

namespace ZKUI {

// A device tile: a picture on a back colour, pressable only while the device's status
// is not 0.
class ZKUI_API CDeviceCtrl : public MControlFont {
public:
    CDeviceCtrl(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;

    void SetBackColor(COLORREF colour);
    void SetDeviceStatus(int status) { m_status = status; }
    int GetDeviceStatus() const { return m_status; }
    int GetState() const { return m_state; }

private:
    void SetState(int state);

    COLORREF m_back = 0x141414;
    int m_status = 0;
    int m_state = 0;
    bool m_down = false;
};

} // namespace ZKUI
