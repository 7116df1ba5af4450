/*
 * An on/off switch holding one image strip per value. A completed click flips m_check, repaints
 * and reports the new value. The value picks the strip and the state picks its frame. Keyboard
 * input is ignored, and the pressed state shows as hot.
 */
#include "zkui/controls/button/CSwitchButton.h"

#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"

namespace ZKUI {

CSwitchButton::CSwitchButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled)
{
}

void CSwitchButton::InitControl(PaintManager* manager)
{
    MButton::InitControl(manager);
    SetImage("img_button_on.png", "img_button_off.png", 4);
}

int CSwitchButton::SetImage(const std::string& onFile, const std::string& offFile, int frames)
{
    // Without a paint manager nothing is loaded and both strips stay as they were.
    if (!m_manager)
        return 0;
    ImgResInfo* on = m_manager->AddImgResInfo(onFile, frames);
    ImgResInfo* off = m_manager->AddImgResInfo(offFile, frames);
    if (on)
        m_onStrip = on;
    if (off)
        m_offStrip = off;
    // It repaints even when a load fails, using whichever strips are set.
    RepaintWithNewCache();
    return on && off;
}

void CSwitchButton::OnReleaseInside(bool pressedHere)
{
    SetState(StateHot);
    if (!pressedHere)
        return;
    m_check = !m_check;
    RepaintWithNewCache();
    // lParam carries the new value: 1 for on, 0 for off.
    SendMessageW(MCTL_CLICKED, 0, m_check);
}

int CSwitchButton::OnControlKeyDown(UINT, UINT, UINT) { return 0; }

void CSwitchButton::SetCheck(int check)
{
    const int value = check ? 1 : 0;
    const bool changed = value != m_check;
    m_check = value;
    // The look is reset even without a change. Only a change triggers the repaint.
    m_state = m_enabled ? StateNormal : StateDisabled;
    if (changed)
        RepaintWithNewCache();
}

void CSwitchButton::RenderState(HDC cache, int state, CRect slot)
{
    const ImgResInfo* strip = m_check ? m_onStrip : m_offStrip;
    // Nothing is drawn until the strip for the current value has loaded.
    if (!strip)
        return;
    // The strip sits at the slot's left edge, centred vertically. The title is not drawn.
    const int top = slot.top + (slot.Height() - strip->frameHeight) / 2;
    DrawStripFrame(cache, strip, Box({ slot.left, top }, strip->frameWidth, strip->frameHeight), FrameFor(strip, state),
        false);
}

} // namespace ZKUI
