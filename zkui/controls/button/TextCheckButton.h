#pragma once

#include "zkui/controls/button/CCheckButton.h"
#include "zkui/controls/button/StateTextColours.h"

namespace ZKUI {

// A check button that is only its title: the colour tells the state, and a checked
// button at rest shows the hot colour.
class ZKUI_API TextCheckButton : public CCheckButton {
public:
    TextCheckButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    void InitControl(PaintManager* manager) override;
    void SetTextButtonColor(ARGB normal, ARGB hot, ARGB pressed, ARGB disabled);

protected:
    void RenderState(HDC cache, int state, CRect slot) override;

private:
    StateTextColours m_colours { 0xFECCCCCC, 0xFEFEDB00, 0xFEA0A0A0, 0xFE808080 };
};

} // namespace ZKUI
