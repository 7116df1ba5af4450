#pragma once

#include "zkui/controls/button/MButton.h"
#include "zkui/controls/button/StateTextColours.h"

namespace ZKUI {

// A button that is only its title, left-aligned, in a colour per state.
class ZKUI_API CTextButton : public MButton {
public:
    CTextButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    void SetTextButtonColor(ARGB normal, ARGB hot, ARGB pressed, ARGB disabled);

protected:
    void RenderState(HDC cache, int state, CRect slot) override;

private:
    StateTextColours m_colours { 0xFECCCCCC, 0xFEFEDB00, 0xFEA0A0A0, 0xFE808080 };
};

} // namespace ZKUI
