#pragma once

#include "zkui/controls/button/MButton.h"

namespace ZKUI {

// An on/off switch: one strip per value, a click toggles the value and reports it.
class ZKUI_API CSwitchButton : public MButton {
public:
    CSwitchButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    void InitControl(PaintManager* manager) override;
    int OnControlKeyDown(UINT vk, UINT repeat, UINT modifier) override;

    // Both strips, files of the skin folder with the same frame count; 0 when either
    // cannot be loaded (the loaded one is kept).
    int SetImage(const std::string& onFile, const std::string& offFile, int frames);
    // No notification.
    void SetCheck(int check);
    int GetCheck() const { return m_check; }

protected:
    bool ReportsPress() const override { return false; }
    int PressedState() const override { return StateHot; }
    void RenderState(HDC cache, int state, CRect slot) override;
    void OnReleaseInside(bool pressedHere) override;

private:
    int m_check = 0;
    ImgResInfo* m_onStrip = nullptr;
    ImgResInfo* m_offStrip = nullptr;
};

} // namespace ZKUI
