#pragma once

#include "zkui/controls/button/MButton.h"

namespace ZKUI {

// A button drawn as its skin frame at natural size, with an optional centred icon; it
// can show its title in the balloon tip while hot.
class ZKUI_API CImageButton : public MButton {
public:
    enum BalloonMode { BalloonOff = 0, BalloonRight = 1, BalloonLeft = 2 };

    CImageButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    int OnControlMouseMove(UINT flags, CPoint point) override;
    void SetAlrBladderMode(int mode) { m_balloonMode = mode; }
    int GetAlrBladderMode() const { return m_balloonMode; }

protected:
    void RenderState(HDC cache, int state, CRect slot) override;

private:
    int m_balloonMode = BalloonOff;
};

} // namespace ZKUI
