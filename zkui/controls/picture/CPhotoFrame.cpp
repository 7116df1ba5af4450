/*
 * Paints one button-state slot: a solid colour chosen by state, the picture stretched inside it,
 * shifted one pixel when pressed and dimmed by a translucent veil when disabled.
 */
#include "zkui/controls/picture/CPhotoFrame.h"

#include "zkui/render/MRender.h"

#include <algorithm>
#include <array>

namespace ZKUI {

namespace {
// Border per state: normal, hot, pressed, disabled.
constexpr std::array<ARGB, 4> kBorders { 0xFF3A3D4A, 0xFF39A5FF, 0xFF1F6FB5, 0xFF2A2D37 };
constexpr ARGB kDisabledVeil = 0x99141414;
} // namespace

CPhotoFrame::CPhotoFrame(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled)
{
}

void CPhotoFrame::RenderState(HDC cache, int state, CRect slot)
{
    // Out-of-range states clamp to the nearest entry, so the four-colour table is never read past
    // its ends; once the picture is drawn over it, only the kBorder strip stays visible.
    MRender::DrawColor(cache, slot, kBorders[static_cast<size_t>(std::clamp(state, 0, 3))]);
    CRect picture = slot;
    picture.DeflateRect(kBorder, kBorder);
    if (state == StatePressed)
        picture.OffsetRect(1, 1);
    if (m_image && m_image->image)
        MRender::DrawImage(cache, m_image->image, picture, 0, 0, m_image->frameWidth, m_image->frameHeight);
    if (state == StateDisabled)
        MRender::DrawColor(cache, picture, kDisabledVeil);
}

} // namespace ZKUI
