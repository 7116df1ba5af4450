#pragma once

#include "zkui/controls/button/MButton.h"

namespace ZKUI {

// A small help mark: its title is the help text, shown as the tooltip while the
// pointer rests on it. It reports nothing to its parent.
class ZKUI_API CHelpButton : public MButton {
public:
    CHelpButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    void InitControl(PaintManager* manager) override;
    void SetControlTitle(const std::string& title) override;

protected:
    bool ReportsPress() const override { return false; }
    void OnReleaseInside(bool pressedHere) override;
    void RenderState(HDC cache, int state, CRect slot) override;
};

} // namespace ZKUI
