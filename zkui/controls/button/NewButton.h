#pragma once

#include "zkui/controls/button/MButton.h"
#include "zkui/controls/button/StateTextColours.h"

namespace ZKUI {

// A skinned push button whose icon and title sit together as one centred group, the
// title in a colour per state.
class ZKUI_API NewButton : public MButton {
public:
    NewButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    void SetTextButtonColor(ARGB normal, ARGB hot, ARGB pressed, ARGB disabled);
    ARGB GetTextColorOf(int state) const { return m_colours.For(state); }

protected:
    void RenderState(HDC cache, int state, CRect slot) override;

private:
    StateTextColours m_colours { 0xFFC8C8C8, 0xFFFFFFFF, 0xFFE6E6E6, 0xFF808080 };
};

} // namespace ZKUI
