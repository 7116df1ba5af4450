#pragma once

#include "zkui/controls/button/CRadioButton.h"

namespace ZKUI {

// A light-mode choice: the radio indicator, the mode's two-frame icon (idle, active)
// and the title, white while active and grey while idle or disabled.
class ZKUI_API LightModeButton : public CRadioButton {
public:
    LightModeButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;

protected:
    void RenderState(HDC cache, int state, CRect slot) override;
};

} // namespace ZKUI
