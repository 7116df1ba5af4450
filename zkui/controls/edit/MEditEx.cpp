/*
 * MEditEx is a single-line MRichEdit with an icon at the right. It narrows the inherited text
 * rectangle so the text and entry stop short of the icon, and it draws the icon over the base
 * drawing.
 */
#include "zkui/controls/edit/MEditEx.h"

#include "zkui/controls/edit/EditGeometry.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

namespace ZKUI {
MEditEx::MEditEx(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MRichEdit(parent, id, rect, title, visible, enabled)
{
    // Set in the constructor, before any entry exists, so every EntryRect and style is
    // single-line.
    m_singleLine = true;
}

const char* MEditEx::GetClassNameW() const { return "MEditEx"; }

CRect MEditEx::IconRect() const { return EditGeometry::RightIconRect(m_rect, m_icon); }

CRect MEditEx::TextRect() const
{
    CRect rect = MRichEdit::TextRect();
    // The text stops kPadding (4) pixels left of the icon and never crosses its own left edge.
    if (m_icon)
        rect.right = std::max(rect.left, IconRect().left - kPadding);
    return rect;
}

void MEditEx::DrawControl(HDC& dc, CRect clip)
{
    MRichEdit::DrawControl(dc, clip);
    // Always draws frame 0 of the icon strip.
    if (m_icon && m_icon->image && m_icon->frameWidth > 0)
        MRender::DrawImage(dc, m_icon->image, IconRect(), 0, 0, m_icon->frameWidth, m_icon->frameHeight);
}

int MEditEx::SetIconImage(const std::string& file, int frames)
{
    ImgResInfo* icon = m_manager ? m_manager->AddImgResInfo(file, frames) : nullptr;
    if (!icon)
        return 0;
    m_icon = icon;
    UpdateControl();
    return 1;
}

} // namespace ZKUI
