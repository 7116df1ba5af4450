#pragma once

#include "zkui/controls/button/MButton.h"

namespace ZKUI {

// A colour drop-down: the chosen colour's swatch and an arrow that shows whether its
// list is open. The owner opens and closes the list on the press and click it reports.
class ZKUI_API CColorCombo : public MButton {
public:
    CColorCombo(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void SetAreaColor(COLORREF colour);
    COLORREF GetAreaColor() const { return m_colour; }
    void SetIsOpen(BOOL open);
    BOOL GetIsOpen() const { return m_open; }

protected:
    void RenderState(HDC cache, int state, CRect slot) override;

private:
    COLORREF m_colour = 0x0000FF;
    bool m_open = false;
};

} // namespace ZKUI
