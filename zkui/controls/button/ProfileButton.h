#pragma once

#include "zkui/controls/button/MButton.h"
#include "zkui/controls/button/StateTextColours.h"

namespace ZKUI {

// The profile chooser's button: skin frame nine-grid, then the title and an icon as
// one centred group, the title in a colour per state.
class ZKUI_API ProfileButton : public MButton {
public:
    ProfileButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    void SetTextButtonColor(ARGB normal, ARGB hot, ARGB pressed, ARGB disabled);

protected:
    void RenderState(HDC cache, int state, CRect slot) override;

private:
    StateTextColours m_colours { 0xFFC8C8C8, 0xFFE6E6E6, 0xFFE6E6E6, 0xFF808080 };
};

} // namespace ZKUI
